// CampfireComponent: showing the saved level, the level-up animation and the warming.
#include "buildings/CampfireComponent.h"

#include <algorithm>

#include "buildings/LevelUpFeedback.h"
#include "buildings/PosChecker.h"
#include "data/CampFireConfig.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "buildings/TraderComponent.h"
#include "buildings/UpgradesComponent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/tween/Shortcuts.h"
#include "framework/PlumeauHelper.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"
#include "world/SignalShowObject.h"

namespace {
// Turns a campfire's level into a growing warm volume with a ring that shows the growth. PreStart
// replays the saved level from radius 0, and Upgrade raises the level, runs the ring out to the
// old edge and then lets DoRadius grow ring and volume together. The tweens change only `radius`;
// SetRadius passes it on to the collider and the position checker. What the volume touches arrives
// in SetResourceHot, which warms it at once or leaves it for UpgradeActions.
constexpr float kGrowTime = 2.0f;       // the ring and the warmth, at load and at a level-up
constexpr float kActionsDelay = 2.0f;   // the buildings reached turn warm when the growth ends
constexpr float kGuardTime = 3.0f;      // landings after a level-up do not raise it again
constexpr float kRestoreTime = 5.0f;    // what is reached this early in a scene is warmed at once
}  // namespace

float CampfireComponent::LevelRadius() const {
  if (!config || data->level < 1) return 0.0f;
  // Level 1 reads row 0 and level 4 reads row 3; a higher saved level is held at row 3.
  const size_t row = static_cast<size_t>(std::min(data->level, kTopLevel)) - 1;
  return row < config->levels.size() ? config->levels[row].radius : 0.0f;
}

const CampFireLevel* CampfireComponent::NextPrice() const {
  if (!config || data->level < 0 || data->level >= kTopLevel) return nullptr;
  // The row index equals the current level, so a fire at level 2 reads row 2, which holds both the
  // price of level 3 and, through LevelRadius, its radius. Negative levels were turned away above,
  // before the cast.
  const size_t row = static_cast<size_t>(data->level);
  return row < config->levels.size() ? &config->levels[row] : nullptr;
}

bool CampfireComponent::PrerequisiteMet(const PlayerData& player) const {
  if (!config || config->campfireReq < 0) return true;
  // campfireReq 0 or a position past the saved list is a content error (reported at load):
  // such a campfire stays closed.
  const size_t position = static_cast<size_t>(config->campfireReq) - 1;
  // A requirement of 2 looks at entry 1. For 0 the subtraction wraps around to the largest size_t,
  // which the tests here reject before any indexing.
  if (config->campfireReq == 0 || position >= player.campFires.size() || !player.campFires[position]) return false;
  return player.campFires[position]->level >= config->campfireReqLevel;
}

void CampfireComponent::SetCylinderScale(float shown, float height) {
  if (cylinder) cylinder->SetLocalScale({shown * 0.5f, height, shown * 0.5f});
}

void CampfireComponent::PreStart(GameData& gameData) {
  game = &gameData;
  // Starting from 0 makes the volume sweep outwards, so its contacts come in as it grows.
  radius = 0.0f;
  ExpectSet(*this, collider);
  if (data->level <= 0) {
    if (collider) {
      collider->SetEnabled(false);
      collider->transform().SetLocalScale(glm::vec3(0.0f));
    }
    if (smoke) smoke->SetActive(false);
    SetCylinderScale(0.0f, 0.0f);
  } else {
    if (collider) collider->SetEnabled(true);
    const float target = LevelRadius();
    // The setter only stores the value; SetRadius on each update carries it to the collider, and
    // once more at the end for the exact target.
    DOTo<float>(*this, [this] { return radius; }, [this](float r) { radius = r; }, target, kGrowTime)
        .OnUpdate([this] { SetRadius(); })
        .OnComplete([this] { SetRadius(); });
    if (smoke) smoke->SetActive(true);
    if (cylinder) {
      SetCylinderScale(0.0f, 1.0f);
      DOScale(*cylinder, glm::vec3(target * 0.5f, 1.0f, target * 0.5f), kGrowTime).OnComplete([this] { HideCylinder(); });
    }
    if (fireEffect) fireEffect->Play();
  }
  // Attached for unlit fires too, because a later Upgrade enables the collider without adding a
  // listener.
  if (collider) collider->TriggerEnterEvent.AddListener(*this, [this](Transform& target) { SetResourceHot(target); });
}

