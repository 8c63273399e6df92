// Transform: an object's place in the hierarchy (parent, ordered children) and in space.
// Coordinates follow the usual game-engine convention: +Y up, +Z forward, +X right
// (left-handed); rotations are quaternions, Euler angles are degrees applied Z, X, then Y.
// The world matrix is cached and recomputed only after a change above or at this node.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

class Transform final : public Component {
 public:
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat r);
  void SetLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat r);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;
  void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }
  // Turns +Z toward the target; `up` keeps the roll.
  void LookAt(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));

  // Hierarchy. Reparenting keeps the world placement unless worldPositionStays is false.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;  // true for the node itself too
  // A descendant by "/"-separated names relative to this node; null if there is none.
  Transform* Find(std::string_view path) const;

  // Changes (grows) on every change of this node's world placement, for caches such as physics.
  uint64_t worldVersion() const;

  void Fields(FieldVisitor& f) override;

 private:
  friend class Engine;
  void MarkDirty();
  void SetDirty();
  void DetachFromParent();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

// Quaternion from Euler angles in degrees, applied Z, then X, then Y.
glm::quat EulerDegrees(glm::vec3 degrees);
glm::quat EulerDegrees(float x, float y, float z);
glm::vec3 ToEulerDegrees(glm::quat q);
