// GlProgram: a linked shader program built from one GLSL body for both OpenGL 3.3 core and
// OpenGL ES 3.0 (the header line differs; the bodies keep to what both offer).
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <string>
#include <string_view>

#include <epoxy/gl.h>

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; throws std::runtime_error naming `name` and the driver's log on failure
  // (a shader that does not build is a fault of this program, not of the content).
  void Build(std::string_view name, bool gles, std::string_view vertexBody, std::string_view fragmentBody);

  GLuint id() const { return id_; }
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
};
