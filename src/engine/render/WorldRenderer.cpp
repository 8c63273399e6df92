// WorldRenderer: GL buffers and passes for the ground, shadows, parts and particles.
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ModelFile.h"
#include "engine/graphics/ShaderGlobals.h"
#include "engine/render/BatchBuffers.h"
#include "engine/render/CornerQuad.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GroundMap.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshBuffers.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WorldScene.h"
#include "engine/render/WorldShaders.h"

namespace {

// The low winter sun, from behind the camera's usual left shoulder.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.45f, 0.55f, -0.70f));
const glm::vec3 kSunColor{0.95f, 0.84f, 0.68f};
const glm::vec3 kSkyColor{0.52f, 0.60f, 0.76f};
const glm::vec3 kBounceColor{0.58f, 0.60f, 0.68f};  // light thrown back up by the snow
const glm::vec4 kFogColor{0.80f, 0.86f, 0.93f, 1.0f};
constexpr float kFogDensity = 0.028f;
// The fog begins this far in front of the ground point the camera looks at, so what the player
// plays near stays clear at any zoom and only what lies beyond fades.
constexpr float kFogLead = 4.0f;

using Mesh = GpuMesh;

// Shared corners become one vertex, so the vertex shader runs once for each (llvmpipe caches
// transformed vertices of indexed draws).
void Index(const MeshData& data, std::vector<MeshVertex>& vertices, std::vector<uint16_t>& indices) {
  // Position and normal are compared exactly. A corner where faces with different normals meet
  // therefore stays several vertices, which keeps the edges hard.
  std::map<std::array<float, 6>, uint16_t> seen;
  for (const MeshVertex& v : data.vertices) {
    std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
    // The index offered is the one the vertex would get if it is new; for a known key emplace
    // changes nothing and returns the earlier index. Triangles A B C and A C D give the vertices A
    // B C D and the indices 0 1 2 0 2 3. Indices are 16 bits, so a mesh may have at most 65536
    // distinct vertices.
    auto [it, added] = seen.emplace(key, static_cast<uint16_t>(vertices.size()));
    if (added) vertices.push_back(v);
    indices.push_back(it->second);
  }
}

}  // namespace

struct WorldRenderer::Impl {
  bool gles;
  GlProgram shadow, particle, flame;
  // The lit programs, one per number of lights it reads (built when a count is first needed):
  // every light costs each vertex of the models and each pixel of the ground.
  enum class Lit { Parts, Caps, Ground };  // Caps: snow lying on model meshes, melting where the ground map has thawed
  std::map<std::pair<Lit, int>, GlProgram> lit;
  GroundMap groundMap;
  SkinnedMeshRenderer skinned;
  std::map<MeshKey, Mesh> meshes;  // the flames', instanced
  std::map<MeshKey, BatchMesh> batchMeshes;
  // The parts of a pass merged into one draw.
  struct BatchedPass {
    MeshBatch batch;
    BatchBuffers gpu;
  };
  BatchedPass opaquePass, capPass, snowPass, transparentPass;
  GLuint instanceBuffer = 0;
  CornerQuad quad;
  GLuint quadInstances = 0;
  WorldScene scene;
  ParticleSimulation particles;
  Stats stats;

