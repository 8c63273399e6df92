// The CPU cost of merging the world's parts into one draw, on a batch the size of Level_1's solid
// parts in view (about 22,000 vertices): a frame where nothing changed, one where a single part
// moved, and one where only the camera moved (the triangles facing it picked again).
#if FROSTFIRE_HAS_RENDER

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBatch.h"
#include "engine/render/PrimitiveMesh.h"

namespace {

constexpr int kRuns = 30;  // a faceted sphere each: 30 x 768 vertices

struct BatchFixture {
  BatchMesh sphere;
  std::vector<MeshKey> keys;
  std::vector<PartInstance> instances;
  MeshBatch batch;

  BatchFixture() {
    for (const MeshVertex& v : BuildPrimitive(PrimitiveShape::Sphere).vertices) {
      sphere.indices.push_back(static_cast<uint32_t>(sphere.vertices.size()));
      sphere.vertices.push_back({v.position, v.normal, glm::vec4(1.0f)});
    }
    for (int i = 0; i < kRuns; ++i) {
      // Keys told apart by the capsule aspect: one run each.
      keys.push_back(MeshKey{PrimitiveShape::Capsule, static_cast<float>(i), nullptr});
      instances.push_back(At(i, 0.0f));
    }
    Frame();
  }
  static PartInstance At(int i, float lift) {
    PartInstance inst;
    inst.world = glm::translate(glm::mat4(1.0f), glm::vec3(static_cast<float>(i % 6) * 3.0f, lift, static_cast<float>(i / 6) * 3.0f));
    return inst;
  }
  void Frame() {
    batch.Begin();
    for (int i = 0; i < kRuns; ++i) batch.Add(keys[static_cast<size_t>(i)], sphere, {&instances[static_cast<size_t>(i)], 1});
    batch.End();
    batch.FaceCamera({8.0f, 12.0f, -12.0f, 1.0f});
  }
};

void BM_MeshBatchUnchanged(benchmark::State& state) {
  BatchFixture f;
  for (auto _ : state) f.Frame();
  state.counters["vertices"] = static_cast<double>(f.batch.vertices().size());
}
BENCHMARK(BM_MeshBatchUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MeshBatchOnePartMoved(benchmark::State& state) {
  BatchFixture f;
  float lift = 0.0f;
  for (auto _ : state) {
    lift += 0.01f;
    f.instances[7] = BatchFixture::At(7, lift);
    f.Frame();
  }
}
BENCHMARK(BM_MeshBatchOnePartMoved)->Unit(benchmark::kMicrosecond);

void BM_MeshBatchCameraMoved(benchmark::State& state) {
  BatchFixture f;
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.01f;
    f.batch.FaceCamera({x, 12.0f, -12.0f, 1.0f});
  }
  state.counters["facing_indices"] = static_cast<double>(f.batch.facingIndices().size());
  state.counters["indices"] = static_cast<double>(f.batch.indices().size());
}
BENCHMARK(BM_MeshBatchCameraMoved)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif
