// CleaningTool: the character's part that cleans what lies in its reach (the house's trash
// cleaner, buildings/CleanerComponent). The character starts it once with its reach relay and
// passes it each frame; the personal upgrades set its pace like the harvester's.
#pragma once

#include "engine/Component.h"

class Animator;
class GameData;
class PlayerData;
class TriggerListenerComponent;

class CleaningTool : public Component {
 public:
  float cd = 1.0f;  // seconds between strikes

  // Once, from the character's set-up, with the reach relay.
  virtual void PreStart(TriggerListenerComponent& toucher, GameData& gameData, PlayerData& playerData,
                        Animator* animator) = 0;
  // Each frame; `move` while the stick gives a direction (no strikes then).
  virtual void Upd(bool move) = 0;
};
