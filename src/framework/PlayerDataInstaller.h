// PlayerDataInstaller (order 2): loads the player record from the preference store, hands it
// to the Bootstrap for injection and saves it whenever the Bootstrap raises EventSave.
// A phone may kill a backgrounded game without warning, so the record is also saved when the
// application loses focus and when it quits (after a reset wiped the store, nothing is written).
// Each save's outcome goes to the SaveStatus. A store that cannot be read stops the start: the
// game must not begin afresh and then save over progress it failed to read.
#pragma once

#include <string>

#include "data/PlayerData.h"
#include "framework/Installer.h"

namespace Tarvel {

class PlayerDataInstaller : public Installer {
 public:
  static constexpr const char* saveKey = "saveKey";

  PlayerData* data = nullptr;  // the loaded record, owned by the Bootstrap

  int32_t Order() const override { return 2; }
  void Process() override;
  // The stored record, or a new one when there is none (or it cannot be read). Throws
  // PreferenceStoreError when the store itself cannot be read.
  std::unique_ptr<PlayerData> Load();
  void Save();

  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  // Set when an unreadable record could not be moved aside: a save would destroy it.
  std::string savesBlocked_;
};

}  // namespace Tarvel
