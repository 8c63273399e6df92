// CanvasGroup: fades, locks or lets the pointer through a whole UI subtree at once. Its alpha
// multiplies into every graphic below; `interactable` false locks every button below;
// `blocksRaycasts` false lets the UI hit test pass through the subtree.
#pragma once

#include "engine/Component.h"

class Transform;

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one do not apply below it.
  bool ignoreParentGroups = false;

  // The combined alpha and interactable flag of the enabled groups at and above a node.
  static float AlphaAt(const Transform& node);
  static bool InteractableAt(const Transform& node);

  void Fields(FieldVisitor& f) override;
};
