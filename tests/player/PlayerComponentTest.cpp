// PlayerComponent: PreStart hands the reach relay, the world and the animator to the player's
// harvester and cleaner and reports missing parts by name; Upd passes the frame on to the
// footsteps.
#include "PlayerTestScene.h"
#include "buildings/CleanerComponent.h"
#include "engine/Log.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/CharacterController.h"
#include "player/CharFreezingComponent.h"
#include "player/FootStepsComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

namespace player_test {
namespace {

// Builds a character with enough parts for PreStart to run without a log line, then lets each test
// alter that set before PreStart is called. One test leaves it whole and reads the links on the
// parts, one empties four fields and reads the log, and one adds footsteps and runs Upd. PreStart
// comes before Upd wherever both are used, since it makes the links.
struct CharacterScene : PlayerTestScene {
  CharacterScene() {
    body = &engine.scene().CreateObject("Player");
    character = &body->AddComponent<PlayerComponent>();
    character->Char = &body->AddComponent<CharacterController>();
    character->Anim = &body->AddComponent<Animator>();
    character->harvester = &body->AddComponent<HarvesterComponent>();
    // The two relays sit on child objects of their own, so the reach and the body report their
    // contacts separately.
    character->toucher = &engine.scene().CreateObject("Reach", &body->transform()).AddComponent<TriggerListenerComponent>();
    character->trigger = &engine.scene().CreateObject("Body", &body->transform()).AddComponent<TriggerListenerComponent>();
    character->freezing = &body->AddComponent<CharFreezingComponent>();
    character->cleaner = &body->AddComponent<CleanerComponent>();
    game.Player = character;
  }
  GameObject* body = nullptr;
  PlayerComponent* character = nullptr;
};

TEST(PlayerComponent, PreStartWiresThePlayersHarvesterAndFreezing) {
  CharacterScene s;
  // Made before PreStart so that it catches whatever is logged there; the last check wants no
  // lines at all, not just no errors.
  LogCapture log;
  s.character->PreStart(&s.game, &s.player);
  HarvesterComponent& harvester = *s.character->harvester;
  EXPECT_TRUE(harvester.isPlayer);
  EXPECT_EQ(&s.game, harvester.game);
  EXPECT_EQ(s.character->Anim.get(), harvester.anim.get());
  EXPECT_EQ(s.character->freezing->game.get(), &s.game);
  EXPECT_TRUE(s.character->trigger->TriggerEnterEvent.HasSubscribers()) << "warm zones come through the body relay";
  // The field has a more general type, so As is needed to get at the cleaner's own members.
  CleanerComponent& cleaner = *s.character->cleaner.As<CleanerComponent>();
  EXPECT_EQ(cleaner.game.get(), &s.game);
  EXPECT_EQ(cleaner.player, &s.player);
  EXPECT_EQ(cleaner.anim.get(), s.character->Anim.get());
  EXPECT_TRUE(cleaner.ready);
  EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerComponent, MissingPartsAreReportedByName) {
  CharacterScene s;
  // Only the references are cleared; the components stay on the body. The reports are therefore
  // about unset fields, and PreStart does not fill them by searching the object.
  s.character->Char.reset();
  s.character->harvester.reset();
  s.character->freezing.reset();
  s.character->cleaner.reset();
  LogCapture log;
  s.character->PreStart(&s.game, &s.player);
  EXPECT_TRUE(log.Contains("'cleaner' is not set", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'Char' is not set", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'harvester' is not set", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'freezing' is not set", LogLevel::Error));
  // Without the freezing part the answer is a plain false, so callers need no check of their own.
  EXPECT_FALSE(s.character->Freezed());
  s.character->Upd(true);  // nothing to forward to: no crash
}

TEST(PlayerComponent, UpdPassesTheFrameToTheFootsteps) {
  CharacterScene s;
  s.engine.BeginBatch();  // the effect wakes with playOnAwake already off
  auto& steps = s.body->AddComponent<FootStepsComponent>();
  auto& snow = s.engine.scene().CreateObject("PrintSnow", &s.body->transform()).AddComponent<ParticleEffect>();
  snow.playOnAwake = false;
  s.engine.EndBatch();
  steps.printSnow = &snow;
  s.character->footSteps = &steps;
  s.character->PreStart(&s.game, &s.player);

  s.character->Upd(true);
  // The step of 1 unit between the two updates is what the footsteps have to notice. playCount
  // covers both calls, so exactly one print may come from them together.
  s.body->transform().Translate({0, 0, 1});
  s.character->Upd(true);
  EXPECT_EQ(1u, snow.playCount());
}

}  // namespace
}  // namespace player_test
