// UiGroup: group names and layers of UI subtrees.
#include "engine/ui/UiGroup.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"

// Resolves a node's name and layer in one climb towards the root, skipping disabled groups; the
// two may come from different ancestors.
const char* UiLayerName(UiLayer layer) {
  switch (layer) {
    case UiLayer::WorldLabel: return "world-label";
    case UiLayer::Hint: return "hint";
    case UiLayer::Panel: return "panel";
    case UiLayer::Overlay: return "overlay";
    case UiLayer::Inherit:
    case UiLayer::Hud: break;
  }
  return "hud";
}

std::string UiGroup::Name() const { return group.empty() ? gameObject().name : group; }

UiGroup::Membership UiGroup::Of(const Transform& node) {
  Membership m;
  bool named = false;
  for (const Transform* t = &node; t; t = t->parent()) {
    auto* g = t->gameObject().GetComponent<UiGroup>();
    if (!g || !g->enabled()) continue;
    // Read from the node itself only, so what sits below a backdrop is not one.
    if (t == &node) m.backdrop = g->backdrop;
    if (!named) {
      m.group = g->Name();
      named = true;
    }
    // A group left at Inherit gives its name but lets the climb go on: under a Panel group, its
    // nodes keep its name and get layer Panel. Returning here loses no name, as this group or a
    // nearer one has set it.
    if (g->layer != UiLayer::Inherit) {
      m.layer = g->layer;
      return m;
    }
  }
  return m;
}

void UiGroup::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("group", group);
  f("layer", layer);
  f("backdrop", backdrop);
  f("container", container);
}
