// BindDroppedTemplates: each dropped-item template is registered under its resource type; an
// empty entry and a second template of one type are reported, and the first template stays.
#include "player/BindDroppedTemplates.h"

#include <gtest/gtest.h>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/DroppedResourceComponent.h"

namespace player_test {
namespace {

// Owns the scene in which the templates live. GameConfig and GameData refer to these components,
// so the tests declare this first and it is destroyed last.
struct Templates {
  Engine engine;
  DroppedResourceComponent& Add(const std::string& name, ResourceType type) {
    auto& dropped = engine.scene().CreateObject(name).AddComponent<DroppedResourceComponent>();
    dropped.type = type;
    return dropped;
  }
};

TEST(BindDroppedTemplates, RegistersEachTemplateUnderItsType) {
  Templates t;
  GameConfig config;
  GameData game;
  DroppedResourceComponent& wood = t.Add("Dropped_wood", ResourceType::wood);
  DroppedResourceComponent& bread = t.Add("Dropped_bread", ResourceType::bread);
  // Listed in the opposite order to their creation, so a lookup that went by position instead of
  // by type would fail.
  config.droppedResources = {&bread, &wood};
  // The capture has to exist before the call, since a valid list must pass without a single log
  // line.
  LogCapture log;
  BindDroppedTemplates(game, config);

  ASSERT_EQ(game.dictTypeDropped.size(), 2u);
  EXPECT_EQ(game.dictTypeDropped.at(ResourceType::wood), &wood);
  EXPECT_EQ(game.dictTypeDropped.at(ResourceType::bread), &bread);
  EXPECT_TRUE(log.lines().empty());
}

TEST(BindDroppedTemplates, ReportsEmptyEntriesAndDuplicateTypesAndKeepsTheFirst) {
  Templates t;
  GameConfig config;
  GameData game;
  DroppedResourceComponent& first = t.Add("Dropped_wood", ResourceType::wood);
  DroppedResourceComponent& second = t.Add("Dropped_wood_2", ResourceType::wood);
  // The empty entry stands between the two wood templates: the second one is reported only if the
  // loop reports the gap and carries on past it.
  config.droppedResources = {&first, nullptr, &second};
  LogCapture log;
  BindDroppedTemplates(game, config);

  EXPECT_TRUE(log.Contains("an entry of 'droppedResources' is empty", LogLevel::Error));
  EXPECT_TRUE(log.Contains("two templates of type wood ('Dropped_wood_2' is left out)", LogLevel::Error));
  // A later duplicate must not overwrite the entry; the log names the object that lost, and the
  // map still points to the first.
  ASSERT_EQ(game.dictTypeDropped.size(), 1u);
  EXPECT_EQ(game.dictTypeDropped.at(ResourceType::wood), &first);
}

}  // namespace
}  // namespace player_test
