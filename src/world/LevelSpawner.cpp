// Choosing and spawning the level template.
#include "world/LevelSpawner.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/content/Content.h"

int64_t LevelSpawner::LevelNumber(int32_t playerLevel) const {
  if (startLevel >= 0) return startLevel;
  // A negative stored level is read as 0, as the record's check then makes it; 64 bits, so the
  // highest level number still has a successor.
  const int64_t level = std::max<int64_t>(playerLevel, 0);
  if (totalLevelsCount <= 0) return level + 1;
  return level % totalLevelsCount + 1;
}

std::string LevelSpawner::TemplatePath(int64_t number) {
  return "levels/Level_" + std::to_string(number) + ".json";
}

void LevelSpawner::OnInit() {
  const std::string path = TemplatePath(LevelNumber(player->Level));
  Content& content = engine().System<Content>();
  // NOTE: a content error, not a logged one: a game without its level is an empty world that
  // would go on saving over the player's record.
  if (!content.HasTemplate(path))
    throw ContentError(path, "", fmt::format("no such level template for LevelSpawner on '{}' (player level {}, "
                                             "startLevel {}, totalLevelsCount {}); add the file or fix the numbers",
                                             gameObject().name, player->Level, startLevel, totalLevelsCount));
  engine().Instantiate(content.Template(path));
}

void LevelSpawner::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("startLevel", startLevel);
  f("totalLevelsCount", totalLevelsCount);
}
