/*
 * Keeps one row per pulse name and sends each request to that row. Haptic() creates the row
 * through AddHaptic() when the name is new, then plays it if the player's vibration switch is on;
 * Update() runs down the row timers. Kind and cooldown are taken from a name's first request, and
 * later requests leave them alone.
 */
#include "settings/HapticSetupSystem.h"

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/ui/RectTransform.h"
#include "settings/VibroPanelComponent.h"
#include "settings/VibroSetupButtonComponent.h"

namespace {
constexpr float kRowHeight = 100.0f;
}

void HapticSetupSystem::OnInit() {
  instance = this;
  screen = engine().scene().FindObjectOfType<VibroPanelComponent>(/*includeInactive=*/true);
}

void HapticSetupSystem::Haptic(const std::string& Name, HapticKind type, float cd) {
  // The row is made even while vibration is off, so the panel still lists the name.
  if (!dictNameButton.contains(Name)) AddHaptic(Name, type, cd);
  auto row = dictNameButton.find(Name);
  if (row == dictNameButton.end() || !row->second) return;
  if (player && player->VibroOn) row->second->Vibro();
}

void HapticSetupSystem::AddHaptic(const std::string& Name, HapticKind type, float cd) {
  if (!ButtonPrefab || !screen) {
    // Without the panel the name is not played at all: say so once, when it is first asked for.
    Expect(false, *this,
           fmt::format("{} is not set; the haptic pulse \"{}\" cannot be played. Give the system its row template "
                       "and put a VibroPanelComponent on the canvas",
                       !ButtonPrefab ? "ButtonPrefab" : "the scene's VibroPanelComponent", Name));
    // The empty entry marks the name as known, so later requests skip AddHaptic() and the message
    // is not repeated.
    dictNameButton[Name] = nullptr;
    return;
  }
  Transform& panel = screen->transform();
  VibroSetupButtonComponent& row = engine().Instantiate(*ButtonPrefab, &panel);
  // The new row is already a child of the panel and counts itself: the first child lands at y =
  // 100 - 1 * 100 = 0, the third at -200.
  const float rows = static_cast<float>(panel.childCount());
  RectTransform::Of(row.gameObject()).SetAnchoredPosition({0.0f, kRowHeight - rows * kRowHeight});
  row.vibroName = Name;
  row.type = type;
  // Prestart() writes the row's texts, so the name and kind must be set before it.
  row.Prestart(cd);
  dictNameButton[Name] = &row;
}

void HapticSetupSystem::Update() {
  const float dt = engine().time().deltaTime();
  for (auto& [name, row] : dictNameButton)
    if (row && row->timer > 0) row->timer -= dt;
}

void HapticSetupSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("ButtonPrefab", ButtonPrefab);
  f("dictNameButton", dictNameButton);
  f("screen", screen);
}
