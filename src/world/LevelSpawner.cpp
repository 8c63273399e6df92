// Choosing and spawning the level template.
#include "world/LevelSpawner.h"

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/content/Content.h"

int32_t LevelSpawner::LevelNumber(int32_t playerLevel) const {
  if (startLevel >= 0) return startLevel;
  if (totalLevelsCount == 0) return playerLevel + 1;
  return playerLevel % totalLevelsCount + 1;
}

std::string LevelSpawner::TemplatePath(int32_t number) {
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
