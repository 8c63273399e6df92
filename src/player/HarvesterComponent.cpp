// The strike cycle: show the tool while standing in reach, hit every available node at once,
// announce each hit, and cool down on a timer that belongs to this harvester.
#include "player/HarvesterComponent.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/graphics/Animator.h"
#include "player/ResourceComponent.h"
#include "player/SignalHarvest.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"

void HarvesterComponent::PreStart(Ref<TriggerListenerComponent> toucher, GameData& game, Ref<Animator> anim,
                                  bool isPlayer) {
  this->anim = anim;
  this->game = &game;
  this->isPlayer = isPlayer;
  signal = &Signals::Get<SignalHarvest>();
  ready = true;
  if (!toucher) {
    Log::Error("HarvesterComponent on '{}': no reach relay (toucher) was given; this character "
               "cannot reach any resource node",
               gameObject().name);
    return;
  }
  // The subscriptions belong to this harvester, so a destroyed worker's relay never calls it.
  toucher->TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  toucher->TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
}

void HarvesterComponent::Touched(Transform& target) {
  if (!game) return;
  ResourceComponent* node = game->dictTransRes.Find(&target);
  if (!node) return;
  if (std::find(reses.begin(), reses.end(), node) == reses.end()) reses.emplace_back(node);
}

void HarvesterComponent::UnTouched(Transform& target) {
  if (!game) return;
  ResourceComponent* node = game->dictTransRes.Find(&target);
  if (!node) return;
  auto at = std::find(reses.begin(), reses.end(), node);
  if (at != reses.end()) reses.erase(at);
}

void HarvesterComponent::Upd(bool move) {
  ToolActive(move);
  if (!move) Harvest();
}

void HarvesterComponent::ToolActive(bool move) {
  bool wanted = !move && !reses.empty();
  if (wanted == toolActive) return;
  toolActive = wanted;
  if (tool) tool->SetActive(wanted);
}

void HarvesterComponent::Harvest() {
  if (!ready || reses.empty()) return;
  ready = false;
  // From the last entry down, so that removing an unavailable node keeps the walk intact.
  for (size_t i = reses.size(); i-- > 0;) {
    ResourceComponent* node = reses[i].get();
    if (node && node->Available()) {
      int32_t count = node->Damage(damage);
      if (signal) signal->Dispatch(node, count);
    } else {
      reses.erase(reses.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The cool-down belongs to this harvester: it dies with a destroyed worker.
  My::Wait(*this, cd, [this] { ready = true; });
  if (isPlayer) GameData::Vibro("mining", HapticKind::LightImpact, 0.0f);
  if (!reses.empty() && anim) anim->SetTrigger("Cut");
  if (isPlayer && !reses.empty()) engine().System<Audio>().Play(SoundEffect::Strike);
}

void HarvesterComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("tool", tool);
  f("reses", reses);
  f("cd", cd);
  f("damage", damage);
  f("ready", ready);
  f("anim", anim);
  f("toolActive", toolActive);
  f("isPlayer", isPlayer);
}
