/*
 * Stores sections of key and value pairs in order, and reads and writes them as text. Parsing goes
 * entry by entry: parse_entry finds the key, hands the value to ConfigValueReader, stores the
 * result through put and moves the position on. A bad entry becomes a problem message and parsing
 * continues, so one mistake does not lose the rest. Indexes beside the ordered lists make lookups
 * quick, and whatever changes a list has to keep its index in step.
 */
#include "engine/io/config_file.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/config_value_reader.hpp"
#include "engine/io/config_value_writer.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// Keys named in problem messages are cut to this length.
constexpr size_t SHOWN_KEY = 64;

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The carriage return is dropped only at the end, so CRLF lines parse like LF lines.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && (is_space(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// " at column 7", or " at line 5, column 2" when the place lies below the entry's first line.
std::string place(std::string_view text, size_t line_start, size_t line_no, size_t at) {
  // A fault can be reported at the very end of the text or past it; the clamp keeps the scan
  // inside. Columns count bytes from 1.
  at = std::min(at, text.size());
  size_t row_start = line_start;
  for (size_t i = line_start; i < at; ++i) {
    if (text[i] == '\n') {
      ++line_no;
      row_start = i + 1;
    }
  }
  std::string column = "column " + std::to_string(at - row_start + 1);
  return row_start == line_start ? " at " + column : " at line " + std::to_string(line_no) + ", " + column;
}

}  // namespace

void ConfigFile::clear() {
  sections_.clear();
  section_index_.clear();
}

ConfigFile::Section* ConfigFile::find_section(std::string_view name) {
  auto it = section_index_.find(name);
  return it == section_index_.end() ? nullptr : it->second;
}

const ConfigFile::Section* ConfigFile::find_section(std::string_view name) const {
  auto it = section_index_.find(name);
  return it == section_index_.end() ? nullptr : it->second;
}

// Finds or creates. The index stores addresses, and parsing holds one in `current`, so the
// container must not move its elements when one is added at either end.
ConfigFile::Section& ConfigFile::section(std::string_view name) {
  if (Section* s = find_section(name)) return *s;
  // The keys outside any section lead the file, so they lead the list too.
  Section& made = name.empty() ? sections_.emplace_front() : sections_.emplace_back();
  made.name = std::string(name);
  section_index_.emplace(made.name, &made);
  return made;
}

void ConfigFile::set_value(std::string_view section_name, std::string_view key, Variant value) {
  put(section(section_name), key, std::move(value));
}

// The index maps a key to its position in the ordered list. A repeated key therefore keeps its
// first place and takes the last value.
void ConfigFile::put(Section& s, std::string_view key, Variant value) {
  // One lookup per key: a new key takes the next place.
  auto [it, added] = s.index.try_emplace(std::string(key), s.keys.size());
  if (!added) {
    s.keys[it->second].second = std::move(value);
    return;
  }
  s.keys.emplace_back(it->first, std::move(value));
}

Variant ConfigFile::get_value(std::string_view section_name, std::string_view key, const Variant& fallback) const {
  if (const Section* s = find_section(section_name)) {
    auto it = s->index.find(key);
    if (it != s->index.end()) return s->keys[it->second].second;
  }
  return fallback;
}

bool ConfigFile::has_section(std::string_view section_name) const { return find_section(section_name) != nullptr; }

bool ConfigFile::has_section_key(std::string_view section_name, std::string_view key) const {
  const Section* s = find_section(section_name);
  return s && s->index.find(key) != s->index.end();
}

std::vector<std::string> ConfigFile::get_sections() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

std::vector<std::string> ConfigFile::get_section_keys(std::string_view section_name) const {
  std::vector<std::string> out;
  if (const Section* s = find_section(section_name)) {
    for (const auto& [k, v] : s->keys) out.push_back(k);
  }
  return out;
}

void ConfigFile::erase_section(std::string_view section_name) {
  std::erase_if(sections_, [section_name](const Section& s) { return s.name == section_name; });
  // Rebuilt from the sections that remain, so no entry is left pointing at an erased one.
  section_index_.clear();
  for (Section& s : sections_) section_index_.emplace(s.name, &s);
}

void ConfigFile::erase_section_key(std::string_view section_name, std::string_view key) {
  Section* s = find_section(section_name);
  if (!s || s->index.find(key) == s->index.end()) return;
  std::erase_if(s->keys, [key](const auto& kv) { return kv.first == key; });
  // Positions after the erased key drop by one, so the index is made anew: with the second of
  // three keys gone, the third moves from position 2 to 1.
  s->index.clear();
  for (size_t i = 0; i < s->keys.size(); ++i) s->index.emplace(s->keys[i].first, i);
}

// Does not clear first: entries are merged into what is already held, and a key set in the text
// replaces its old value.
std::vector<std::string> ConfigFile::parse(std::string_view text) {
  std::vector<std::string> problems;
  Section* current = find_section("");  // created with its first key
  size_t pos = text.substr(0, 3) == BYTE_ORDER_MARK ? 3 : 0;  // a byte-order mark from an editor
  size_t line_no = 1;
  while (pos < text.size()) parse_entry(text, pos, line_no, current, problems);
  return problems;
}

// One line, or one entry whose value runs over several; `pos` moves to the line after it.
void ConfigFile::parse_entry(std::string_view text, size_t& pos, size_t& line_no, Section*& current,
                             std::vector<std::string>& problems) {
  const size_t entry_start = pos;
  const size_t entry_line = line_no;
  size_t line_end = text.find('\n', pos);
  if (line_end == std::string_view::npos) line_end = text.size();
  // Moves on to the start of the line holding `at` (after the entry's own line at least).
  auto resume_at = [&](size_t at) {
    size_t next = line_end + 1;
    // A fault below the first line resumes at the start of its own line, so that line is read
    // again as a new entry. The newline at line_end bounds the search, so the position still moves
    // forward.
    if (at > line_end && at <= text.size()) next = text.rfind('\n', at - 1) + 1;
    for (size_t i = pos; i < std::min(next, text.size()); ++i) line_no += text[i] == '\n';
    // The last line may have no newline; the position then goes past the end of the text, which
    // ends the loop in parse.
    if (next > text.size()) ++line_no;
    pos = next;
  };
  auto problem = [&](const std::string& what) { problems.push_back("line " + std::to_string(entry_line) + ": " + what); };

  const std::string_view line = trim(text.substr(pos, line_end - pos));
  if (line.empty() || line.front() == ';' || line.front() == '#') return resume_at(line_end);
  if (line.front() == '[') {
    if (line.size() < 2 || line.back() != ']') {
      problem("malformed section header");
    } else {
      std::string_view name = line.substr(1, line.size() - 2);
      // A named header creates its section even if no key follows. "[]" leads back to the keys
      // outside any section but creates nothing, so `current` may become null here.
      current = name.empty() ? find_section("") : &section(name);
    }
    return resume_at(line_end);
  }

  // trim returns a view into the same text, so subtracting the pointers gives the offset that the
  // reader needs to follow a value over several lines.
  const size_t line_start = static_cast<size_t>(line.data() - text.data());
  const size_t line_stop = line_start + line.size();
  std::string key;
  size_t p = line_start;
  if (line.front() == '"') {
    ConfigValueReader reader(text, line_start);
    auto quoted = reader.read_string();
    // A quoted key may contain '=', but it has to close on the line it starts on.
    if (!quoted || reader.position() > line_stop) {
      problem("expected key=value");
      return resume_at(line_end);
    }
    key = std::move(*quoted);
    p = reader.position();
  } else {
    // An unquoted key ends at the first '=', so "a=b=c" has the key "a" and a value starting at
    // "b".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem("expected key=value");
      return resume_at(line_end);
    }
    key = std::string(trim(line.substr(0, equals)));
    p = line_start + equals;
  }
  while (p < line_stop && is_space(text[p])) ++p;
  // An empty key is accepted only in quotes: "= 1" is a problem, while a pair of quotes before the
  // '=' is not.
  if (p >= line_stop || text[p] != '=' || (key.empty() && line.front() != '"')) {
    problem("expected key=value");
    return resume_at(line_end);
  }
  const std::string shown_key = key.size() > SHOWN_KEY ? key.substr(0, SHOWN_KEY) + "..." : key;
  ++p;
  while (p < line_stop && is_space(text[p])) ++p;
  // The value may continue on later lines but has to start on the line of its key.
  if (p >= line_stop) {
    problem("key '" + shown_key + "': missing value");
    return resume_at(line_end);
  }

  ConfigValueReader reader(text, p);
  auto value = reader.read_value();
  size_t end = reader.position();
  size_t fault = reader.error_position();
  std::string what = value ? "" : value.error();
  if (value) {
    while (end < text.size() && (is_space(text[end]) || text[end] == '\r')) ++end;
    // After the value, only spaces, tabs and carriage returns may come before the newline;
    // anything else rejects the whole entry, although the value itself was read.
    if (end < text.size() && text[end] != '\n') {
      what = "unexpected text after the value";
      fault = end;
    }
  }
  // An empty `what` means success and lets the value be used below, so an error from the reader
  // must carry a message.
  if (!what.empty()) {
    problem("key '" + shown_key + "': " + what + place(text, entry_start, entry_line, fault));
    return resume_at(fault);
  }
  if (!current) current = &section("");
  put(*current, key, std::move(*value));
  // The value may have ended lines below where it started.
  line_end = end;
  // Since line_end now equals `end`, resume_at steps past the newline there. With the old
  // line_end, the last line of a multi-line value would be read again as an entry.
  return resume_at(end);
}

