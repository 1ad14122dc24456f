#include "engine/io/config_file.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {

constexpr size_t MAX_DEPTH = 128;

bool is_bare_key_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '/' || c == '-';
}

void encode_string(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void encode_floats(std::string& out, const char* tag, std::initializer_list<float> values) {
  out += tag;
  out += '(';
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    first = false;
    out += format_float(v);
  }
  out += ')';
}

void encode(std::string& out, const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Nil: out += "null"; break;
    case Variant::Type::Bool: out += *v.get_if<bool>() ? "true" : "false"; break;
    case Variant::Type::Int: out += std::to_string(*v.get_if<int64_t>()); break;
    case Variant::Type::Real: out += format_real(*v.get_if<double>()); break;
    case Variant::Type::String: encode_string(out, *v.get_if<std::string>()); break;
    case Variant::Type::Vec2: {
      Vec2 p = *v.get_if<Vec2>();
      encode_floats(out, "Vector2", {p.x, p.y});
      break;
    }
    case Variant::Type::Vec3: {
      Vec3 p = *v.get_if<Vec3>();
      encode_floats(out, "Vector3", {p.x, p.y, p.z});
      break;
    }
    case Variant::Type::Rect2: {
      Rect2 r = *v.get_if<Rect2>();
      encode_floats(out, "Rect2", {r.position.x, r.position.y, r.size.x, r.size.y});
      break;
    }
    case Variant::Type::Color: {
      Color c = *v.get_if<Color>();
      encode_floats(out, "Color", {c.r, c.g, c.b, c.a});
      break;
    }
    case Variant::Type::Transform3D: {
      const Transform3D& t = *v.get_if<Transform3D>();
      const Basis& b = t.basis;
      encode_floats(out, "Transform3D", {b.x.x, b.x.y, b.x.z, b.y.x, b.y.y, b.y.z, b.z.x, b.z.y, b.z.z, t.origin.x, t.origin.y, t.origin.z});
      break;
    }
    case Variant::Type::Array: {
      out += '[';
      bool first = true;
      for (const Variant& item : *v.get_if<Array>()) {
        if (!first) out += ", ";
        first = false;
        encode(out, item);
      }
      out += ']';
      break;
    }
    case Variant::Type::Dictionary: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : *v.get_if<Dictionary>()) {
        if (!first) out += ", ";
        first = false;
        encode(out, key);
        out += ": ";
        encode(out, item);
      }
      out += '}';
      break;
    }
  }
}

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

// Recursive descent over one line's value text.
class ValueReader {
 public:
  explicit ValueReader(std::string_view text) : s_(text) {}

  Result<Variant> read_all() {
    auto v = read_value(0);
    if (!v) return v;
    skip_space();
    if (pos_ != s_.size()) return fail("unexpected text after the value");
    return v;
  }

  Result<std::string> read_string_token() {
    skip_space();
    return read_string();
  }
  size_t position() const { return pos_; }

 private:
  Error fail(std::string what) const { return Error{what + " at column " + std::to_string(pos_ + 1)}; }

  void skip_space() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool eat(char c) {
    skip_space();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool eat_word(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return false;
    size_t end = pos_ + word.size();
    if (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) return false;
    pos_ = end;
    return true;
  }

  Result<Variant> read_value(size_t depth) {
    if (depth > MAX_DEPTH) return fail("values nested too deeply");
    skip_space();
    if (pos_ >= s_.size()) return fail("missing value");
    char c = s_[pos_];
    if (c == '"') {
      auto s = read_string();
      if (!s) return Error{s.error()};
      return Variant(std::move(*s));
    }
    if (c == '[') return read_array(depth);
    if (c == '{') return read_dictionary(depth);
    if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return read_number();
    if (eat_word("null")) return Variant();
    if (eat_word("true")) return Variant(true);
    if (eat_word("false")) return Variant(false);
    if (eat_word("inf")) return Variant(INFINITY);
    if (eat_word("nan")) return Variant(NAN);
    if (eat_word("Vector2")) return read_tagged(2, [](const float* f) { return Variant(Vec2{f[0], f[1]}); });
    if (eat_word("Vector3")) return read_tagged(3, [](const float* f) { return Variant(Vec3{f[0], f[1], f[2]}); });
    if (eat_word("Rect2")) return read_tagged(4, [](const float* f) { return Variant(Rect2{f[0], f[1], f[2], f[3]}); });
    if (eat_word("Color")) return read_tagged(4, [](const float* f) { return Variant(Color{f[0], f[1], f[2], f[3]}); });
    if (eat_word("Transform3D")) {
      return read_tagged(12, [](const float* f) {
        return Variant(Transform3D{{{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7], f[8]}}, {f[9], f[10], f[11]}});
      });
    }
    return fail("unknown value");
  }

