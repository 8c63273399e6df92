// BindStorage: the level-finishing step of the storage pile: GameData.storage becomes the
// scene's StorageComponent, found even while its object is hidden.
#pragma once

class GameData;
class Scene;

// A scene without a storage pile is logged; GameData.storage then stays empty.
void BindStorage(GameData& game, Scene& scene);
