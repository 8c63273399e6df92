// UiRenderer: draws a UiMesh over the frame with OpenGL: one atlas texture, premultiplied
// alpha, one draw per clip batch. Needs a current GL context for its whole life.
#pragma once

#include <memory>

class UiAtlas;
class UiMesh;

class UiRenderer {
 public:
  // Uploads the atlas (with mip levels, so small icons stay smooth).
  UiRenderer(bool gles, const UiAtlas& atlas);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const UiMesh& mesh, int width, int height);
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
