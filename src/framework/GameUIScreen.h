// GameUIScreen: the lighter screen: a panel shown and hidden, with the same binding to states
// as UIScreen, but no element lists. It is not a UIScreen, so the UIManager does not manage it.
// Closing hides the panel at once, as UIScreen's does (the ease closed is only drawn).
#pragma once

#include <set>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/GameStateID.h"
#include "framework/IUIScreen.h"

namespace Tarvel {

class GameUIScreen : public Component, public IUIScreen {
 public:
  bool shouldOpenWithState = false;
  bool getScreenFromChild = true;
  Ref<GameObject> screen;
  std::vector<GameStateID> statesToOpenWith;
  std::set<GameStateID> statesMap;

  // Finds the panel and builds statesMap. A derived screen with its own Awake calls this first.
  void Awake() override;
  void Open() override;
  void Close() override;
  void TryOpenWithState(GameStateID id);

  void Fields(FieldVisitor& f) override;
};

}  // namespace Tarvel
