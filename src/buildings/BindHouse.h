// The house's steps of the level's finishing sequence: on a first launch the player record
// takes the house record the scene carries; then the saved house is bound to the scene's house
// and rooms, its level shown again, and its furnishings, beds and heaps put in GameData's maps.
#pragma once

class GameData;
class PlayerData;
class Scene;

// First launch only: PlayerData.house = the scene house's record (inactive houses included).
void AdoptSceneHouse(PlayerData& player, Scene& scene);
// Binds the saved house. NOTE: records saved before the house existed hold no house: such a
// record adopts the scene's, as a first launch would, instead of leaving the house without one.
void BindHouse(GameData& game, PlayerData& player, Scene& scene);
