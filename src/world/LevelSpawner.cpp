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
  if (!content.HasTemplate(path)) {
    Log::Error("LevelSpawner on '{}': there is no level template '{}' (player level {}, startLevel {}, "
               "totalLevelsCount {}); add the file or fix the numbers",
               gameObject().name, path, player->Level, startLevel, totalLevelsCount);
    return;
  }
  engine().Instantiate(content.Template(path));
}

void LevelSpawner::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("startLevel", startLevel);
  f("totalLevelsCount", totalLevelsCount);
}