std::string ConfigFile::to_text() const {
  std::string out;
  bool first = true;
  for (const Section& s : sections_) {
    if (s.name.empty()) {
      // Keys outside any section are read back only before the first header; the list holds
      // them first.
      if (s.keys.empty()) continue;
    } else {
      if (!first) out += '\n';
      out += '[' + s.name + "]\n\n";
    }
    // Set only after something is written, so a skipped empty section leaves no blank line at the
    // top. Later headers get one before them.
    first = false;
    for (const auto& [k, v] : s.keys) {
      ConfigValueWriter::write_key(out, k);
      out += '=';
      ConfigValueWriter::write_value(out, v);
      out += '\n';
    }
  }
  return out;
}

// Fails only when the file cannot be read, and then leaves the contents as they were. Bad entries
// are logged as warnings, and values already held stay unless the file sets them; call clear first
// for a fresh start.
Status ConfigFile::load(const Files& files, std::string_view path) {
  auto text = files.read_file(path);
  if (!text) return Error{text.error()};
  for (const std::string& p : parse(*text)) log_warning(std::string(path) + ", " + p + " (skipped)");
  return {};
}

Status ConfigFile::save(const Files& files, std::string_view path) const { return files.write_file_atomic(path, to_text()); }

std::string ConfigFile::encode_value(const Variant& value) {
  std::string out;
  ConfigValueWriter::write_value(out, value);
  return out;
}

// The text must hold exactly one value. Newlines may follow it, unlike in an entry, and positions
// in the error count from the trimmed text, so leading blanks are not included.
Result<Variant> ConfigFile::decode_value(std::string_view text) {
  text = trim(text);
  ConfigValueReader reader(text, 0);
  auto value = reader.read_value();
  size_t fault = reader.error_position();
  if (value) {
    size_t end = reader.position();
    while (end < text.size() && (is_space(text[end]) || text[end] == '\r' || text[end] == '\n')) ++end;
    if (end == text.size()) return value;
    fault = end;
  }
  std::string what = value ? "unexpected text after the value" : value.error();
  return Error{what + place(text, 0, 1, fault)};
}

}  // namespace eng
