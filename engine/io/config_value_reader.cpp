/*
 * Parses one value of the configuration notation by recursive descent over a text view with a
 * single cursor, pos_. read_value looks at the next character and hands over to the string, array,
 * dictionary, number or call reader, and the container readers come back to it one level deeper
 * for nested items. Failures travel up as Result errors while error_pos_ keeps the place to
 * report, which may differ from the cursor. read_call may rewind and pass over the same
 * parentheses again, because a call that fits no known form can still be kept as its source text.
 */
#include "engine/io/config_value_reader.hpp"

#include <charconv>
#include <cmath>
#include <vector>

namespace eng {

namespace {

bool is_word_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_word_char(char c) { return is_word_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Each branch puts the length marker in the first byte and six bits in each byte after it: 0xe9
// becomes 0xc3 0xa9.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

bool is_high_surrogate(uint32_t cp) { return cp >= 0xd800 && cp <= 0xdbff; }
bool is_low_surrogate(uint32_t cp) { return cp >= 0xdc00 && cp <= 0xdfff; }
constexpr uint32_t REPLACEMENT_CHARACTER = 0xfffd;

// The engine's own geometry types, read into single-precision values.
struct EngineType {
  std::string_view name;
  size_t count;
};
// read_engine_type demands exactly this many arguments and fills a buffer of twelve floats with
// them, so a longer type needs a larger buffer there.
constexpr EngineType ENGINE_TYPES[] = {{"Vector2", 2}, {"Vector3", 3}, {"Rect2", 4}, {"Color", 4}, {"Transform3D", 12}};

// Constructors kept as tagged values: what each argument must be, and how many there are (0: any).
enum class Argument { Real, Integer, Text };
struct TaggedShape {
  std::string_view name;
  Argument argument;
  size_t count;
};
// A listed call is stored as parsed arguments when fit_shape accepts them: Vector2i(1, 2) holds
// two integers, while Vector2i(1.5, 2) stays source text because 1.5 is not an integer.
constexpr TaggedShape TAGGED_SHAPES[] = {
    {"Vector2i", Argument::Integer, 2},       {"Vector3i", Argument::Integer, 3},
    {"Rect2i", Argument::Integer, 4},         {"Vector4", Argument::Real, 4},
    {"Quaternion", Argument::Real, 4},        {"Basis", Argument::Real, 9},
    {"Transform2D", Argument::Real, 6},       {"AABB", Argument::Real, 6},
    {"Plane", Argument::Real, 4},             {"PackedStringArray", Argument::Text, 0},
    {"PoolStringArray", Argument::Text, 0},   {"PackedColorArray", Argument::Real, 0},
    {"PackedInt32Array", Argument::Integer, 0}, {"PackedFloat32Array", Argument::Real, 0},
    {"PackedVector2Array", Argument::Real, 0}, {"PackedByteArray", Argument::Integer, 0},
    {"NodePath", Argument::Text, 1},          {"StringName", Argument::Text, 1},
};

const EngineType* engine_type(std::string_view name) {
  for (const EngineType& t : ENGINE_TYPES) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

const TaggedShape* tagged_shape(std::string_view name) {
  for (const TaggedShape& t : TAGGED_SHAPES) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

// The arguments in the shape's own kinds (whole numbers given to a real-valued type become
// reals), or false when they do not fit it.
bool fit_shape(const TaggedShape& shape, Array& args) {
  if (shape.count != 0 && args.size() != shape.count) return false;
  for (Variant& a : args) {
    switch (shape.argument) {
      case Argument::Integer:
        if (!a.is_int()) return false;
        break;
      case Argument::Real:
        if (!a.is_number()) return false;
        // Converts in place, so Quaternion(0, 0, 0, 1) ends up with four reals. If a later
        // argument is refused, the half-converted list does not matter, since read_call then keeps
        // the source text.
        a = a.to_real();
        break;
      case Argument::Text:
        if (!a.is_string()) return false;
        break;
    }
  }
  return true;
}

// Matches Array[int], whose name read_call has already extended to the closing bracket; a plain
// Array does not match.
bool is_typed_container(std::string_view name) { return name.size() > 6 && name.substr(0, 6) == "Array["; }

}  // namespace

Error ConfigValueReader::fail(std::string what) { return fail_at(pos_, std::move(what)); }

// Leaves pos_ alone, so a caller that wants another attempt has to restore the cursor itself.
Error ConfigValueReader::fail_at(size_t where, std::string what) {
  error_pos_ = where;
  return Error{std::move(what)};
}

void ConfigValueReader::skip_blank() {
  while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n')) ++pos_;
}

// Blanks are skipped even when the character does not match, so a fail() right after it points at
// the offending character and not at the space before it.
bool ConfigValueReader::eat(char c) {
  skip_blank();
  if (pos_ < s_.size() && s_[pos_] == c) {
    ++pos_;
    return true;
  }
  return false;
}

// Gives an empty view and does not move when no word starts here.
std::string_view ConfigValueReader::read_word() {
  size_t start = pos_;
  if (pos_ < s_.size() && is_word_start(s_[pos_])) {
    while (pos_ < s_.size() && is_word_char(s_[pos_])) ++pos_;
  }
  return s_.substr(start, pos_ - start);
}

// Containers and calls pass depth + 1, so the limit holds across mixed nesting. The outermost
// value has depth 0, and depth 129 is refused.
Result<Variant> ConfigValueReader::read_value(size_t depth) {
  if (depth > MAX_DEPTH) return fail("values nested too deeply");
  skip_blank();
  if (pos_ >= s_.size()) return fail("missing value");
  const char c = s_[pos_];
  if (c == '"') {
    auto s = read_string();
    if (!s) return Error{s.error()};
    return Variant(std::move(*s));
  }
  if (c == '[') return read_array(depth);
  if (c == '{') return read_dictionary(depth);
  // The prefix counts only with a quote right behind it. The cursor steps over it because
  // read_string expects to stand on the quote.
  if ((c == '&' || c == '^') && pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
    ++pos_;
    return read_prefixed_string(c == '&' ? "StringName" : "NodePath");
  }
  if (c == '-' || c == '+' || c == '.' || is_digit(c)) return read_number();
  if (is_word_start(c)) {
    const size_t start = pos_;
    std::string_view word = read_word();
    if (word == "null") return Variant();
    if (word == "true") return Variant(true);
    if (word == "false") return Variant(false);
    if (word == "inf") return Variant(INFINITY);
    if (word == "nan") return Variant(NAN);
    return read_call(start, word, depth);
  }
  return fail("unknown value");
}

// The scan gathers digits, dots and exponents loosely and leaves the checking to from_chars, which
// must consume the whole token: 1.2.3 is collected in one piece and then refused as malformed.
Result<Variant> ConfigValueReader::read_number() {
  const size_t start = pos_;
  if (s_[pos_] == '-' || s_[pos_] == '+') {
    const bool negative = s_[pos_] == '-';
    ++pos_;
    const size_t word_start = pos_;
    std::string_view word = read_word();
    if (word == "inf") return Variant(negative ? -INFINITY : INFINITY);
    if (word == "nan") return Variant(NAN);
    // Any other word is given back, so the digit scan starts right after the sign.
    pos_ = word_start;
  }
  bool real = false;
  while (pos_ < s_.size()) {
    const char c = s_[pos_];
    if (is_digit(c)) {
      ++pos_;
    } else if (c == '.' || c == 'e' || c == 'E') {
      real = true;
      ++pos_;
      // A sign belongs to the number only directly after the exponent letter, as in 1e-5.
      if ((c == 'e' || c == 'E') && pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
    } else {
      break;
    }
  }
  std::string_view token = s_.substr(start, pos_ - start);
  // from_chars takes a leading minus but not a plus.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  // The spelling alone decides the kind: 3 is an integer, 3.0 and 3e0 are reals.
  if (!real) {
    int64_t v = 0;
    auto res = std::from_chars(token.data(), token.data() + token.size(), v);
    if (res.ec == std::errc() && res.ptr == token.data() + token.size()) return Variant(v);
    // Too large for an integer: keep it as a real rather than lose it.
  }
  double d = 0.0;
  auto res = std::from_chars(token.data(), token.data() + token.size(), d);
  if (res.ec != std::errc() || res.ptr != token.data() + token.size()) return fail_at(start, "malformed number");
  return Variant(d);
}

// Blanks are not skipped here, so the cursor must already stand on the opening quote. On success
// it ends just past the closing one.
Result<std::string> ConfigValueReader::read_string() {
  const size_t open = pos_;
  if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected '\"'");
  ++pos_;
  std::string out;
  while (pos_ < s_.size()) {
    // Plain runs, line breaks included, are copied whole.
    const size_t stop = s_.find_first_of("\"\\", pos_);
    if (stop == std::string_view::npos) break;
    out.append(s_.substr(pos_, stop - pos_));
    pos_ = stop + 1;
    if (s_[stop] == '"') return out;
    // A backslash at the very end has nothing to escape, so the string counts as unterminated.
    if (pos_ >= s_.size()) break;
    const char e = s_[pos_++];
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'a': out += '\a'; break;
      case 'v': out += '\v'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'u': {
        // All four characters must be hex digits; from_chars alone would be content with fewer,
        // hence the check on where it stopped.
        auto hex4 = [this](size_t at, uint32_t& cp) {
          if (at + 4 > s_.size()) return false;
          auto res = std::from_chars(s_.data() + at, s_.data() + at + 4, cp, 16);
          return res.ec == std::errc() && res.ptr == s_.data() + at + 4;
        };
        uint32_t cp = 0;
        if (!hex4(pos_, cp)) return fail("bad \\u escape");
        pos_ += 4;
        if (is_high_surrogate(cp)) {
          // A character beyond the basic plane comes as a pair of escapes.
          uint32_t low = 0;
          // Looks ahead without moving the cursor: if no low half follows, the text behind the
          // first escape is left for the loop to read on its own.
          if (s_.substr(pos_, 2) == "\\u" && hex4(pos_ + 2, low) && is_low_surrogate(low)) {
            pos_ += 6;
            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
          } else {
            cp = REPLACEMENT_CHARACTER;
          }
        } else if (is_low_surrogate(cp)) {
          cp = REPLACEMENT_CHARACTER;
        }
        append_utf8(out, cp);
        break;
      }
      // The backslash and the letter are both consumed by now, so the escape began two characters
      // back.
      default: return fail_at(pos_ - 2, "unknown escape");
    }
  }
  return fail_at(open, "unterminated string");
}

// The empty array is settled before the loop, so a value must follow every comma: [1, 2] reads,
// but [1, ] fails at the bracket.
Result<Variant> ConfigValueReader::read_array(size_t depth) {
  ++pos_;
  Array out;
  if (eat(']')) return Variant(out);
  for (;;) {
    auto item = read_value(depth + 1);
    if (!item) return item;
    out.push_back(std::move(*item));
    if (eat(']')) return Variant(out);
    if (!eat(',')) return fail("expected ',' or ']'");
  }
}

Result<Variant> ConfigValueReader::read_dictionary(size_t depth) {
  ++pos_;
  Dictionary out;
  if (eat('}')) return Variant(out);
  for (;;) {
    auto key = read_value(depth + 1);
    // The partly filled dictionary is dropped on an error, so callers get the whole value or none
    // of it.
    if (!key) return key;
    if (!eat(':')) return fail("expected ':'");
    auto item = read_value(depth + 1);
    if (!item) return item;
    out.set(*key, std::move(*item));
    if (eat('}')) return Variant(out);
    if (!eat(',')) return fail("expected ',' or '}'");
  }
}

// Gives the same tagged value as the long form: &"run" and StringName("run") both hold the type
// and one string argument.
Result<Variant> ConfigValueReader::read_prefixed_string(const char* type) {
  auto s = read_string();
  if (!s) return Error{s.error()};
  return Variant(TaggedValue{type, Array{Variant(std::move(*s))}, {}});
}

// Starts with the cursor just behind the word. Engine types are tried first, then Object, then a
// general argument list, and the raw text is the last resort.
Result<Variant> ConfigValueReader::read_call(size_t start, std::string_view word, size_t depth) {
  std::string_view name = word;
  if (pos_ < s_.size() && s_[pos_] == '[') {
    // A typed container: the type in brackets belongs to the name ("Array[int]").
    auto end = skip_balanced(pos_);
    if (!end) return Error{end.error()};
    pos_ = *end;
    name = s_.substr(start, pos_ - start);
  }
  // Only decides the error when no parenthesis follows: Vector2 on its own lacks its '(', while a
  // bare word such as hello is an unknown value, reported at its first letter.
  const bool known = engine_type(name) || tagged_shape(name) || is_typed_container(name) || name == "Object";
  skip_blank();
  if (pos_ >= s_.size() || s_[pos_] != '(') return known ? fail("expected '('") : fail_at(start, "unknown value");
  // Returns even on failure: a Vector2 with three numbers is an error and is not kept as text.
  if (engine_type(name)) return read_engine_type(start, name, depth);

  const size_t paren = pos_;
  if (name == "Object") {
    auto object = read_object(depth);
    if (object) return object;
    // An Object call not in the property form, such as Object("a", 1), gets a second reading as
    // plain arguments from its parenthesis.
    pos_ = paren;
  }
  auto args = read_arguments(depth);
  if (args) {
    const TaggedShape* shape = tagged_shape(name);
    if (shape && fit_shape(*shape, *args)) return Variant(TaggedValue{std::string(name), std::move(*args), {}});
    // A typed container wraps exactly one array, as in Array[int]([1, 2]).
    if (is_typed_container(name) && args->size() == 1 && args->at(0).is_array()) {
      return Variant(TaggedValue{std::string(name), std::move(*args), {}});
    }
    // Unknown, or not in the shape the engine knows: kept exactly as written.
    return opaque(start, name);
  }
  // Arguments that are not values of the notation (a class name, bare words): the call is kept
  // when its parentheses close on the same line.
  const Error unreadable = Error{args.error()};
  // Saved first because a failure in skip_balanced overwrites error_pos_, and the argument that
  // could not be read is the fault to report.
  const size_t unreadable_at = error_pos_;
  auto end = skip_balanced(paren);
  if (!end) return fail_at(unreadable_at, unreadable.message);
  pos_ = *end;
  return opaque(start, name);
}

// The cursor marks the end of the copy, so it must already be past the closing parenthesis. The
// argument list stays empty; the text alone carries the call.
Variant ConfigValueReader::opaque(size_t start, std::string_view name) const {
  return Variant(TaggedValue{std::string(name), Array(), std::string(s_.substr(start, pos_ - start))});
}

Result<Array> ConfigValueReader::read_arguments(size_t depth) {
  ++pos_;  // '('
  Array out;
  if (eat(')')) return out;
  for (;;) {
    auto item = read_value(depth + 1);
    if (!item) return Error{item.error()};
    out.push_back(std::move(*item));
    if (eat(')')) return out;
    if (!eat(',')) return fail("expected ',' or ')'");
  }
}

Result<Variant> ConfigValueReader::read_engine_type(size_t start, std::string_view name, size_t depth) {
  // read_call has already found this name in the table, so the lookup cannot give null here.
  const EngineType& type = *engine_type(name);
  auto args = read_arguments(depth);
  if (!args) return Error{args.error()};
  if (args->size() != type.count) return fail_at(start, std::string(name) + " takes " + std::to_string(type.count) + " numbers");
  float f[12] = {};
  for (size_t i = 0; i < type.count; ++i) {
    const Variant& a = args->at(i);
    if (!a.is_number()) return fail_at(start, std::string(name) + " takes " + std::to_string(type.count) + " numbers");
    // Only a finite number that overflows is diverted: Vector2(inf, 0) becomes a Vec2,
    // Vector2(1e300, 0) stays text.
    const double d = a.to_real();
    f[i] = static_cast<float>(d);
    // Beyond single precision: kept as written instead of turning into an infinity.
    if (std::isfinite(d) && !std::isfinite(f[i])) return opaque(start, name);
  }
  if (name == "Vector2") return Variant(Vec2{f[0], f[1]});
  if (name == "Vector3") return Variant(Vec3{f[0], f[1], f[2]});
  if (name == "Rect2") return Variant(Rect2{f[0], f[1], f[2], f[3]});
  if (name == "Color") return Variant(Color{f[0], f[1], f[2], f[3]});
  // Only Transform3D is left here, nine basis numbers and then the origin. Another entry in
  // ENGINE_TYPES needs its own branch above, or it would be built as a Transform3D.
  return Variant(Transform3D{{{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7], f[8]}}, {f[9], f[10], f[11]}});
}

// Object(Class, "property": value, ...)
Result<Variant> ConfigValueReader::read_object(size_t depth) {
  ++pos_;  // '('
  skip_blank();
  std::string_view class_name = read_word();
  if (class_name.empty()) return fail("expected a class name");
  Dictionary properties;
  for (;;) {
    // Tested before the comma, so Object(Node) without properties is complete.
    if (eat(')')) return Variant(TaggedValue{"Object", Array{Variant(class_name), Variant(properties)}, {}});
    if (!eat(',')) return fail("expected ',' or ')'");
    auto key = read_value(depth + 1);
    if (!key) return key;
    if (!eat(':')) return fail("expected ':'");
    auto item = read_value(depth + 1);
    if (!item) return item;
    properties.set(*key, std::move(*item));
  }
}

// Just past the bracket that closes the one at `open`, stepping over strings. The bracket must
// close on its own line (outside strings), so a broken file costs one line per attempt.
Result<size_t> ConfigValueReader::skip_balanced(size_t open) {
  // Holds the closers still awaited, innermost last. A mere count would accept ([)], which this
  // refuses at the ')'.
  std::vector<char> closers;
  for (size_t i = open; i < s_.size() && s_[i] != '\n'; ++i) {
    const char c = s_[i];
    if (c == '"') {
      const size_t quote = i;
      // Line ends are not tested in here, so a string may cross them. A backslash steps over the
      // next character, which keeps an escaped quote from ending the string.
      for (++i; i < s_.size() && s_[i] != '"'; ++i) {
        if (s_[i] == '\\') ++i;
      }
      if (i >= s_.size()) return fail_at(quote, "unterminated string");
    } else if (c == '(' || c == '[' || c == '{') {
      if (closers.size() >= MAX_DEPTH) return fail_at(i, "values nested too deeply");
      closers.push_back(c == '(' ? ')' : c == '[' ? ']' : '}');
    } else if (c == ')' || c == ']' || c == '}') {
      if (closers.empty() || c != closers.back()) return fail_at(i, "unmatched '" + std::string(1, c) + "'");
      closers.pop_back();
      // For Array[int] with the bracket at index 5, the closer is at 9 and the result is 10.
      if (closers.empty()) return i + 1;
    }
  }
  return fail_at(open, "'" + std::string(1, s_[open]) + "' never closed");
}

}  // namespace eng
