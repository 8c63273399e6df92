#include "framework/PlayerDataInstaller.h"

#include "framework/Bootstrap.h"
#include "framework/SaveExtension.h"

namespace Tarvel {

void PlayerDataInstaller::Process() {
  Bootstrap* bootstrap = Bootstrap::Instance();
  data = bootstrap->Keep(Load());
  bootstrap->itemsToInject.push_back(data);
  bootstrap->EventSave.AddListener(*this, [this] { Save(); });
}

std::unique_ptr<PlayerData> PlayerDataInstaller::Load() {
  return SaveExtension::Load<PlayerData>(saveKey, std::make_unique<PlayerData>());
}

void PlayerDataInstaller::Save() {
  if (data) SaveExtension::Save(*data, saveKey);
}

void PlayerDataInstaller::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void PlayerDataInstaller::OnApplicationQuit() { Save(); }

}  // namespace Tarvel
