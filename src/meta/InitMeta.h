// The level's finishing step for the meta progression: sets up the achievements and daily
// quests with the player record, and (after the signal bus was cleared) the daily reward's
// collection listener and the paying of rewards.
#pragma once

class GameConfig;
class GameData;
class PlayerData;
class Scene;

void InitMeta(PlayerData& player, const GameConfig& config, const GameData& game, Scene& scene);
