// WorldRenderer: draws the 3D world through the main camera with OpenGL: the snowy ground
// thawed into grass inside the published circles, blob shadows, the models' parts (merged into
// one draw per pass by MeshBatch, lit per vertex by a low winter sun, soft sky light and the
// few nearest fires' point lights, tinted warmer inside the circles and colder outside, fading
// into fog beyond where the camera looks; snow on meshes melting inside the circles; skinned
// meshes drawn by SkinnedMeshRenderer), swaying flames, and the particles. Needs a current GL
// 3.3 core or GLES 3.0 context for its whole life.
//
// Optional looks content may publish through ShaderGlobals: "_FogColor" (vector) and
// "_FogDensity" (float, per world unit; 0 turns the fog off).
#pragma once

#include <memory>

class Engine;

class WorldRenderer {
 public:
  explicit WorldRenderer(bool gles);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Clears the frame to the camera's background and draws the world into a viewport of
  // `width` x `height` pixels. Poses and particles advance by the engine's frame time.
  void Draw(Engine& engine, int width, int height);

  struct Stats {
    int modelsDrawn = 0;
    int modelsCulled = 0;
    int partsCulled = 0;  // of models in view
    int parts = 0;
    int particles = 0;
    int drawCalls = 0;
    int groundMapBakes = 0;  // since the renderer was made
  };
  const Stats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
