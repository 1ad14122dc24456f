/*
 * Reads a shader file as text and replaces its #include lines with the text of the files they
 * name, one level of recursion per nested file. The chain of files now being read travels down in
 * open_files and serves both the depth limit and the check for cycles. An error passes back up
 * through the files that led to it, gaining a path at each step, and load adds the shader's own.
 * Nothing is compiled here.
 */
#include "engine/render/shader.hpp"

#include <vector>

#include "engine/io/files.hpp"

namespace eng {

namespace {

constexpr int MAX_INCLUDE_DEPTH = 4;
constexpr size_t MAX_SHADER_BYTES = 1u << 20;

// The name of a line `#include "name"` (blanks allowed around it), or empty.
std::string_view included_name(std::string_view line) {
  // A line that doesn't fit the form gives an empty name and stays in the output as ordinary text.
  // So does one with a trailing comment after the closing quote.
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line.substr(start, 8) != "#include") return {};
  const size_t open = line.find('"', start + 8), close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos || line.find_first_not_of(" \t\r", close + 1) != std::string_view::npos) return {};
  if (line.substr(start + 8, open - start - 8).find_first_not_of(" \t") != std::string_view::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

// The folder part of a path, with its trailing slash ("res://a/b.glsl" -> "res://a/").
std::string_view folder_of(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

Result<std::string> read_with_includes(const Files& files, const std::string& path, std::vector<std::string>& open_files) {
  // The chain holds the files above this one: 0 entries for the shader itself, 4 for the deepest
  // include allowed, 5 for the first one refused.
  if (static_cast<int>(open_files.size()) > MAX_INCLUDE_DEPTH) return make_error("includes nested deeper than 4 at " + path);
  // Only the chain is searched, so two sibling lines may include the same file, and its text then
  // comes in twice.
  for (const std::string& f : open_files) {
    if (f == path) return make_error(path + " includes itself");
  }
  Result<std::string> code = files.read_file(path, MAX_SHADER_BYTES);
  if (!code) return code;
  open_files.push_back(path);
  std::string out;
  std::string_view rest = *code;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::string_view name = included_name(line);
    if (name.empty()) {
      out.append(line);
    } else {
      Result<std::string> part = read_with_includes(files, std::string(folder_of(path)) + std::string(name), open_files);
      if (!part) return make_error("included by " + path + ": " + part.error());
      out += *part;
    }
    // The directive's own newline follows the included text, so a file without a final newline
    // can't run into the next line.
    if (end != std::string_view::npos) out += '\n';
    // Checked after each line, on text that already has its includes, so the limit holds for the
    // expanded size.
    if (out.size() > MAX_SHADER_BYTES) return make_error(path + " with its includes is larger than " + std::to_string(MAX_SHADER_BYTES) + " bytes");
  }
  open_files.pop_back();
  return out;
}

}  // namespace

Result<std::string> Shader::read_source(const Files& files, std::string_view path) {
  std::vector<std::string> open_files;
  return read_with_includes(files, std::string(path), open_files);
}

Result<std::shared_ptr<Shader>> Shader::load(const Files& files, std::string_view path) {
  Result<std::string> code = read_source(files, path);
  if (!code) return make_error("shader " + std::string(path) + ": " + code.error());
  return std::make_shared<Shader>(std::move(code).value(), std::string(path));
}

}  // namespace eng
