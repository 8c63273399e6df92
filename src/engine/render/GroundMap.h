// GroundMap: the snowy ground's soft noise and thaw, baked into a texture over the snow's extent
// on the ground plane. The field depends only on the world position and the published thaw
// circles, so it is baked again only when a circle or the extent changes (a campfire growing),
// and each frame's ground shading is one texture read instead of the noise and every circle for
// every pixel. Needs a current GL context for its whole life.
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/CornerQuad.h"
#include "engine/render/GlProgram.h"
#include "engine/render/WorldScene.h"

class GroundMap {
 public:
  static constexpr float kTexelsPerUnit = 8.0f;  // the thaw's edge (0.6 units or more) spans 5 texels or more
  static constexpr int kMaxTexels = 1024;
  static constexpr float kExtentStep = 8.0f;  // the extent grows in steps, so a few snow caps coming into view do not re-bake

  explicit GroundMap(bool gles);
  ~GroundMap();
  GroundMap(const GroundMap&) = delete;
  GroundMap& operator=(const GroundMap&) = delete;

  // Makes the map cover `lo` .. `hi` (world x and z) and hold `circles`, baking it again when
  // either changed. Leaves the framebuffer and viewport as they were.
  void Update(glm::vec2 lo, glm::vec2 hi, const std::vector<ThawCircle>& circles);

  GLuint texture() const { return texture_; }
  // The map's min x and z, and 1 / its width and depth: (xz - place.xy) * place.zw is its uv.
  glm::vec4 place() const;
  int bakes() const { return bakes_; }

 private:
  GlProgram& BakeProgram(int circles);
  // Bakes the texels of world x and z `lo` .. `hi`.
  void Bake(glm::vec2 lo, glm::vec2 hi);

  bool gles_;
  std::map<int, GlProgram> programs_;  // by the number of circles they read
  CornerQuad quad_;
  GLuint texture_ = 0, framebuffer_ = 0;
  glm::ivec2 texels_{0};
  glm::vec2 lo_{0.0f}, hi_{0.0f};
  std::vector<ThawCircle> circles_;
  bool baked_ = false;
  int bakes_ = 0;
};
