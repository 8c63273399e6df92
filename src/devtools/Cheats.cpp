/*
 * Runs the developer panel's actions, directly on the player record or through whichever manager
 * the scene has. PreStart finds the panel and the UI root and ties the panel's buttons to the
 * member functions below; after that, control arrives from button clicks, the open signal and the
 * keyboard check in Update. Scene objects are looked up and tested for null, so an action whose
 * target is absent does nothing, while the player record is used without a test and must be set
 * first.
 */
#include "devtools/Cheats.h"

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "data/PlayerData.h"
#include "devtools/CheatsPanelComponent.h"
#include "devtools/SignalOpenCheatPanel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Bootstrap.h"
#include "framework/UIManager.h"
#include "meta/DailyQuests.h"
#include "meta/DailyRewards.h"
#include "settings/VibroPanelComponent.h"
#include "ui/NumberText.h"

namespace {

constexpr float kMoneyGift = 10000;
constexpr float kResourceGift = 10;
constexpr glm::vec4 kSwitcherShown{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
constexpr glm::vec4 kSwitcherHidden{1.0f, 1.0f, 1.0f, 0.0f};

// A button left unset in the scene is skipped, so a panel may carry only some of the actions. The
// lambda holds the system by reference, and the system is also passed as the listener's owner.
void Connect(Cheats& cheats, Button* button, void (Cheats::*action)()) {
  if (button) button->onClick.AddListener(cheats, [&cheats, action] { (cheats.*action)(); });
}

}  // namespace

// The search includes inactive objects because the panel may be saved switched off. It is hidden
// here and stays so until the signal arrives.
void Cheats::PreStart() {
  Scene& scene = engine().scene();
  CheatsPanel = scene.FindObjectOfType<CheatsPanelComponent>(/*includeInactive=*/true);
  if (CheatsPanel) CheatsPanel->gameObject().SetActive(false);
  // Entry 0 is the scale the game started with, so cycling through the speeds comes back to it. It
  // also keeps the map from being empty, which GameSpeed relies on when it divides by the size.
  gameSpeeds[0] = engine().time().timeScale();
  if (Tarvel::UIManager* ui = scene.FindObjectOfType<Tarvel::UIManager>(/*includeInactive=*/true))
    Canvas = &ui->gameObject();
  ShowAds();
  if (CheatsPanel) {
    CheatsPanelComponent& panel = *CheatsPanel;
    Connect(*this, panel.CheatsSwitcherButton.get(), &Cheats::CheatsSwitcher);
    Connect(*this, panel.MoneyButton.get(), &Cheats::Money);
    Connect(*this, panel.ResourcesButton.get(), &Cheats::Resources);
    Connect(*this, panel.DropButton.get(), &Cheats::Drop);
    Connect(*this, panel.GameSpeedButton.get(), &Cheats::GameSpeed);
    Connect(*this, panel.NoAdsButton.get(), &Cheats::NoAds);
    Connect(*this, panel.SaveButton.get(), &Cheats::Save);
    Connect(*this, panel.RestartButton.get(), &Cheats::Restart);
    Connect(*this, panel.ResetGameButton.get(), &Cheats::ResetGame);
    Connect(*this, panel.NextDayButton.get(), &Cheats::NextDay);
    Connect(*this, panel.EnableRewardButton.get(), &Cheats::EnableReward);
    Connect(*this, panel.HapticsButton.get(), &Cheats::Haptics);
  }
  Signals::Get<SignalOpenCheatPanel>().AddListener(*this, [this](bool status) { CheatsPanelToggle(status); });
}

void Cheats::CheatsPanelToggle(bool status) {
  if (!CheatsPanel) return;
  CheatsPanel->gameObject().SetActive(status);
  // A first launch sets the flag after PreStart has written the label.
  if (status) ShowAds();
}

void Cheats::Restart() {
  if (Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance()) bootstrap->GameRestart(0);
}

void Cheats::ResetGame() {
  Log::Warning("Cheats: every stored entry is deleted and the game quits; the next start is a first run");
  // NOTE: the wipe also shuts the store for the rest of the run: the quit save of the player
  // record and the meta managers' saves on focus and destroy would otherwise write the old
  // progress straight back.
  engine().System<PlayerPrefs>().WipeForReset();
  engine().Quit();
}

void Cheats::Money() { player->reses[ResourceType::money] += kMoneyGift; }

// Money is emptied along with the four goods, whereas Resources leaves money alone.
void Cheats::Drop() {
  for (ResourceType type :
       {ResourceType::money, ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread})
    player->reses[type] = 0;
}

void Cheats::Resources() {
  for (ResourceType type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread})
    player->reses[type] += kResourceGift;
}

