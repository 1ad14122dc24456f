/*
 * Appends values and keys to the caller's string in the form ConfigValueReader accepts.
 * write_value switches on the type and is called again for nested items by write_list,
 * write_tagged and its own dictionary branch, so the text grows in one pass from left to right.
 * String values, quoted keys and string names share write_string, which keeps the escaping in one
 * place.
 */
#include "engine/io/config_value_writer.hpp"

#include <cstdio>

namespace eng {

namespace {

// A key that reads back as it stands: no spaces, quotes or '=', and nothing that would make its
// line a section header or a comment. Everything else is quoted.
bool is_bare_key(std::string_view key) {
  // Only the first character can turn the line into a header or a comment, so a;b stays bare while
  // ;b is quoted.
  if (key.empty() || key.front() == '[' || key.front() == ';' || key.front() == '#') return false;
  for (char c : key) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x7f up are refused too, so a key with a non-ASCII letter is quoted.
    if (u <= 0x20 || u >= 0x7f || c == '=' || c == '"') return false;
  }
  return true;
}

void write_list(std::string& out, const Array& items) {
  bool first = true;
  for (const Variant& item : items) {
    if (!first) out += ", ";
    first = false;
    ConfigValueWriter::write_value(out, item);
  }
}

}  // namespace

void ConfigValueWriter::write_string(std::string& out, std::string_view s) {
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

void ConfigValueWriter::write_key(std::string& out, std::string_view key) {
  if (is_bare_key(key)) {
    out += key;
  } else {
    write_string(out, key);
  }
}

void ConfigValueWriter::write_floats(std::string& out, const char* tag, std::initializer_list<float> values) {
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

void ConfigValueWriter::write_tagged(std::string& out, const TaggedValue& t) {
  // Has to come first: the reader leaves the argument list of an opaque call empty, so the general
  // form below would lose its contents.
  if (t.opaque()) {
    out += t.text;
    return;
  }
  // The short form can hold just one string; other contents take the general form below.
  const bool one_text = t.value.size() == 1 && t.value.at(0).is_string();
  if (t.type == "StringName" && one_text) {
    out += '&';
    write_string(out, t.value.at(0).as_string());
    return;
  }
  // The class name goes out bare because read_object expects a word there; a quoted one would come
  // back as opaque text.
  if (t.type == "Object" && t.value.size() == 2 && t.value.at(0).is_string() && t.value.at(1).is_dictionary()) {
    out += "Object(";
    out += t.value.at(0).as_string();
    for (const auto& [key, item] : t.value.at(1).as_dictionary()) {
      out += ", ";
      write_value(out, key);
      out += ": ";
      write_value(out, item);
    }
    out += ')';
    return;
  }
  out += t.type;
  out += '(';
  write_list(out, t.value);
  out += ')';
}

void ConfigValueWriter::write_value(std::string& out, const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Nil: out += "null"; break;
    case Variant::Type::Bool: out += *v.get_if<bool>() ? "true" : "false"; break;
    // Without a dot or an exponent the reader takes this as an integer again.
    case Variant::Type::Int: out += std::to_string(*v.get_if<int64_t>()); break;
    case Variant::Type::Real: out += format_real(*v.get_if<double>()); break;
    case Variant::Type::String: write_string(out, *v.get_if<std::string>()); break;
    case Variant::Type::Vec2: {
      Vec2 p = *v.get_if<Vec2>();
      write_floats(out, "Vector2", {p.x, p.y});
      break;
    }
    case Variant::Type::Vec3: {
      Vec3 p = *v.get_if<Vec3>();
      write_floats(out, "Vector3", {p.x, p.y, p.z});
      break;
    }
    case Variant::Type::Rect2: {
      Rect2 r = *v.get_if<Rect2>();
      write_floats(out, "Rect2", {r.position.x, r.position.y, r.size.x, r.size.y});
      break;
    }
    case Variant::Type::Color: {
      Color c = *v.get_if<Color>();
      write_floats(out, "Color", {c.r, c.g, c.b, c.a});
      break;
    }
    case Variant::Type::Transform3D: {
      const Transform3D& t = *v.get_if<Transform3D>();
      const Basis& b = t.basis;
      // The order has to match read_engine_type: the three basis vectors first, then the origin.
      write_floats(out, "Transform3D",
                   {b.x.x, b.x.y, b.x.z, b.y.x, b.y.y, b.y.z, b.z.x, b.z.y, b.z.z, t.origin.x, t.origin.y, t.origin.z});
      break;
    }
    case Variant::Type::Array:
      out += '[';
      write_list(out, *v.get_if<Array>());
      out += ']';
      break;
    case Variant::Type::Dictionary: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : *v.get_if<Dictionary>()) {
        if (!first) out += ", ";
        first = false;
        write_value(out, key);
        out += ": ";
        write_value(out, item);
      }
      out += '}';
      break;
    }
    case Variant::Type::Tagged: write_tagged(out, *v.get_if<TaggedValue>()); break;
  }
}

}  // namespace eng
