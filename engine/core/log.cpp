/*
 * Writes text lines to the standard streams and keeps no state.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace eng {

void print_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void log_warning(std::string_view message) {
  // A string_view may lack a terminating null, so its length bounds the read.
  std::fprintf(stderr, "WARNING: %.*s\n", static_cast<int>(message.size()), message.data());
}

void log_error(std::string_view message) {
  std::fprintf(stderr, "ERROR: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace eng
