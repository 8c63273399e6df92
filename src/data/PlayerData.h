// PlayerData: the player's whole progress, saved and loaded as one record (the save is the JSON
// of these fields, by name). The constructor leaves everything empty or zero; the level's
// finalize step fills in a first launch.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/CampFire.h"
#include "data/Enums.h"
#include "data/HouseData.h"
#include "data/WorkerData.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

class PlayerData : public Object {
 public:
  int32_t SessionCounter = 0;  // kept for the save's shape; nothing reads it
  bool Ads = false;
  int32_t Level = 0;  // selects the level template
  std::shared_ptr<HouseData> house;
  std::map<ResourceType, float> reses;  // amounts held, money included
  TutorStep tutorialStep = TutorStep::upgradeFirstCampfire;
  // Personal upgrade levels, each a row index into its PlayerConfig table.
  int32_t harvestLevel = 0;
  int32_t speedLevel = 0;
  int32_t hotLevel = 0;
  int32_t capacityLevel = 0;
  std::vector<std::shared_ptr<CampFire>> campFires;  // one per campfire ever matched, by number
  std::vector<std::shared_ptr<WorkerData>> workers;
  std::vector<ResourceType> storage;  // the storage pile, one entry per unit, oldest first
  int32_t ovenBread = 0;
  bool FirstLaunch = false;  // true once the first-launch setup has run
  bool VibroOn = false;
  bool SoundOn = false;
  bool MusicOn = false;
  float runDist = 0;  // distance the character has run

  // The settlement of the current Level: won (its finish panel not yet passed), the seconds
  // played in it and what was harvested there, for the finish panel's summary.
  bool settlementWon = false;
  float settlementSeconds = 0;
  std::map<ResourceType, float> settlementGathered;
  // The workers' credit for the time the game was closed. awayMark: the network time (local
  // seconds since the epoch, 0 for none) when the game last knew it; awayPlayed: the seconds
  // the game has run since then without a network time. A credit waiting to be collected:
  // awayCredit, brought in by awayWorkers workers.
  int64_t awayMark = 0;
  float awayPlayed = 0;
  std::map<ResourceType, float> awayCredit;
  int32_t awayWorkers = 0;

  // What the bag holds: every amount except money.
  float ResesCount() const;
  // The amount of `type` held, 0 for one never held. It only reads: an absent type stays absent
  // from the record.
  float Stock(ResourceType type) const;

  void Fields(FieldVisitor& f) override;
};
