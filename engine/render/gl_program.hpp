#pragma once
// Compiling and linking GLSL ES programs on the current GL context. Both return 0 and set
// `error` to the driver's log when the driver refuses; the shaders given to link_program are
// deleted in every case (a linked program keeps what it needs).
#include <initializer_list>
#include <string>

namespace eng::gl {

// `stage` is a GL shader type (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER).
unsigned compile_shader(unsigned stage, const std::string& source, std::string& error);
unsigned link_program(std::initializer_list<unsigned> shaders, std::string& error);

}  // namespace eng::gl
