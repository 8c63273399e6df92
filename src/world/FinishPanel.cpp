// The finish panel's buttons and the choice between its win and fail halves.
#include "world/FinishPanel.h"

#include <cstdint>
#include <string_view>

#include "data/ClearSettlement.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Bootstrap.h"
#include "world/SettlementSummary.h"

namespace {
// Sets up the end-of-level panel and applies the result of a win to the player record. OnInit
// connects both buttons to Restart, hides the half that does not apply and plays the other's
// animation. On a win it also writes the summary, raises the level and clears the settlement, so
// each run on a victory counts one more level. Missing scene objects are logged and skipped.
GameObject* Named(Engine& engine, std::string_view name) {
  // Inactive objects are searched too, so a panel or button that is switched off in the scene is
  // still found.
  GameObject* found = engine.scene().FindIncludingInactive(name);
  if (!found) Log::Error("FinishPanel: the scene has no object named '{}'", name);
  return found;
}

void PlayShow(GameObject& panel) {
  if (auto* animator = panel.GetComponent<Animator>()) animator->Play(FinishPanel::kShowState);
  else Log::Error("FinishPanel: '{}' has no Animator to play its \"{}\" state", panel.name, FinishPanel::kShowState);
}
}  // namespace

void FinishPanel::OnInit() {
  for (std::string_view name : {"RatryButton", "NextButton"}) {
    GameObject* object = Named(engine(), name);
    if (!object) continue;
    // Both buttons share one handler, so retrying and going on differ only in what OnInit has
    // already done to the record.
    if (auto* button = object->GetComponent<Button>()) button->onClick.AddListener(*this, [this] { Restart(); });
    else Log::Error("FinishPanel: '{}' has no Button", name);
  }
  GameObject* win = Named(engine(), "WinPanel");
  GameObject* fail = Named(engine(), "FailPanel");
  if (!game->IsVictory) {
    if (win) win->SetActive(false);
    if (fail) PlayShow(*fail);
  } else {
    if (fail) fail->SetActive(false);
    if (win) PlayShow(*win);
    // The summary is built from the record first, before Level rises and ClearSettlement removes
    // the won settlement.
    if (GameObject* summary = Named(engine(), "WinSummary"))
      if (auto* text = summary->GetComponent<Text>()) text->text = SettlementSummary(*player);
    // The count stops at its top rather than wrap to a negative level.
    if (player->Level < INT32_MAX) player->Level += 1;
    ClearSettlement(*player);
  }
}

void FinishPanel::Restart() {
  if (auto* bootstrap = Tarvel::Bootstrap::Instance()) bootstrap->GameRestart(0);
  else Log::Error("FinishPanel: there is no Bootstrap to restart the game");
}
