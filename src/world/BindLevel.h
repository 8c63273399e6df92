// BindLevel: the level-finishing step of the spawned level. GameData.level becomes the scene's
// active level and each of its outdoor objects is registered by transform
// for contact look-ups (GameData.dictTransOutsideEnv).
#pragma once

class GameData;
class Scene;

// A missing level, an empty entry or an object listed twice is logged and left out.
void BindLevel(GameData& game, Scene& scene);