  explicit Impl(bool isGles) : gles(isGles), groundMap(isGles), skinned(isGles) {
    flame.Build("flame", gles, world_shaders::kFlameVertex, world_shaders::kFlameFragment);
    shadow.Build("shadow", gles, world_shaders::kShadowVertex, world_shaders::kShadowFragment);
    particle.Build("particle", gles, world_shaders::kParticleVertex, world_shaders::kParticleFragment);
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &quadInstances);
  }

  ~Impl() {
    for (auto& [key, m] : meshes) DeleteMesh(m);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &quadInstances);
  }

  Mesh& MeshFor(const MeshKey& key) {
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    if (key.mesh) return meshes.emplace(key, UploadModelMesh(*key.mesh, false)).first->second;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Index(BuildPrimitive(key.shape, key.capsuleAspect), vertices, indices);
    Mesh m;
    m.count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    for (GLuint loc = 2; loc <= 10; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    return meshes.emplace(key, m).first->second;
  }

  // A mesh as the batches place it.
  const BatchMesh& BatchMeshFor(const MeshKey& key) {
    auto [it, added] = batchMeshes.try_emplace(key);
    if (!added) return it->second;
    BatchMesh& out = it->second;
    if (key.mesh) {
      out.vertices.reserve(key.mesh->vertices.size());
      for (const ModelVertex& v : key.mesh->vertices) out.vertices.push_back({v.position, v.normal, v.color});
      out.indices = key.mesh->indices;
      return out;
    }
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Index(BuildPrimitive(key.shape, key.capsuleAspect), vertices, indices);
    for (const MeshVertex& v : vertices) out.vertices.push_back({v.position, v.normal, glm::vec4(1.0f)});
    out.indices.assign(indices.begin(), indices.end());
    return out;
  }

  // Points the instance attributes of the bound VAO at `offset` bytes into the instance buffer.
  static void PointInstances(size_t offset) {
    // The draw calls used here take no first-instance argument, so a group is selected by moving
    // the pointers. The instance buffer must be on GL_ARRAY_BUFFER, as each pointer call captures
    // that binding.
    const GLsizei stride = sizeof(PartInstance);
    auto at = [offset](size_t field) { return reinterpret_cast<void*>(offset + field); };
    // A mat4 is passed as four vec4 columns of 16 bytes each: column 2 goes to location 4, 32
    // bytes into `world`.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(PartInstance, world) + c * 16));
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PartInstance, normal0)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PartInstance, normal1)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PartInstance, normal2)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(PartInstance, color)));
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(PartInstance, unlit)));
  }

  // The program of `kind` for this frame's lights.
  GlProgram& LitProgram(Lit kind) {
    const int lights = static_cast<int>(scene.lights.size());
    auto [it, added] = lit.try_emplace({kind, lights});
    if (!added) return it->second;
    using world_shaders::LitSource;
    switch (kind) {
      case Lit::Parts:
        it->second.Build("model", gles, LitSource("", lights, world_shaders::kPartVertex),
                         LitSource("", lights, world_shaders::kPartFragment));
        break;
      case Lit::Caps:
        it->second.Build("snow caps", gles, LitSource("", lights, world_shaders::kPartVertex),
                         LitSource("#define SNOW_CAP\n", lights, world_shaders::kSnowFragment));
        break;
      case Lit::Ground:
        it->second.Build("snow", gles, LitSource("#define GROUND\n", lights, world_shaders::kPartVertex),
                         LitSource("#define GROUND\n", lights, world_shaders::kSnowFragment));
        break;
    }
    return it->second;
  }

  // The frame's lights as the shaders' slots read them; unused slots are black.
  std::array<glm::vec4, WorldScene::kMaxLights> lightPlace{};
  std::array<glm::vec3, WorldScene::kMaxLights> lightColor{};
  float fogStart = 0.0f;  // world units from the camera

  void FillLightSlots() {
    for (size_t i = 0; i < lightPlace.size(); ++i) {
      const bool used = i < scene.lights.size();
      const float range = used ? scene.lights[i].range : 1.0f;
      lightPlace[i] = glm::vec4(used ? scene.lights[i].position : glm::vec3(0.0f), 1.0f / (range * range));
      lightColor[i] = used ? scene.lights[i].color : glm::vec3(0.0f);
    }
  }

  void SetLighting(const GlProgram& p, const glm::mat4& vp, glm::vec3 eye, glm::vec4 fog) {
    p.Use();
    glUniform4fv(p.Uniform("uLightPlace"), WorldScene::kMaxLights, glm::value_ptr(lightPlace[0]));
    glUniform3fv(p.Uniform("uLightColor"), WorldScene::kMaxLights, glm::value_ptr(lightColor[0]));
    glUniform1f(p.Uniform("uFogStart"), fogStart);
    // Every lit surface reads the warm field of the circles from the ground map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, groundMap.texture());
    glUniform1i(p.Uniform("uGroundMap"), 0);
    glUniform4fv(p.Uniform("uGroundMapPlace"), 1, glm::value_ptr(groundMap.place()));
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(kSunDirection));
    glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(kSunColor));
    glUniform3fv(p.Uniform("uSkyColor"), 1, glm::value_ptr(kSkyColor));
    glUniform3fv(p.Uniform("uGroundColor"), 1, glm::value_ptr(kBounceColor));
    glUniform4fv(p.Uniform("uFog"), 1, glm::value_ptr(fog));
  }

  // One draw: `count` instances of a mesh from `first` on in the frame's instance buffer.
  struct DrawItem {
    MeshKey mesh;
    size_t first = 0;
    size_t count = 0;
  };
  std::vector<PartInstance> frameInstances;  // the flames'
  std::vector<DrawItem> flameDraws;
  std::vector<PartInstance> transparentRun;

  // The batches and the flames' instances, for a camera whose `eye` is its position (w 1), or
  // for an orthographic one the direction toward it (w 0). Every buffer of the frame is written
  // before the first draw: a buffer written between draws that read it makes llvmpipe (and the
  // tiling GPUs of phones) finish the whole frame drawn so far first, loading and storing every
  // tile again.
  void UploadParts(glm::vec4 eye) {
    auto upload = [eye](BatchedPass& pass) {
      if (pass.batch.End()) pass.gpu.UploadVertices(pass.batch);
      if (pass.batch.FaceCamera(eye)) pass.gpu.UploadIndices(pass.batch);
    };
    auto batch = [&](BatchedPass& pass, const std::map<MeshKey, std::vector<PartInstance>>& groups) {
      pass.batch.Begin();
      for (const auto& [key, list] : groups) pass.batch.Add(key, BatchMeshFor(key), list);
      upload(pass);
    };
    batch(opaquePass, scene.opaque);
    batch(capPass, scene.caps);
    batch(snowPass, scene.snow);
    // Back to front, one instance at a time; neighbours of one mesh share a run.
    transparentPass.batch.Begin();
    const auto& transparent = scene.transparent;
    for (size_t i = 0; i < transparent.size();) {
      transparentRun.clear();
      const MeshKey& key = transparent[i].first;
      for (; i < transparent.size() && transparent[i].first == key; ++i) transparentRun.push_back(transparent[i].second);
      transparentPass.batch.Add(key, BatchMeshFor(key), transparentRun);
    }
    upload(transparentPass);

    // The flames sway in their own space: instanced.
    frameInstances.clear();
    flameDraws.clear();
    for (const auto& [key, list] : scene.flames) {
      if (list.empty()) continue;
      flameDraws.push_back({key, frameInstances.size(), list.size()});
      frameInstances.insert(frameInstances.end(), list.begin(), list.end());
    }
    if (frameInstances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameInstances.size() * sizeof(PartInstance)),
                 frameInstances.data(), GL_STREAM_DRAW);
  }

  void DrawBatch(const BatchedPass& pass) {
    stats.drawCalls += pass.gpu.Draw();
    stats.parts += static_cast<int>(pass.batch.instances());
  }

  void DrawItems(const std::vector<DrawItem>& draws) {
    for (const DrawItem& d : draws) {
      Mesh& m = MeshFor(d.mesh);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      PointInstances(d.first * sizeof(PartInstance));
      glDrawElementsInstanced(GL_TRIANGLES, m.count, m.indexType, nullptr, static_cast<GLsizei>(d.count));
      ++stats.drawCalls;
      stats.parts += static_cast<int>(d.count);
    }
    glBindVertexArray(0);
  }

  // The shadows' and the particles' instances, uploaded together for the same reason.
  std::vector<float> quadFloats;

  void UploadQuads() {
    if (quadFloats.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, quadInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadFloats.size() * sizeof(float)), quadFloats.data(),
                 GL_STREAM_DRAW);
  }

  // Draws `count` instances of the corner quad whose floats start at `firstFloat` in the quad
  // upload, laid out by `layout` (float counts of the attributes from location 1 on).
  void DrawQuads(size_t firstFloat, size_t count, std::initializer_list<int> layout) {
    if (count == 0) return;
    int floatsPer = 0;
    for (int n : layout) floatsPer += n;
    glBindVertexArray(quad.vao());
    glBindBuffer(GL_ARRAY_BUFFER, quadInstances);
    GLuint loc = 1;
    size_t offset = firstFloat * sizeof(float);
    for (int n : layout) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
      glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, floatsPer * static_cast<GLsizei>(sizeof(float)),
                            reinterpret_cast<void*>(offset));
      offset += static_cast<size_t>(n) * sizeof(float);
      ++loc;
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, CornerQuad::kVertices, static_cast<GLsizei>(count));
    for (GLuint l = 1; l < loc; ++l) glDisableVertexAttribArray(l);
    glBindVertexArray(0);
    ++stats.drawCalls;
  }
};