  Result<Variant> read_number() {
    size_t start = pos_;
    if (s_[pos_] == '-' || s_[pos_] == '+') {
      if (s_.substr(pos_ + 1, 3) == "inf") {
        bool negative = s_[pos_] == '-';
        pos_ += 4;
        return Variant(negative ? -INFINITY : INFINITY);
      }
      ++pos_;
    }
    bool real = false;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c >= '0' && c <= '9') {
        ++pos_;
      } else if (c == '.' || c == 'e' || c == 'E') {
        real = true;
        ++pos_;
        if ((c == 'e' || c == 'E') && pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
      } else {
        break;
      }
    }
    std::string_view token = s_.substr(start, pos_ - start);
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (!real) {
      int64_t v = 0;
      auto res = std::from_chars(token.data(), token.data() + token.size(), v);
      if (res.ec == std::errc() && res.ptr == token.data() + token.size()) return Variant(v);
      // Too large for an integer: keep it as a real rather than lose it.
    }
    double d = 0.0;
    auto res = std::from_chars(token.data(), token.data() + token.size(), d);
    if (res.ec != std::errc() || res.ptr != token.data() + token.size()) {
      pos_ = start;
      return fail("malformed number");
    }
    return Variant(d);
  }

  Result<std::string> read_string() {
    if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected '\"'");
    ++pos_;
    std::string out;
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'u': {
          uint32_t cp = 0;
          if (pos_ + 4 > s_.size()) return fail("short \\u escape");
          auto res = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, cp, 16);
          if (res.ptr != s_.data() + pos_ + 4) return fail("bad \\u escape");
          pos_ += 4;
          append_utf8(out, cp);
          break;
        }
        default: return fail("unknown escape");
      }
    }
    return fail("unterminated string");
  }

  Result<Variant> read_array(size_t depth) {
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

  Result<Variant> read_dictionary(size_t depth) {
    ++pos_;
    Dictionary out;
    if (eat('}')) return Variant(out);
    for (;;) {
      auto key = read_value(depth + 1);
      if (!key) return key;
      if (!eat(':')) return fail("expected ':'");
      auto item = read_value(depth + 1);
      if (!item) return item;
      out.set(*key, std::move(*item));
      if (eat('}')) return Variant(out);
      if (!eat(',')) return fail("expected ',' or '}'");
    }
  }

  template <class Make>
  Result<Variant> read_tagged(size_t count, Make make) {
    float f[12] = {};
    if (!eat('(')) return fail("expected '('");
    for (size_t i = 0; i < count; ++i) {
      if (i > 0 && !eat(',')) return fail("expected ','");
      skip_space();
      auto n = read_number();
      if (!n) return n;
      f[i] = static_cast<float>(n->to_real());
    }
    if (!eat(')')) return fail("expected ')'");
    return make(f);
  }

  std::string_view s_;
  size_t pos_ = 0;
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

ConfigFile::Section* ConfigFile::find_section(std::string_view name) {
  for (Section& s : sections_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const ConfigFile::Section* ConfigFile::find_section(std::string_view name) const {
  return const_cast<ConfigFile*>(this)->find_section(name);
}

void ConfigFile::set_value(std::string_view section, std::string_view key, Variant value) {
  Section* s = find_section(section);
  if (!s) s = &sections_.emplace_back(Section{std::string(section), {}});
  for (auto& [k, v] : s->keys) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  s->keys.emplace_back(std::string(key), std::move(value));
}

Variant ConfigFile::get_value(std::string_view section, std::string_view key, const Variant& fallback) const {
  if (const Section* s = find_section(section)) {
    for (const auto& [k, v] : s->keys) {
      if (k == key) return v;
    }
  }
  return fallback;
}

bool ConfigFile::has_section(std::string_view section) const { return find_section(section) != nullptr; }

bool ConfigFile::has_section_key(std::string_view section, std::string_view key) const {
  const Section* s = find_section(section);
  if (!s) return false;
  for (const auto& [k, v] : s->keys) {
    if (k == key) return true;
  }
  return false;
}

std::vector<std::string> ConfigFile::get_sections() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

std::vector<std::string> ConfigFile::get_section_keys(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find_section(section)) {
    for (const auto& [k, v] : s->keys) out.push_back(k);
  }
  return out;
}

void ConfigFile::erase_section(std::string_view section) {
  std::erase_if(sections_, [section](const Section& s) { return s.name == section; });
}

void ConfigFile::erase_section_key(std::string_view section, std::string_view key) {
  if (Section* s = find_section(section)) {
    std::erase_if(s->keys, [key](const auto& kv) { return kv.first == key; });
  }
}

std::vector<std::string> ConfigFile::parse(std::string_view text) {
  std::vector<std::string> problems;
  std::string section;
  size_t line_no = 0;
  size_t start = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // a byte-order mark from an editor
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(start, end - start));
    ++line_no;
    start = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    auto problem = [&](const std::string& what) { problems.push_back("line " + std::to_string(line_no) + ": " + what); };

    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 2) {
        problem("malformed section header");
        continue;
      }
      section = std::string(line.substr(1, line.size() - 2));
      if (!find_section(section)) sections_.push_back(Section{section, {}});
      continue;
    }

    std::string key;
    std::string_view rest;
    if (line.front() == '"') {
      ValueReader reader(line);
      auto quoted = reader.read_string_token();
      if (!quoted) {
        problem("key: " + quoted.error());
        continue;
      }
      key = std::move(*quoted);
      rest = trim(line.substr(reader.position()));
    } else {
      size_t i = 0;
      while (i < line.size() && is_bare_key_char(line[i])) ++i;
      key = std::string(line.substr(0, i));
      rest = trim(line.substr(i));
    }
    if (key.empty() || rest.empty() || rest.front() != '=') {
      problem("expected key=value");
      continue;
    }
    auto value = ValueReader(trim(rest.substr(1))).read_all();
    if (!value) {
      problem("key '" + key + "': " + value.error());
      continue;
    }
    set_value(section, key, std::move(*value));
  }
  return problems;
}

