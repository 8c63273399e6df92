// GlProgram: shader compilation with the driver's log on failure.
#include "engine/render/GlProgram.h"

#include <stdexcept>
#include <string>

namespace {

// Compiles a vertex and a fragment body under the header `gles` selects, links them, and turns a
// failure of either step into an exception carrying the driver's log. Build replaces the held
// program after the new one has linked, so a failed rebuild leaves the former program and its
// uniform locations in use.
GLuint Compile(std::string_view name, GLenum stage, bool gles, std::string_view body) {
  // GLSL wants #version ahead of any other code, so a body must not bring its own. ES fragment
  // shaders have no default float precision, hence the extra lines.
  std::string source = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  source += body;
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Build(std::string_view name, bool gles, std::string_view vertexBody, std::string_view fragmentBody) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, gles, vertexBody);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, gles, fragmentBody);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are merely marked here and go when the program does, whether or
  // not it linked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string(name) + " shader program does not link: " + log);
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program, so the former ones are dropped.
  uniforms_.clear();
}

GLint GlProgram::Uniform(std::string_view uniformName) const {
  for (const auto& [name, location] : uniforms_)
    if (name == uniformName) return location;
  std::string name(uniformName);
  const GLint location = glGetUniformLocation(id_, name.c_str());
  // A -1 is remembered too, so an absent uniform is not asked for again.
  uniforms_.emplace_back(std::move(name), location);
  return location;
}
