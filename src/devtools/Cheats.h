// Cheats: the actions of the hidden developer panel: money and resources, emptying the stock,
// the game speed, the ads flag, save, restart and a reset of every stored thing; the daily
// quests' next day and the daily reward made ready. The level's finishing step calls PreStart
// after it has cleared the signal bus, so the SignalOpenCheatPanel listener made there stays.
// The digit key 0 of a hardware keyboard hides or shows the whole UI.
#pragma once

#include <cstdint>
#include <map>

#include "engine/GameObject.h"
#include "framework/GameSystem.h"

class CheatsPanelComponent;

class Cheats : public Tarvel::GameSystem {
 public:
  Ref<CheatsPanelComponent> CheatsPanel;  // found in PreStart
  Ref<GameObject> Canvas;                 // the UIManager's object, found in PreStart
  bool CheatsHided = false;
  std::map<int32_t, float> gameSpeeds{{1, 2.0f}, {2, 0.3f}};  // index 0 is added by PreStart
  int32_t CurGameSpeedIndex = 0;

  void PreStart();
  void CheatsPanelToggle(bool status);

  void Restart();
  // Deletes every stored entry (the player record and the meta progress) and quits; nothing
  // is written after it in this run, so the next start is a first run.
  void ResetGame();
  void Money();
  void Drop();
  void Resources();
  void GameSpeed();
  void NoAds();
  void Save();
  void CheatsSwitcher();
  void NextDay();
  void EnableReward();
  void Haptics();

  void Update() override;
  void Fields(FieldVisitor& f) override;

 private:
  void ShowAds();
};
