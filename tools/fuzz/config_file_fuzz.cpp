// Feeds arbitrary bytes to the configuration reader, writes what it read and reads that again:
// the written text must read without a problem and write back to the same bytes, so what the
// writer writes the reader reads, and nothing that was read is lost on the next save. The bytes
// are also read as one value and written back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/config_file.hpp"

namespace {

void fault(const char* what, std::string_view first, std::string_view second) {
  std::fprintf(stderr, "%s\n--- first ---\n%.*s\n--- second ---\n%.*s\n", what, static_cast<int>(first.size()), first.data(),
               static_cast<int>(second.size()), second.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  eng::ConfigFile first;
  first.parse(input);
  const std::string written = first.to_text();
  eng::ConfigFile second;
  auto problems = second.parse(written);
  if (!problems.empty()) fault(("written text did not read: " + problems.front()).c_str(), written, "");
  const std::string rewritten = second.to_text();
  if (rewritten != written) fault("the second reading differs from the first", written, rewritten);
  if (first.get_sections() != second.get_sections()) fault("the sections differ", written, rewritten);

  auto value = eng::ConfigFile::decode_value(input);
  if (value) {
    const std::string encoded = eng::ConfigFile::encode_value(*value);
    auto again = eng::ConfigFile::decode_value(encoded);
    if (!again) fault(("written value did not read: " + again.error()).c_str(), encoded, "");
    if (eng::ConfigFile::encode_value(*again) != encoded) fault("the value read back differs", encoded, eng::ConfigFile::encode_value(*again));
  }
  return 0;
}