WorldRenderer::WorldRenderer(bool gles) : impl_(std::make_unique<Impl>(gles)) {}
// Defined here because the unique_ptr can only destroy Impl where its type is complete.
WorldRenderer::~WorldRenderer() = default;

// The reference stays valid as long as the renderer, but the next Draw overwrites its values.
const WorldRenderer::Stats& WorldRenderer::stats() const { return impl_->stats; }

void WorldRenderer::Draw(Engine& engine, int width, int height) {
  Impl& r = *impl_;
  r.stats = Stats{};
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.1f, 0.12f, 0.16f, 1.0f);
  glClearColor(background.x, background.y, background.z, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const float dt = engine.time().deltaTime();
  const glm::mat4 view = camera->worldToCameraMatrix();
  const glm::mat4 vp = camera->projectionMatrix() * view;
  const glm::mat4 cameraWorld = glm::inverse(view);
  const glm::vec3 eye(cameraWorld[3]);
  const ShaderGlobals& globals = engine.System<ShaderGlobals>();
  glm::vec4 fog = globals.Has("_FogColor") ? globals.GetVector("_FogColor") : kFogColor;
  fog.w = globals.floats().count("_FogDensity") ? std::max(0.0f, globals.GetFloat("_FogDensity")) : kFogDensity;

  r.scene.Gather(engine, vp, dt);
  r.stats.modelsDrawn = r.scene.modelsDrawn;
  r.stats.modelsCulled = r.scene.modelsCulled;
  r.stats.partsCulled = r.scene.partsCulled;
  if (!r.scene.snow.empty() || !r.scene.caps.empty()) r.groundMap.Update(r.scene.snowLo, r.scene.snowHi, r.scene.circles);
  r.stats.groundMapBakes = r.groundMap.bakes();
  r.FillLightSlots();
  r.fogStart = std::max(0.0f, glm::distance(eye, r.scene.focus) - kFogLead);
  r.UploadParts(camera->orthographic ? glm::vec4(-camera->transform().forward(), 0.0f) : glm::vec4(eye, 1.0f));

  // The shadows' and the particles' quads, in one upload too.
  r.particles.Step(engine.scene(), dt);
  r.stats.particles = static_cast<int>(r.particles.count());
  r.quadFloats.clear();
  for (const ShadowInstance& s : r.scene.shadows)
    r.quadFloats.insert(r.quadFloats.end(), {s.centre.x, s.centre.y, s.centre.z, s.radius, s.strength});
  const size_t firstParticleFloat = r.quadFloats.size();
  r.particles.ForEach([&](const Particle& p) {
    glm::vec4 c = p.color();
    float flat = p.motion == Particle::Motion::Ground ? 1.0f : 0.0f;
    glm::vec3 pos = flat > 0.5f ? glm::vec3(p.position.x, r.scene.groundHeight, p.position.z) : p.position;
    r.quadFloats.insert(r.quadFloats.end(), {pos.x, pos.y, pos.z, p.size(), c.x, c.y, c.z, c.w, flat});
  });
  r.UploadQuads();

  // The world is left-handed like clip space, so the meshes' outward winding shows clockwise.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  r.SetLighting(r.LitProgram(Impl::Lit::Parts), vp, eye, fog);
  r.DrawBatch(r.opaquePass);
  r.stats.drawCalls += r.skinned.Draw(r.scene.skinned, [&](const GlProgram& p) { r.SetLighting(p, vp, eye, fog); });

  // The snow caps, then the ground, after the models: where they cover it, its shading is
  // skipped by the depth test. Both read the thaw from the ground map.
  for (bool onMeshes : {true, false}) {
    const Impl::BatchedPass& pass = onMeshes ? r.capPass : r.snowPass;
    if (pass.batch.instances() == 0) continue;
    GlProgram& program = r.LitProgram(onMeshes ? Impl::Lit::Caps : Impl::Lit::Ground);
    r.SetLighting(program, vp, eye, fog);
    r.DrawBatch(pass);
  }

  // Shadows on the ground, blended, not written to depth.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (!r.scene.shadows.empty()) {
    r.shadow.Use();
    glUniformMatrix4fv(r.shadow.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    r.DrawQuads(0, r.scene.shadows.size(), {4, 1});
  }

  // Transparent parts over everything solid, blended, back to front.
  glEnable(GL_CULL_FACE);
  if (r.transparentPass.batch.instances() > 0) {
    r.SetLighting(r.LitProgram(Impl::Lit::Parts), vp, eye, fog);
    r.DrawBatch(r.transparentPass);
  }

  // Flames over what stands around them, glowing and blended.
  if (!r.flameDraws.empty()) {
    ResetVertexColor();
    r.flame.Use();
    glUniformMatrix4fv(r.flame.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1f(r.flame.Uniform("uTime"), static_cast<float>(std::fmod(engine.time().time(), 1000.0)));
    r.DrawItems(r.flameDraws);
  }

  // Particles last, soft and unsorted: they are faint and small.
  if (r.stats.particles > 0) {
    glDisable(GL_CULL_FACE);
    r.particle.Use();
    glUniformMatrix4fv(r.particle.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0])), up = glm::normalize(glm::vec3(cameraWorld[1]));
    glUniform3fv(r.particle.Uniform("uCameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(r.particle.Uniform("uCameraUp"), 1, glm::value_ptr(up));
    glUniform3fv(r.particle.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform4fv(r.particle.Uniform("uFog"), 1, glm::value_ptr(fog));
    glUniform1f(r.particle.Uniform("uFogStart"), r.fogStart);
    r.DrawQuads(firstParticleFloat, r.particles.count(), {4, 4, 1});
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}
