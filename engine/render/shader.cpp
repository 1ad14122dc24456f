#include "engine/render/shader.hpp"

#include "engine/io/files.hpp"

namespace eng {

Result<std::shared_ptr<Shader>> Shader::load(const Files& files, std::string_view path) {
  Result<std::string> code = files.read_file(path, 1u << 20);
  if (!code) return make_error("shader " + std::string(path) + ": " + code.error());
  return std::make_shared<Shader>(std::move(code).value(), std::string(path));
}

}  // namespace eng
