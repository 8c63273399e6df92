// Measuring the absence on the network clock, keeping the credit and collecting it.
#include "meta/AwayCreditSystem.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordLimits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "framework/Bootstrap.h"
#include "meta/AwayCredit.h"
#include "meta/AwayCreditScreen.h"
#include "meta/WorldTimeAPI.h"
#include "player/StorageSystem.h"

namespace {
// Carries the credit from the measured absence through the player's record into the storage pile.
// OnUpdate waits for the network time and calls Settle once; Settle stores the credit in the
// record, ShowPending shows it, and Collect moves it into the pile. Because the credit lives in
// the record, one left uncollected is shown again by OnInit at the next start. StorageRoom limits
// both the earning and the collecting.
size_t StorageRoom(const PlayerData& player) {
  return player.storage.size() >= kMaxStoragePile ? 0 : kMaxStoragePile - player.storage.size();
}
}  // namespace

void AwayCreditSystem::OnInit() {
  const AwayCreditConfig& away = config->awayCredit;
  // The negated comparison also reports a NaN, which `value < 0` would let through.
  for (auto [field, value] : {std::pair{"maxHours", away.maxHours}, std::pair{"woodPerWorkerHour", away.woodPerWorkerHour},
                              std::pair{"stonePerWorkerHour", away.stonePerWorkerHour}})
    if (!(value >= 0))
      Log::Error("GameConfig: 'awayCredit.{}' is {}; expected 0 or more; it counts as 0", field, value);
  if (!screen) screen = engine().scene().FindObjectOfType<AwayCreditScreen>(true);
  if (!screen) {
    Log::Error("AwayCreditSystem on '{}': the scene has no AwayCreditScreen; a credit waits in the record unshown",
               gameObject().name);
    // Without a screen the updates go on, so the absence is still measured and kept.
    return;
  }
  if (screen->collect) screen->collect->onClick.AddListener(*this, [this] { Collect(); });
  screen->Hide();
  ShowPending();
}

void AwayCreditSystem::OnUpdate() {
  WorldTimeAPI* clock = WorldTimeAPI::Instance();
  if (!clock || !clock->isTimeLoaded()) {
    // The time the game runs now is no absence: counted, to be taken off once a time arrives.
    player->awayPlayed = std::min(player->awayPlayed + engine().time().unscaledDeltaTime(), 1e9f);
    return;
  }
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(clock->GetCurrentDateTime().time_since_epoch()).count();
  // Settle needs the old mark, so it must run before the lines below overwrite it with the
  // present.
  if (!settled_) {
    settled_ = true;
    Settle(now);
  }
  player->awayMark = now;
  player->awayPlayed = 0;
}

void AwayCreditSystem::Settle(int64_t now) {
  // A credit not yet collected stays as it is: the absence behind it has been counted.
  if (player->awayCredit.empty()) {
    int32_t fed = 0;
    for (const auto& worker : player->workers)
      if (worker && worker->food > 0) ++fed;
    // The seconds played without a network time go in as well, so they are not paid as absence.
    const AwayCreditResult credit = ComputeAwayCredit(
        config->awayCredit, {player->awayMark, player->awayPlayed, now, fed, StorageRoom(*player)});
    if (!credit.empty()) {
      player->awayCredit = credit.gathered;
      // Kept with the credit, so that the text shown after a restart names the workers who earned
      // it, not those fed by then.
      player->awayWorkers = fed;
      Log::Info("AwayCreditSystem: {} workers away for {:.0f} s", fed, credit.seconds);
    }
  }
  // The credit and the mark moved past its absence are saved together.
  player->awayMark = now;
  // The mark moves even when nothing was earned: an absence that met a full pile is used up, not
  // saved for later.
  player->awayPlayed = 0;
  RequestSave();
  ShowPending();
}

void AwayCreditSystem::ShowPending() {
  if (screen && !player->awayCredit.empty()) screen->Show(AwayCreditText(player->awayWorkers, player->awayCredit));
}

void AwayCreditSystem::Collect() {
  if (player->awayCredit.empty()) return;
  // The old size is the index of the first unit added below.
  const size_t from = player->storage.size();
  size_t room = StorageRoom(*player);
  for (const auto& [type, amount] : player->awayCredit) {
    // The room is measured anew, as the pile may have grown since Settle: 42 units with room for
    // 30 put in 30. Negative amounts become 0 before the cast to an unsigned type.
    const size_t units = std::min(static_cast<size_t>(std::max(amount, 0.0f)), room);
    player->storage.insert(player->storage.end(), units, type);
    room -= units;
  }
  // Units that found no room are dropped here with the rest.
  player->awayCredit.clear();
  player->awayWorkers = 0;
  // The record already holds the units, so a missing system only skips showing them.
  if (auto* bootstrap = Tarvel::Bootstrap::Instance())
    if (auto* storage = bootstrap->GetSystem<StorageSystem>()) storage->ShowSaved(from);
  RequestSave();
  if (screen) screen->Hide();
}

void AwayCreditSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
}
