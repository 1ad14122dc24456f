/*
 * Both functions create a GL object, ask the driver for its status and, on failure, copy its log
 * into `error`, delete the object and return 0.
 */
#include "engine/render/gl_program.hpp"

#include <epoxy/gl.h>

#include <algorithm>

namespace eng::gl {

namespace {

std::string info_log(GLuint object, bool program) {
  GLint len = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // The reported length counts the terminating NUL and is 0 without a log, so one byte is the
  // least; the loop below trims the NUL and trailing newlines.
  std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
  program ? glGetProgramInfoLog(object, len, nullptr, log.data()) : glGetShaderInfoLog(object, len, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

}  // namespace

unsigned compile_shader(unsigned stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = info_log(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned link_program(std::initializer_list<unsigned> shaders, std::string& error) {
  GLuint p = glCreateProgram();
  for (GLuint s : shaders) glAttachShader(p, s);
  glLinkProgram(p);
  // Still attached, the shaders are only marked for deletion and go with the program, so the
  // failure path below frees them too.
  for (GLuint s : shaders) glDeleteShader(s);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = info_log(p, true);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace eng::gl
