// The campfires' step of the level's finishing sequence: GameData.campFires in ascending number
// order, each bound to its saved record (a missing one is created and saved from now on), the
// first fires lit, and the lookups of the feeding zones and the warm volumes.
#pragma once

class GameData;
class PlayerData;
class Scene;

void BindCampFires(GameData& game, PlayerData& player, Scene& scene);
