// UiGroup: names the part of the screen a UI subtree belongs to (a HUD part, a world label, a
// panel) and, where given, the layer it draws in. Every element below takes the name of the
// nearest group above it and the layer of the nearest group above it that sets one, so a
// button's badge belongs to its button's group. Tools and layout checks read these (--ui-dump);
// the drawing itself follows the hierarchy.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/EnumNames.h"

enum class UiLayer { Inherit, WorldLabel, Hud, Hint, Panel, Overlay };
ENUM_NAMES(UiLayer, Inherit, WorldLabel, Hud, Hint, Panel, Overlay)

// The layer's name in the UI dump: "world-label", "hud", "hint", "panel", "overlay".
const char* UiLayerName(UiLayer layer);

class Transform;

class UiGroup final : public Component {
 public:
  std::string group;  // empty: the object's name
  UiLayer layer = UiLayer::Inherit;
  // This node's own graphic is the dimmed backdrop behind a panel: it covers the whole screen
  // on purpose, so it is kept out of the checks that the panel fits the safe area.
  bool backdrop = false;
  // A world-label node whose children are separate labels, each placed on its own (see
  // WorldLabelPlacement); otherwise a world-label node is one label or pointer.
  bool container = false;

  std::string Name() const;

  // The group and layer of a node from the groups at and above it (layer Hud and an empty
  // name where none is given).
  struct Membership {
    std::string group;
    UiLayer layer = UiLayer::Hud;
    bool backdrop = false;
  };
  static Membership Of(const Transform& node);

  void Fields(FieldVisitor& f) override;
};
