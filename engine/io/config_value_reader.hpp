#pragma once
// Reads one value of the configuration notation (config_file.hpp) from a position in a text.
// Inside brackets, braces, parentheses and strings a value may run over several lines; the
// reader stops just after the value, so the caller decides what may follow it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"
#include "engine/core/variant.hpp"

namespace eng {

class ConfigValueReader {
 public:
  // Containers nested deeper than this are refused rather than read on the stack.
  static constexpr size_t MAX_DEPTH = 128;

  ConfigValueReader(std::string_view text, size_t position) : s_(text), pos_(position) {}

  Result<Variant> read_value() { return read_value(0); }
  // A quoted string starting at the position.
  Result<std::string> read_string();

  // Just after what was read; after a failure, where the reader stopped.
  size_t position() const { return pos_; }
  // Where the last failure was found: the offending character, or the opening quote of a string
  // that never ends.
  size_t error_position() const { return error_pos_; }

 private:
  Error fail(std::string what);
  Error fail_at(size_t where, std::string what);
  void skip_blank();
  bool eat(char c);
  std::string_view read_word();

  Result<Variant> read_value(size_t depth);
  Result<Variant> read_number();
  Result<Variant> read_array(size_t depth);
  Result<Variant> read_dictionary(size_t depth);
  Result<Variant> read_prefixed_string(const char* type);
  Result<Variant> read_call(size_t start, std::string_view name, size_t depth);
  Result<Array> read_arguments(size_t depth);
  Result<Variant> read_engine_type(size_t start, std::string_view name, size_t depth);
  Result<Variant> read_object(size_t depth);
  // The call from `start` to the position, as written.
  Variant opaque(size_t start, std::string_view name) const;
  Result<size_t> skip_balanced(size_t open);

  std::string_view s_;
  size_t pos_;
  size_t error_pos_ = 0;
};

}  // namespace eng
