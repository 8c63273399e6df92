// Completing a fresh player record.
#include "player/FirstLaunch.h"

#include "data/GameConfig.h"
#include "data/PlayerData.h"
#include "player/DroppedResourceComponent.h"

// Sets the record's own flag along with its defaults, so a second call returns false before it can
// overwrite settings or amounts.
bool FirstLaunch(PlayerData& player, const GameConfig& config) {
  if (player.FirstLaunch) return false;
  player.FirstLaunch = true;
  player.VibroOn = true;
  player.SoundOn = true;
  player.MusicOn = true;
  player.Ads = true;
  // Empty entries are skipped; emplace keeps an amount already present, so two templates of one
  // type give one entry.
  for (const DroppedResourceComponent* dropped : config.droppedResources)
    if (dropped) player.reses.emplace(dropped->type, 0.0f);
  return true;
}