void CampfireComponent::Upgrade(ParticleEffect* upgradeEffect) {
  if (upgrading) return;
  // Tested before anything changes, so a refused level-up leaves the level and the payments as
  // they were.
  if (!config || !NextPrice()) {
    Log::Error("CampfireComponent on '{}': level {} has no next row in its config's 'levels' (4 rows are needed); "
               "it stays at this level",
               gameObject().name, data->level);
    return;
  }
  upgrading = true;
  // Taken before the level changes. It is the radius shown now, which may be less than the old
  // level's full radius if a growth is still running.
  const float r0 = radius;
  data->level += 1;
  const float r1 = LevelRadius();
  PlumeauHelper::Instance().CustomEvent("upgrade_fire", Pair("number", data->number), Pair("level", data->level));
  // Payments start again from 0; an overpaid amount is not carried over to the next level.
  data->money = 0;
  data->wood = 0;
  data->stone = 0;
  if (fireEffect) fireEffect->Play();
  engine().System<Audio>().Play(SoundEffect::LevelUp);
  if (game) game->RequestSave();
  My::Wait(*this, kActionsDelay, [this] { UpgradeActions(); });
  My::Wait(*this, kGuardTime, [this] { upgrading = false; });
  // A new radius of 10 gives 2, and from 12.5 on the value stays at 2.5.
  Signals::Get<SignalShowObject>().Dispatch(&transform(), std::min(2.5f, r1 / 5.0f));
  if (smoke) smoke->SetActive(true);
  if (collider) collider->SetEnabled(true);

  // Splits kGrowTime between the two stages in proportion to the radii. From 4 to 10 the share is
  // 0.4: the ring takes 0.8 s to reach the old edge and DoRadius uses the other 1.2 s. A new
  // radius of 0 gives 1, which avoids dividing by zero.
  const float coeff = r1 > 0.0f ? std::clamp(r0 / r1, 0.0f, 1.0f) : 1.0f;
  if (cylinder) {
    SetCylinderScale(0.0f, 1.0f);
    // Stops a ring animation that is still running, such as the growth at load, so that it does
    // not work against the new one.
    DOKill(*cylinder);
    DOScale(*cylinder, glm::vec3(r0 * 0.5f, 1.0f, r0 * 0.5f), coeff * kGrowTime).OnComplete([this, coeff] {
      DoRadius(coeff);
    });
  } else {
    // Without a ring there is no first stage, so the volume starts growing at once.
    DoRadius(coeff);
  }
  PlayLevelUpFeedback(game.get(), upgradeEffect, transform().position(), r1);
}

void CampfireComponent::DoRadius(float coeff) {
  const float r1 = LevelRadius();
  const float d = (1.0f - coeff) * kGrowTime;
  if (cylinder) DOScale(*cylinder, glm::vec3(r1 * 0.5f, 1.0f, r1 * 0.5f), d);
  DOTo<float>(*this, [this] { return radius; }, [this](float r) { radius = r; }, r1, d)
      .OnUpdate([this] { SetRadius(); })
      .OnComplete([this] { HideCylinder(); });
}

void CampfireComponent::HideCylinder() {
  SetRadius();
  // Only the height is flattened, which is why Upgrade sets it back to 1 before the ring runs
  // again.
  if (cylinder) DOScaleY(*cylinder, 0.0f, 1.0f);
}

void CampfireComponent::SetRadius() {
  if (collider) collider->transform().SetLocalScale(glm::vec3(radius));
  // The checker gets half the value the collider is scaled by, the same half used for the ring: a
  // radius of 10 gives 5.
  if (posChecker && config) posChecker->Set(radius * 0.5f, config->number);
}

void CampfireComponent::UpgradeActions() {
  upgrade.Invoke();
  // Neither reference is cleared here, so later level-ups call SetHot on them again.
  if (traderHouse) traderHouse->SetHot();
  if (upgradeHouse) upgradeHouse->SetHot();
}

void CampfireComponent::SetResourceHot(Transform& target) {
  if (!game) return;
  if (ResourceComponent* node = game->dictTransRes.Find(&target)) node->SetHot();
  if (OutsideEnviromentComponent* env = game->dictTransOutsideEnv.Find(&target)) env->SetHot();
  // Counted from the scene's load, so that a restart in play restores the radii like a fresh start.
  const bool restoring = engine().time().timeSinceLevelLoad() <= kRestoreTime;
  // The growth at load is not followed by UpgradeActions, so a trader or stand reached then is
  // warmed directly. Later contacts are only remembered and wait for the delayed call.
  if (TraderComponent* trader = game->dictTransTrader.Find(&target)) {
    if (restoring) trader->SetHot();
    else traderHouse = trader;
  }
  if (UpgradesComponent* stand = game->dictTransUpgrader.Find(&target)) {
    if (restoring) stand->SetHot();
    else upgradeHouse = stand;
  }
}

void CampfireComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("cylinder", cylinder);
  f.Required("collider", collider, "the fire warms nothing");
  f.Required("config", config, "the campfire is left out");
  f("data", data);
  f("posChecker", posChecker);
  f("radius", radius);
  f("smoke", smoke);
  f("upgradeHouse", upgradeHouse);
  f("traderHouse", traderHouse);
  f("fireEffect", fireEffect);
  f("upgrading", upgrading);
}
