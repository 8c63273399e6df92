// PlayerSet: GameData.Player is the scene's active character, prepared with the world and the
// player record; an inactive character does not count, and a scene without one is reported.
#include "player/PlayerSet.h"

#include <gtest/gtest.h>

#include "buildings/CleanerComponent.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "player/CharFreezingComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

namespace player_test {
namespace {

// Builds characters by hand and checks which of them PlayerSet binds into the game record. Each
// test adds characters, switches one off, starts capturing the log, runs PlayerSet and then reads
// the outcome from game.Player and the captured lines. The records are declared before the engine,
// so they are destroyed after it and outlast the components that point at them.
struct CharacterScene {
  GameData game;
  PlayerData player;
  Engine engine;

  PlayerComponent& AddCharacter(const std::string& name) {
    GameObject& body = engine.scene().CreateObject(name);
    auto& character = body.AddComponent<PlayerComponent>();
    character.Char = &body.AddComponent<CharacterController>();
    character.harvester = &body.AddComponent<HarvesterComponent>();
    // The toucher sits on a child object, so its contacts stay apart from those of the trigger on
    // the body.
    character.toucher =
        &engine.scene().CreateObject("Reach", &body.transform()).AddComponent<TriggerListenerComponent>();
    character.trigger = &body.AddComponent<TriggerListenerComponent>();
    character.freezing = &body.AddComponent<CharFreezingComponent>();
    character.cleaner = &body.AddComponent<CleanerComponent>();
    return character;
  }
};

TEST(PlayerSet, BindsAndPreparesTheActiveCharacter) {
  CharacterScene s;
  // The inactive character is created first, so a search that took the first one regardless of its
  // state would bind the wrong object here.
  s.AddCharacter("Stand-in").gameObject().SetActive(false);
  PlayerComponent& character = s.AddCharacter("Player");
  LogCapture log;
  PlayerSet(s.game, s.player, s.engine.scene());

  EXPECT_EQ(s.game.Player.get(), &character);
  EXPECT_EQ(character.harvester->game, &s.game) << "PreStart handed the world to the harvester";
  EXPECT_TRUE(character.harvester->isPlayer);
  EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerSet, ReportsASceneWithoutAnActiveCharacter) {
  CharacterScene s;
  s.AddCharacter("Player").gameObject().SetActive(false);
  LogCapture log;
  PlayerSet(s.game, s.player, s.engine.scene());
  EXPECT_FALSE(s.game.Player);
  EXPECT_TRUE(log.Contains("the scene has no active PlayerComponent", LogLevel::Error));
}

}  // namespace
}  // namespace player_test
