// MeshBatch: placing, reusing and merging the runs of a batch.
#include "engine/render/MeshBatch.h"

#include <cstring>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace {

// Instances are compared byte for byte: no padding may hide between their fields.
static_assert(std::is_trivially_copyable_v<PartInstance> &&
              sizeof(PartInstance) == sizeof(glm::mat4) + 3 * sizeof(glm::vec3) + sizeof(glm::vec4) + sizeof(float));

// The empty test keeps memcmp away from null data pointers. Values that are equal but differ in
// bits, such as 0.0 and -0.0, count as different, which costs a fresh placing but never keeps
// stale vertices.
bool SameInstances(std::span<const PartInstance> a, const std::vector<PartInstance>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

// Appends to `out` without clearing it, which lets Add place a run's instances one after another.
void MeshBatch::Place(const BatchMesh& mesh, const PartInstance& instance, std::vector<BatchVertex>& out) {
  const glm::mat3 normalMatrix(instance.normal0, instance.normal1, instance.normal2);
  for (const BatchMesh::Vertex& v : mesh.vertices) {
    BatchVertex& o = out.emplace_back();
    o.position = glm::vec3(instance.world * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    const float length = glm::length(n);
    // A zero normal is kept as it is, since dividing by its length would give NaN.
    o.normal = length > 0.0f ? n / length : n;
    o.color = instance.color * v.color;
    o.unlit = instance.unlit;
  }
}

// The previous order moves to lastOrder_ for End to compare. The frame number rises before use, so
// it starts at 1 and 0 stays free to mark a run placed afresh.
void MeshBatch::Begin() {
  ++frame_;
  lastOrder_.swap(order_);
  order_.clear();
  seen_.clear();
  instanceCount_ = 0;
  runsPlaced_ = 0;
}

void MeshBatch::Add(const MeshKey& key, const BatchMesh& mesh, std::span<const PartInstance> instances) {
  if (instances.empty()) return;
  // The first Add of a key in a frame gets number 0, the next 1. Empty runs return earlier and use
  // up no number.
  const RunKey runKey{key, seen_[key]++};
  Run& run = runs_[runKey];
  if (run.mesh != &mesh || !SameInstances(instances, run.instances)) {
    run.mesh = &mesh;
    run.instances.assign(instances.begin(), instances.end());
    run.vertices.clear();
    run.vertices.reserve(mesh.vertices.size() * instances.size());
    for (const PartInstance& inst : instances) Place(mesh, inst, run.vertices);
    run.frame = 0;  // placed afresh: the merged lists change
    ++runsPlaced_;
  }
  order_.push_back(runKey);
  instanceCount_ += instances.size();
}

bool MeshBatch::End() {
  bool changed = order_ != lastOrder_;
  for (const RunKey& key : order_) {
    Run& run = runs_[key];
    // The mark 0 must be read before the next line overwrites it with this frame's number.
    changed = changed || run.frame == 0;
    run.frame = frame_;
  }
  // Runs not stamped above were not added this frame. Dropping them also drops their mesh
  // pointers.
  std::erase_if(runs_, [this](const auto& entry) { return entry.second.frame != frame_; });
  if (!changed) return false;
  facingStale_ = true;

  vertices_.clear();
  indices_.clear();
  for (const RunKey& key : order_) {
    const Run& run = runs_.at(key);
    const std::vector<uint32_t>& meshIndices = run.mesh->indices;
    const size_t meshVertices = run.mesh->vertices.size();
    for (size_t i = 0; i < run.instances.size(); ++i) {
      // The run's vertices are appended only after this loop, so vertices_.size() is still where
      // the run starts. With 100 vertices before it and 24 per mesh, instance 2 starts at 148.
      const uint32_t base = static_cast<uint32_t>(vertices_.size() + i * meshVertices);
      for (uint32_t index : meshIndices) indices_.push_back(base + index);
    }
    vertices_.insert(vertices_.end(), run.vertices.begin(), run.vertices.end());
  }
  return true;
}

bool MeshBatch::FaceCamera(glm::vec4 eye) {
  // A merged list that changed must be picked through again even when the eye stayed put, hence
  // the stale flag set by End.
  if (!facingStale_ && eye == facingEye_) return false;
  facingStale_ = false;
  facingEye_ = eye;
  facing_.clear();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const glm::vec3 a = vertices_[indices_[i]].position, b = vertices_[indices_[i + 1]].position,
                    c = vertices_[indices_[i + 2]].position;
    // Meshes wind with cross(b - a, c - a) along their outward side. A margin keeps what faces
    // the eye edge on, where GL's own test (in window space, after rounding) might differ.
    const glm::vec3 outward = glm::cross(b - a, c - a), toEye = glm::vec3(eye) - a * eye.w;
    const float facing = glm::dot(outward, toEye);
    // Squaring both sides avoids square roots but loses the sign, so that is tested first. A
    // triangle is dropped only when the cosine between its outward side and the eye is below
    // -0.001; one without area gives 0 and is kept.
    if (facing < 0.0f && facing * facing > 1e-6f * glm::dot(outward, outward) * glm::dot(toEye, toEye)) continue;
    facing_.insert(facing_.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
  }
  return true;
}
