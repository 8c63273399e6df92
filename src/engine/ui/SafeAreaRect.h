// SafeAreaRect: stretches its node over the screen's safe area (Screen::safeArea), the part
// clear of notches and rounded corners, so that everything anchored inside it stays visible and
// reachable on every phone. Put it on a full-screen node directly below the canvas.
#pragma once

#include "engine/Component.h"

class SafeAreaRect final : public Component {
 public:
  // Sets the anchors to the safe area of the current screen (at enable and every frame, as
  // the window may be resized or turned).
  void Apply();

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};