// The index only grows and is wrapped at lookup. With the default three entries, presses give 1
// (2.0), 2 (0.3), then 3 % 3 = 0, the starting scale.
void Cheats::GameSpeed() {
  CurGameSpeedIndex += 1;
  auto speed = gameSpeeds.find(CurGameSpeedIndex % static_cast<int32_t>(gameSpeeds.size()));
  // A gap in the keys ends here: with keys 0, 1 and 3 the size is 3, so index 2 finds nothing. The
  // speed stays as it was, and the index has already moved on, so the next press reaches entry 0.
  if (speed == gameSpeeds.end()) {
    Log::Error("Cheats on '{}': gameSpeeds has no entry {}; number them from 0 without gaps", gameObject().name,
               CurGameSpeedIndex % static_cast<int32_t>(gameSpeeds.size()));
    return;
  }
  engine().time().SetTimeScale(speed->second);
  // The label is read back from the clock rather than from the table, so it shows the scale in
  // force.
  if (CheatsPanel && CheatsPanel->GameFastSpeedText)
    CheatsPanel->GameFastSpeedText->text = PlainNumberText(engine().time().timeScale()) + "x";
}

void Cheats::NoAds() {
  player->Ads = !player->Ads;
  ShowAds();
}

void Cheats::ShowAds() {
  if (CheatsPanel && CheatsPanel->NoAdsButtonText)
    CheatsPanel->NoAdsButtonText->text = std::string("ADS ") + (player->Ads ? "ON" : "OFF");
}

void Cheats::Save() {
  Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance();
  if (bootstrap && bootstrap->EventSave.HasSubscribers()) bootstrap->EventSave.Invoke();
}

// The flag flips even without a panel. The children are scaled to zero instead of being
// deactivated, which leaves their active flags untouched.
void Cheats::CheatsSwitcher() {
  CheatsHided = !CheatsHided;
  if (!CheatsPanel) return;
  const auto& children = CheatsPanel->transform().children();
  const glm::vec3 scale = CheatsHided ? glm::vec3(0.0f) : glm::vec3(1.0f);
  // Starts at 1 because child 0 is the switcher itself, which must keep its size to bring the
  // others back. A new action button therefore has to come after it in the hierarchy.
  for (size_t i = 1; i < children.size(); ++i) children[i]->SetLocalScale(scale);
  if (Button* switcher = CheatsPanel->CheatsSwitcherButton.get())
    if (Text* label = switcher->gameObject().GetComponentInChildren<Text>(/*includeInactive=*/true))
      label->color = CheatsHided ? kSwitcherHidden : kSwitcherShown;
}

void Cheats::NextDay() {
  if (DailyQuests* quests = DailyQuests::Instance()) quests->CheatNextDay();
}

void Cheats::EnableReward() {
  if (DailyRewards* rewards = DailyRewards::Instance()) rewards->EnableReward();
}

// Inactive objects are searched too, so a haptics panel that is switched off is still found.
void Cheats::Haptics() {
  if (auto* panel = engine().scene().FindObjectOfType<VibroPanelComponent>(/*includeInactive=*/true)) panel->Hide();
}

void Cheats::Update() {
  if (!Canvas || !engine().System<Input>().GetKeyDown(Key::Digit0)) return;
  Canvas->SetActive(!Canvas->activeSelf());
}

// The speed table is reflected, so content can supply its own. Its entries should be numbered from
// 1 without gaps, since PreStart overwrites entry 0.
void Cheats::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("CheatsPanel", CheatsPanel);
  f("Canvas", Canvas);
  f("CheatsHided", CheatsHided);
  f("gameSpeeds", gameSpeeds);
  f("CurGameSpeedIndex", CurGameSpeedIndex);
}
