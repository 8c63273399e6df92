// Showing and hiding a screen's panel and its element lists.
#include "framework/UIScreen.h"

#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/PanelSound.h"

namespace Tarvel {

void UIScreen::Awake() {
  if (getScreenFromChild) {
    if (transform().childCount() > 0) {
      // Replaces a panel set in 'screen'. With no child, 'screen' stays as it was, and Open and
      // Close skip the panel if it is null.
      screen = &transform().GetChild(0)->gameObject();
    } else {
      Log::Error(
          "UIScreen on '{}' takes its panel from its first child, but it has no child; add the "
          "panel below it or set 'screen' and turn off getScreenFromChild",
          gameObject().name);
    }
  }
  // Copied once, so later changes to statesToOpenWith have no effect; a state listed twice counts
  // once.
  statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

void UIScreen::Open() {
  // Close does not bring these back by itself: it shows only what elementsToShowOnHide lists.
  for (const Ref<GameObject>& element : elementsToHideOnOpen)
    if (element) element->SetActive(false);
  if (screen && !quiet_) PanelSound(*screen, true);
  if (screen) screen->SetActive(true);
}

void UIScreen::Close() {
  for (const Ref<GameObject>& element : elementsToShowOnHide)
    if (element) element->SetActive(true);
  if (screen && !quiet_) PanelSound(*screen, false);
  if (screen) screen->SetActive(false);
}

void UIScreen::OpenQuietly() {
  // Open reads this flag to skip the panel sound. It is cleared afterwards, so the next plain Open
  // or Close is heard again.
  quiet_ = true;
  Open();
  quiet_ = false;
}

void UIScreen::CloseQuietly() {
  quiet_ = true;
  Close();
  quiet_ = false;
}

void UIScreen::TryOpenWithState(GameStateID id) {
  // A screen not bound to the state is left as it is, not closed.
  if (shouldOpenWithState && statesMap.count(id)) OpenQuietly();
}

void UIScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("shouldOpenWithState", shouldOpenWithState);
  f("getScreenFromChild", getScreenFromChild);
  f("screen", screen);
  f("statesToOpenWith", statesToOpenWith);
  f("hideElementsOnOpen", hideElementsOnOpen);
  f("showElementsOnHide", showElementsOnHide);
  f("elementsToHideOnOpen", elementsToHideOnOpen);
  f("elementsToShowOnHide", elementsToShowOnHide);
}

}  // namespace Tarvel
