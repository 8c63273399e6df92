// InventorySystem: the bag. Items the player touches go into it while the load is below the
// capacity, each with a "+1" floating text and a save; a full bag refuses them and shows its
// cue for 2 s and shakes the load counter red. It also drives the bag's counters every frame, and
// flies the icon of each item that reaches the player on to its counter (FlyToCounter).
#pragma once

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FloatingTextComponent;
class Image;
class InventoryScreen;
class FinalizeLoading;

class InventorySystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData.Player
  Ref<FloatingTextComponent> floatinTextPrefab;  // the "+1" text's template
  Ref<Transform> parent;                         // UI parent of the floating texts
  Ref<InventoryScreen> screen;                   // found at OnInit
  Ref<Image> flyIconPrefab;                      // the icon flying to a counter (HUD)
  Ref<Transform> flyParent;                      // UI parent of the flying icons, above the HUD
  float bagFullTimer = 0;                        // time left for the full-bag cue
  bool bagFullShow = false;

  void OnInit() override;
  void OnUpdate() override;
  // Contact handler of the player's reach relay.
  void Touched(Transform& target);
  // `amount` of `type`, already counted in PlayerData and held back by the screen (Arriving),
  // flies as one icon from the world point `from` to its counter, which takes it in on landing.
  // Without a screen, camera or icon template it lands at once.
  void FlyToCounter(ResourceType type, glm::vec3 from, float amount);
  // `amount` of money, already in PlayerData, flies as a few coins from the HUD point `from`
  // (pixels) to the money counter, which counts up coin by coin.
  void ThrowCoins(float amount, glm::vec3 from);

  static constexpr float kCounterFlightTime = 0.45f;  // seconds from the player to the counter
  static constexpr int kMostCoins = 8;               // coins thrown for one sale at most

  void Fields(FieldVisitor& f) override;

 private:
  void ShowBagFull(bool show);
  // The flight of one icon from a HUD point (pixels), landing `amount` after `delay` seconds.
  void FlyIcon(ResourceType type, glm::vec3 from, float amount, float delay);
};
