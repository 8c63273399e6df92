// The level's finishing step for the guidance arrows: GameData keeps the scene's world arrow
// and screen arrow.
#pragma once

class GameData;
class Scene;

void BindTutorialArrows(GameData& game, Scene& scene);
