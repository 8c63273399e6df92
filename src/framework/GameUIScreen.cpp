// The light screen: a panel shown and hidden, bound to states.
#include "framework/GameUIScreen.h"

#include "engine/Log.h"
#include "engine/Reflection.h"

namespace Tarvel {

void GameUIScreen::Awake() {
  if (getScreenFromChild) {
    // A child replaces any panel set in the content; without one, `screen` keeps its value, and a
    // null panel turns Open and Close into no-ops.
    if (transform().childCount() > 0) {
      screen = &transform().GetChild(0)->gameObject();
    } else {
      Log::Error(
          "GameUIScreen on '{}' takes its panel from its first child, but it has no child; add "
          "the panel below it or set 'screen' and turn off getScreenFromChild",
          gameObject().name);
    }
  }
  // Copied once, so later changes to statesToOpenWith don't reach TryOpenWithState until Awake
  // runs again.
  statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

void GameUIScreen::Open() {
  if (screen) screen->SetActive(true);
}

void GameUIScreen::Close() {
  if (screen) screen->SetActive(false);
}

// It only opens: a state outside the set leaves a shown panel as it is.
void GameUIScreen::TryOpenWithState(GameStateID id) {
  if (shouldOpenWithState && statesMap.count(id)) Open();
}

void GameUIScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("shouldOpenWithState", shouldOpenWithState);
  f("getScreenFromChild", getScreenFromChild);
  f("screen", screen);
  f("statesToOpenWith", statesToOpenWith);
}

}  // namespace Tarvel
