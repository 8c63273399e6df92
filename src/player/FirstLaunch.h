// FirstLaunch: the level-finishing step that completes a fresh player record on the first
// launch: the settings switched on and an amount of zero for every resource that drops as an
// item. A record that has been through it once keeps what the player made of it.
#pragma once

class GameConfig;
class PlayerData;

// Completes the record unless PlayerData.FirstLaunch is already set. True when it did, so the
// steps that only a first launch takes (the scene house's record, the first analytics events)
// know to run. Nothing is saved here: the next save stores the completed record.
bool FirstLaunch(PlayerData& player, const GameConfig& config);
