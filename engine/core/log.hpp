#pragma once
// Log lines. The game's own lines ("STAGE_RUNTIME_READY ...", "[CONTENT] ...") are plain standard
// output through print_line; engine problems go to standard error with a severity tag.
#include <string_view>

namespace eng {

void print_line(std::string_view line);
void log_warning(std::string_view message);
void log_error(std::string_view message);

}  // namespace eng
