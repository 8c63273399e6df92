// PlayerData: the bag count and the reflected field list the save is written from.
#include "data/PlayerData.h"

// Works out bag and stock figures from reses, and lists by name the fields a save is made of. With
// money 50 and two other resources at 3 and 2, the bag count is 5.
float PlayerData::ResesCount() const {
  float count = 0;
  for (const auto& [type, amount] : reses)
    if (type != ResourceType::money) count += amount;
  return count;
}

float PlayerData::Stock(ResourceType type) const {
  auto it = reses.find(type);
  return it == reses.end() ? 0.0f : it->second;
}

// The strings are the names the save is keyed by, so changing one cuts existing saves off from
// that value. A new member needs its own entry here to be saved at all.
void PlayerData::Fields(FieldVisitor& f) {
  Object::Fields(f);
  f("SessionCounter", SessionCounter);
  f("Ads", Ads);
  f("Level", Level);
  f("house", house);
  f("reses", reses);
  f("tutorialStep", tutorialStep);
  f("harvestLevel", harvestLevel);
  f("speedLevel", speedLevel);
  f("hotLevel", hotLevel);
  f("capacityLevel", capacityLevel);
  f("campFires", campFires);
  f("workers", workers);
  f("storage", storage);
  f("ovenBread", ovenBread);
  f("FirstLaunch", FirstLaunch);
  f("VibroOn", VibroOn);
  f("SoundOn", SoundOn);
  f("MusicOn", MusicOn);
  f("runDist", runDist);
  f("settlementWon", settlementWon);
  f("settlementSeconds", settlementSeconds);
  f("settlementGathered", settlementGathered);
  f("awayMark", awayMark);
  f("awayPlayed", awayPlayed);
  f("awayCredit", awayCredit);
  f("awayWorkers", awayWorkers);
}
