// The house's steps of the level's finishing sequence: on a first launch a player record
// without a house takes the house record the scene carries; then the saved house is bound to the scene's house
// and rooms, its level shown again, and its furnishings, beds and heaps put in GameData's maps.
#pragma once

class GameData;
class PlayerData;
class Scene;

// First launch only: a record without a house takes the scene house's record (inactive houses
// included); one that holds a house keeps it.
void AdoptSceneHouse(PlayerData& player, Scene& scene);
// Binds the saved house. NOTE: records saved before the house existed hold no house: such a
// record adopts the scene's, as a first launch would, instead of leaving the house without one.
// A closed house whose campfire already stands at its level opens here (HouseComponent::FirstUpgrade).
void BindHouse(GameData& game, PlayerData& player, Scene& scene);
