// OvenSystem: the oven's baking and its two transfers. While the player stands in the oven's
// zone, carried wheat flies in one unit every flyResTime seconds; once none is left, loaves
// fly from the tray into the bag at the same pace while it has room. The oven bakes one loaf
// per workTime seconds from the wheat that has landed, whether or not the player stays.
#pragma once

#include <cstdint>

#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FinalizeLoading;
class OvenComponent;

class OvenSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData's templates and the player

  // Far more loaves than play leaves on the tray; a saved count above it (a damaged record) is
  // still paid out in full, only not all of it is shown.
  static constexpr int32_t kMaxLoavesShown = 400;

  float flyResTime = 0.1f;  // seconds between two transfers (wheat in or bread out)
  float workTime = 1.0f;    // seconds to bake one loaf
  int32_t wheatCount = 0;   // wheat landed in the oven, waiting to be baked; not saved
  Ref<OvenComponent> oven;
  float flyResTimer = 0.0f;
  bool touched = false;     // the player stands in the oven's zone
  float workTimer = 0.0f;   // the oven works while this is above 0
  float startemission = 0.0f;  // the smoke's authored emission rate

  void OnInit() override;
  void OnUpdate() override;
  // Contact handlers of the player's reach relay.
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  // A delivered wheat has landed.
  void AddWheat();

  void Fields(FieldVisitor& f) override;

 private:
  void SendWheat();
  void GiveBread();
  void Bake();
  void RebuildTray();
};
