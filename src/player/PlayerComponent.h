// PlayerComponent: the character's own parts wired together. Level finalisation hands it the
// world and the player record once (PreStart); PlayerControl forwards the frame to it (Upd),
// and it passes that on to footsteps, freezing, harvesting and cleaning.
#pragma once

#include "engine/Component.h"
#include "player/CleaningTool.h"

class Animator;
class CharacterController;
class GameData;
class PlayerData;
class TriggerListenerComponent;
class HarvesterComponent;
class PlayerClothComponent;
class FootStepsComponent;
class CharFreezingComponent;

class PlayerComponent : public Component {
 public:
  Ref<CharacterController> Char;              // moves the character and reports grounding
  Ref<Animator> Anim;
  Ref<TriggerListenerComponent> toucher;      // the reach relay (harvesting, cleaning, paying)
  Ref<CharFreezingComponent> freezing;       // warmth, on the body relay `trigger`
  Ref<HarvesterComponent> harvester;
  Ref<TriggerListenerComponent> trigger;      // the body relay (warm zones, beds, furnishings)
  Ref<CleaningTool> cleaner;                 // trash cleaning, on the reach relay
  Ref<PlayerClothComponent> cloth;
  Ref<FootStepsComponent> footSteps;

  // Once, from level finalisation, right after it stored this component in GameData.Player.
  void PreStart(GameData* game, PlayerData* player);
  // Each frame, from PlayerControl; `move` is true while the stick gives a direction.
  void Upd(bool move);
  // Whether the character is frozen now (it walks slower).
  bool Freezed() const;

  void Fields(FieldVisitor& f) override;
};
