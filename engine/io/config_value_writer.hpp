#pragma once
// Writes values and keys in the configuration notation (config_file.hpp) on one line (a call kept
// as it was read goes back as it was, line breaks and all): whatever ConfigValueReader reads,
// this writes so that it reads the same again.
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace eng {

class ConfigValueWriter {
 public:
  static void write_value(std::string& out, const Variant& value);
  static void write_string(std::string& out, std::string_view text);
  // Bare when the key reads back bare (letters, digits and punctuation such as "_./-:()"),
  // else quoted.
  static void write_key(std::string& out, std::string_view key);

 private:
  static void write_floats(std::string& out, const char* tag, std::initializer_list<float> values);
  static void write_tagged(std::string& out, const TaggedValue& value);
};

}  // namespace eng
