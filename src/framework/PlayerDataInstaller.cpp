/*
 * Loads the player's progress at start-up, shares it with the game systems through the Bootstrap's
 * injection list, and writes it back on the save event, on loss of focus and on quit. An
 * unreadable store stops the start, while a record that couldn't be set aside lets the game run
 * with its saves blocked.
 */
#include "framework/PlayerDataInstaller.h"

#include <fmt/format.h>

#include "framework/Bootstrap.h"
#include "framework/SaveExtension.h"
#include "framework/SaveStatus.h"

namespace Tarvel {

void PlayerDataInstaller::Process() {
  Bootstrap* bootstrap = Bootstrap::Instance();
  std::unique_ptr<PlayerData> loaded;
  try {
    loaded = Load();
  } catch (const PreferenceStoreError& e) {
    engine().System<SaveStatus>().StoreUnreadable(e.what());
    bootstrap->ReportSetupError(fmt::format(
        "PlayerDataInstaller on '{}': {}; the game does not start, so that nothing is written over the stored progress",
        gameObject().name, e.what()));
    return;
  }
  // The Bootstrap takes ownership; `data` only borrows the object.
  data = bootstrap->Keep(std::move(loaded));
  bootstrap->itemsToInject.push_back(data);
  bootstrap->EventSave.AddListener(*this, [this] { Save(); });
}

std::unique_ptr<PlayerData> PlayerDataInstaller::Load() {
  LoadOutcome outcome = LoadOutcome::Absent;
  auto record = SaveExtension::Load<PlayerData>(saveKey, std::make_unique<PlayerData>(), &outcome);
  if (outcome == LoadOutcome::Stuck)
    savesBlocked_ =
        fmt::format("the unreadable record under \"{}\" could not be kept aside, and a save would replace it", saveKey);
  return record;
}

void PlayerDataInstaller::Save() {
  // Still null after a failed load, so losing focus or quitting then writes nothing.
  if (!data) return;
  SaveStatus& status = engine().System<SaveStatus>();
  if (status.savesHeld()) return;
  if (!savesBlocked_.empty()) {
    status.Failed(savesBlocked_);
    return;
  }
  StoreResult result = SaveExtension::Save(*data, saveKey);
  // A skipped write counts as neither saved nor failed, so the status stays as it was.
  if (result.skipped) return;
  if (result.ok()) status.Saved();
  else status.Failed(result.error);
}

void PlayerDataInstaller::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void PlayerDataInstaller::OnApplicationQuit() { Save(); }

}  // namespace Tarvel
