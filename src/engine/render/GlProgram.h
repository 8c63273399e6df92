// GlProgram: a linked shader program built from one GLSL body for both OpenGL 3.3 core and
// OpenGL ES 3.0 (the header line differs; the bodies keep to what both offer).
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // The location of a uniform (-1 where the program has none of that name), asked of the
  // driver once per name and build: its lookup compares names, and each frame sets dozens.
  GLint Uniform(std::string_view uniformName) const;
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
  mutable std::vector<std::pair<std::string, GLint>> uniforms_;  // of this build, as asked
};
