// StandSystem: what the systems of the warmed stands share (TraderSystem, UpgradesSystem). It lists
// the level's stands in GameData, opens the stand's screen while the player stands at an open one
// and closes it when the player leaves, and points the screen's side arrow at the first stand.
// Members are defined here, for the two stands only: each system's .cpp sees its own classes.
#pragma once

#include <vector>

#include "data/GameData.h"
#include "data/TransformMap.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"
#include "ui/SideArrowScreen.h"
#include "world/CameraPointComponent.h"

template <class Stand, class Screen>
class StandSystem : public Tarvel::GameSystem {
 public:
  Ref<Screen> screen;  // found at OnInit

  // How the log names what is missing, e.g. {"TraderComponent", "GameData.dictTransTrader",
  // "the player cannot trade there", "trader", "the trader's side arrow"}.
  struct Names {
    const char* stand;
    const char* map;
    const char* unusable;
    const char* one;
    const char* arrow;
  };

  // The contact handlers of every stand's relay; `at` is the relay's own transform.
  void Touched(Transform& target, Transform& at) {
    if (!IsPlayer(target) || !screen) return;
    Stand* stand = Map().Find(&at);
    if (stand && stand->hot) screen->Show();
  }
  void UnTouched(Transform& target) {
    if (IsPlayer(target) && screen) screen->Hide();
  }

  void Fields(FieldVisitor& f) override {
    GameSystem::Fields(f);
    f("screen", screen);
  }

 protected:
  // Lists the scene's stands in GameData and listens to their relays.
  void BindStands(const Names& names) {
    std::vector<Ref<Stand>>& list = List();
    TransformMap<Stand>& map = Map();
    list.clear();
    for (Stand* stand : engine().scene().template FindObjectsOfType<Stand>(true)) {
      list.push_back(stand);
      if (!map.Add(stand->transform(), *stand))
        Log::Error("{} on '{}' is listed twice in {}", names.stand, stand->gameObject().name, names.map);
      if (!Expect(stand->toucher != nullptr, *stand, fmt::format("toucher (its contact relay) is not set; {}", names.unusable)))
        continue;
      stand->toucher->TriggerEnterEvent2.AddListener(*this, [this](Transform& target, Transform& at) { Touched(target, at); });
      stand->toucher->TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
    }
    if (list.empty()) Log::Error("{} on '{}': the level has no {}", SystemName(), gameObject().name, names.one);
  }

  // Points the screen's side arrow at the first stand.
  void BindSideArrow(const Names& names) {
    if (!screen || !screen->sideArrow) return;
    const std::vector<Ref<Stand>>& list = List();
    Camera* camera = game->cam ? game->cam->camera.get() : nullptr;
    Transform* centre = game->Player ? &game->Player->transform() : nullptr;
    Transform* first = list.empty() ? nullptr : &list.front()->transform();
    if (!camera || !centre)
      Log::Error("{} on '{}': the game camera or the player is missing; {} stays hidden", SystemName(),
                 gameObject().name, names.arrow);
    screen->sideArrow->PreStart(camera, centre, first);
  }

  virtual const char* SystemName() const = 0;
  // GameData's list and map of these stands.
  virtual std::vector<Ref<Stand>>& List() const = 0;
  virtual TransformMap<Stand>& Map() const = 0;

 private:
  bool IsPlayer(const Transform& target) const { return game->Player && &game->Player->transform() == &target; }
};
