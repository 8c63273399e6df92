// Clearing a won settlement from the record.
#include "data/ClearSettlement.h"

#include "data/PlayerData.h"

void ClearSettlement(PlayerData& player) {
  player.campFires.clear();
  player.house.reset();  // the next level's house record is taken from its scene
  player.workers.clear();
  player.storage.clear();
  player.ovenBread = 0;
  player.settlementWon = false;
  player.settlementSeconds = 0;
  player.settlementGathered.clear();
}