std::string ConfigFile::to_text() const {
  std::string out;
  // Keys outside any section can only be read back before the first header.
  std::vector<const Section*> order;
  if (const Section* unnamed = find_section("")) order.push_back(unnamed);
  for (const Section& s : sections_) {
    if (!s.name.empty()) order.push_back(&s);
  }
  bool first = true;
  for (const Section* sp : order) {
    const Section& s = *sp;
    if (!s.name.empty()) {
      if (!first) out += '\n';
      out += '[' + s.name + "]\n\n";
    }
    first = false;
    for (const auto& [k, v] : s.keys) {
      bool bare = !k.empty();
      for (char c : k) bare = bare && is_bare_key_char(c);
      if (bare) out += k; else encode_string(out, k);
      out += '=';
      encode(out, v);
      out += '\n';
    }
  }
  return out;
}

Status ConfigFile::load(const Files& files, std::string_view path) {
  auto text = files.read_file(path);
  if (!text) return Error{text.error()};
  for (const std::string& p : parse(*text)) log_warning(std::string(path) + ", " + p + " (skipped)");
  return {};
}

Status ConfigFile::save(const Files& files, std::string_view path) const { return files.write_file_atomic(path, to_text()); }

std::string ConfigFile::encode_value(const Variant& value) {
  std::string out;
  encode(out, value);
  return out;
}

Result<Variant> ConfigFile::decode_value(std::string_view text) { return ValueReader(trim(text)).read_all(); }

}  // namespace eng
