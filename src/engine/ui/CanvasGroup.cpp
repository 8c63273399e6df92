// CanvasGroup: combining the groups above a node.
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"

namespace {
// Both queries walk from the node itself up through its parents, folding in each enabled group
// from a neutral start of 1 or true, so a node without groups stays opaque and interactable.
template <class Fn>
void ForEachGroupAbove(const Transform& node, Fn&& fn) {
  for (const Transform* t = &node; t; t = t->parent()) {
    auto* group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    fn(*group);
    // Tested after fn, so the stopping group itself still counts; a disabled group is skipped
    // earlier and cannot stop the walk.
    if (group->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const Transform& node) {
  float a = 1.0f;
  ForEachGroupAbove(node, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const Transform& node) {
  bool on = true;
  ForEachGroupAbove(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

void CanvasGroup::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("alpha", alpha);
  f("interactable", interactable);
  f("blocksRaycasts", blocksRaycasts);
  f("ignoreParentGroups", ignoreParentGroups);
}
