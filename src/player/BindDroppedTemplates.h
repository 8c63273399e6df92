// BindDroppedTemplates: the level-finishing step of the dropped items: each template of
// GameConfig.droppedResources is registered under its resource type (GameData.dictTypeDropped),
// where the resources system finds what to drop.
#pragma once

class GameConfig;
class GameData;

// An empty entry, or a second template of one type, is logged and left out (the first stays).
void BindDroppedTemplates(GameData& game, const GameConfig& config);
