// UIScreen: shows and hides one panel (a scene object, by default the first child of the
// screen's own object) and can open by itself when the game enters one of its states. Opening
// hides a list of other elements; closing shows another list. Screens of derived classes are
// registered by class with the UIManager and injected into the systems that hold a field of
// their class (GameSystemWithScreen<T>).
// NOTE: Close hides the panel at once for the whole game; a panel that fits itself to the safe
// area (FitInSafeArea) is then only drawn easing closed for a moment.
#pragma once

#include <set>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/GameStateID.h"
#include "framework/IUIScreen.h"

namespace Tarvel {

class UIScreen : public Component, public IUIScreen {
 public:
  bool shouldOpenWithState = false;
  bool getScreenFromChild = true;
  Ref<GameObject> screen;  // the panel
  std::vector<GameStateID> statesToOpenWith;
  bool hideElementsOnOpen = false;  // display switches for the lists below; nothing reads them
  bool showElementsOnHide = false;
  std::vector<Ref<GameObject>> elementsToHideOnOpen;
  std::vector<Ref<GameObject>> elementsToShowOnHide;
  std::set<GameStateID> statesMap;  // built from statesToOpenWith when loaded

  // Finds the panel and builds statesMap. A derived screen with its own Awake calls this first.
  void Awake() override;

  // A panel that shows or hides at the player's doing sounds; OpenQuietly and CloseQuietly are
  // for the game's own state changes (a screen bound to a state, every screen closed at once).
  void Open() override;
  void Close() override;
  void OpenQuietly();
  void CloseQuietly();
  // Called once by the UIManager at start-up; a derived screen subscribes to what it needs.
  virtual void Subscribe() {}
  void TryOpenWithState(GameStateID id);

  void Fields(FieldVisitor& f) override;

 private:
  bool quiet_ = false;  // the change is the game's: no sound
};

}  // namespace Tarvel
