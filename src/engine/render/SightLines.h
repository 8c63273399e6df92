// SightLines: keeps the models marked with a sight height (the character) in view. The lines
// from the camera to a few points up such a model are gathered each frame; a part of another
// model whose bounding box crosses one of them, nearer the camera than the model kept in sight,
// covers it and fades to `kCoveringAlpha` over a short time, and back once it no longer does.
// A box test per part, and only for models whose bounds cross a line at all: cheap.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class Model;

class SightLines {
 public:
  static constexpr float kCoveringAlpha = 0.3f;
  static constexpr float kFadeSeconds = 0.2f;  // from opaque to faded, and back

  // The lines of this frame, from `camera` to those of `models` (the frame's visible ones) kept
  // in sight; steps the fades by `dt`.
  void Gather(const std::vector<Model*>& models, glm::vec3 camera, float dt);
  bool empty() const { return lines_.empty(); }

  // Whether the world-space box from `lo` to `hi` crosses a line.
  bool Crosses(glm::vec3 lo, glm::vec3 hi) const;
  // Whether a box of centre `centre` and half size `half` in its own space, placed by `world`,
  // crosses a line.
  bool Covers(const glm::mat4& world, glm::vec3 centre, glm::vec3 half) const;
  // Whether `model` is one kept in sight or part of one (the character's coat).
  static bool KeptInSight(const Model& model);

  // Whether a part of `model` is faded or fading back: its parts must be asked for their fade
  // even where the model's bounds no longer cross a line.
  bool Fading(const Model& model) const;
  // The alpha factor of part `piece` of `model` this frame, `covering` or not (1 once it has
  // faded back, or when it never covered anything).
  float Fade(const Model& model, size_t piece, bool covering);

 private:
  struct Line {
    glm::vec3 from, to;
  };
  struct Key {
    const Model* model;
    size_t piece;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<const void*>()(k.model) ^ (k.piece * 0x9E3779B97F4A7C15ull); }
  };
  struct PartFade {
    float alpha = 1.0f;
    unsigned long long frame = 0;  // last frame it was asked for
  };
  void Forget(std::unordered_map<Key, PartFade, KeyHash>::iterator it);

  std::vector<Line> lines_;
  std::unordered_map<Key, PartFade, KeyHash> fades_;
  std::unordered_map<const Model*, int> fadingParts_;  // how many entries of fades_ each model has
  unsigned long long frame_ = 0;
  float step_ = 0.0f;  // alpha change this frame
};
