// PlayerSet: the level-finishing step of the character: GameData.Player becomes the scene's
// active PlayerComponent, prepared with the world and the player record.
#pragma once

class GameData;
class PlayerData;
class Scene;

// A scene without a character is logged; GameData.Player then stays empty.
void PlayerSet(GameData& game, PlayerData& player, Scene& scene);
