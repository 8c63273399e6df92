// CharFreezingComponent, FreezingScreen and FreezingSystem: warm zones entered and left (also
// overlapping ones), the freeze timer refilled by a single warm frame, thawing only by a whole
// stay in the warmth, a zone destroyed under the character, the house as a warm zone without
// footprints inside, and the screen's vignette, cue and gauge.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/InjectionsInstaller.h"
#include "player/CharFreezingComponent.h"
#include "player/FootStepsComponent.h"
#include "player/FreezingScreen.h"
#include "player/FreezingSystem.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

namespace {

// Drives the freezing logic by hand, without physics: a test invokes the relay's enter and exit
// events with a zone's transform, then lets frames pass, each one an engine tick followed by the
// component's Upd. The screen tests add the system's OnUpdate after that, so the interface reads
// the state of the same frame. Zones have to be registered in GameData before their event is
// invoked, since contacts are told apart by looking the transform up there. Durations are counted
// in steps of 0.05 s, so the expected times hold to within one step.
constexpr float kDt = 0.05f;

struct FreezingScene {
  GameData game;
  Engine engine;
  GameObject& body = engine.scene().CreateObject("Player");
  TriggerListenerComponent& relay = body.AddComponent<TriggerListenerComponent>();
  Animator& anim = body.AddComponent<Animator>();
  CharFreezingComponent& freezing = body.AddComponent<CharFreezingComponent>();
  Transform& snow = engine.scene().CreateObject("Snow", &body.transform()).transform();

  FreezingScene() {
    RegisterGameTypes();
    freezing.snow.emplace_back(&snow);
    freezing.freezeTime = 10.0f;
    freezing.freezeTimer = 10.0f;
    freezing.unfreezingTime = 3.0f;
    // The times are set before this call, and the events the tests invoke on the relay reach the
    // component only through it.
    freezing.PreStart(relay, game, &anim);
  }
  // A campfire's warm volume, as the finishing step lists it.
  Transform& WarmZone(const std::string& name) {
    // The campfire sits on the parent, but the key is the child volume's transform. That child is
    // returned because the events must carry the same transform that was registered.
    GameObject& fire = engine.scene().CreateObject(name);
    auto& campfire = fire.AddComponent<CampfireComponent>();
    Transform& volume = engine.scene().CreateObject("Warm", &fire.transform()).transform();
    game.dictColliderCampfire.Add(volume, campfire);
    return volume;
  }
  // Time passing with the character's owner calling Upd after each frame.
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole number of frames, as the division may land just under
    // it: 2.1 s gives 42 frames, not 41.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) {
      engine.Tick(kDt);
      freezing.Upd();
    }
  }
};

TEST(CharFreezing, LeavingOneOfTwoOverlappingZonesKeepsWarmAndTheSnowRegrowsAfterTheLast) {
  FreezingScene s;
  Transform& a = s.WarmZone("A");
  Transform& b = s.WarmZone("B");
  s.relay.TriggerEnterEvent.Invoke(a);
  s.relay.TriggerEnterEvent.Invoke(b);
  s.relay.TriggerEnterEvent.Invoke(a);
  EXPECT_EQ(s.freezing.campfires.size(), 2u) << "each zone once";
  // 22 frames, enough for the snow's shrinking to finish, so the exact zero can be compared.
  s.Seconds(1.1f);
  EXPECT_FLOAT_EQ(s.snow.localScale().x, 0.0f);
  s.relay.TriggerExitEvent.Invoke(a);
  s.Seconds(2.1f);
  EXPECT_FLOAT_EQ(s.snow.localScale().x, 0.0f) << "still inside B";
  EXPECT_FLOAT_EQ(s.freezing.freezeTimer, 10.0f);
  s.relay.TriggerExitEvent.Invoke(a);  // leaving a zone it is not in changes nothing
  EXPECT_EQ(s.freezing.campfires.size(), 1u);
  s.relay.TriggerExitEvent.Invoke(b);
  s.Seconds(2.1f);
  EXPECT_FLOAT_EQ(s.snow.localScale().x, 1.0f);
  EXPECT_LT(s.freezing.freezeTimer, 10.0f);
}

TEST(CharFreezing, TheHouseIsWarmAndInsideItTheCharacterLeavesNoFootprints) {
  FreezingScene s;
  GameObject& building = s.engine.scene().CreateObject("House");
  // The house is recognised through this pointer; unlike a campfire's volume it has no entry in
  // dictColliderCampfire.
  s.game.house = &building.AddComponent<HouseComponent>();
  auto& steps = s.body.AddComponent<FootStepsComponent>();
  steps.freeze = &s.freezing;
  auto& print = s.engine.scene().CreateObject("Print", &s.body.transform()).AddComponent<ParticleEffect>();
  print.playOnAwake = false;
  steps.printGrass = &print;
  steps.printSnow = &print;
  // Eight updates of 0.25 cover 2 units, so with a step length of 0.5 every second update
  // completes a step, four in all.
  auto walk = [&](float distance) {
    for (int i = 0; i < 8; ++i) {
      s.body.transform().Translate({distance / 8, 0, 0});
      steps.Upd();
    }
  };
  // The first update only takes the starting position, so the way from the origin is not counted
  // as walking.
  steps.Upd();

  s.relay.TriggerEnterEvent.Invoke(building.transform());
  EXPECT_TRUE(s.freezing.isInHouse);
  EXPECT_EQ(s.freezing.campfires.size(), 1u) << "the house counts as a warm zone";
  // Longer than the freeze time of 10 s, so the character would be frozen by now if the house did
  // not warm it.
  s.Seconds(12.0f);
  EXPECT_FALSE(s.freezing.freezed);
  // Prints are compared with a count taken here rather than with zero, so plays from before this
  // moment do not matter.
  const uint32_t before = print.playCount();
  walk(2.0f);
  EXPECT_EQ(print.playCount(), before) << "no prints on the house's floors";
  // Without the reset at each step the distance would stand at 2 by now, and the first step
  // outside would print too early.
  EXPECT_LT(steps.dist, steps.maxDist) << "the steps still count";

  s.relay.TriggerExitEvent.Invoke(building.transform());
  EXPECT_FALSE(s.freezing.isInHouse);
  EXPECT_TRUE(s.freezing.campfires.empty());
  walk(2.0f);
  EXPECT_GT(print.playCount(), before) << "outside, the prints come back";
}

TEST(CharFreezing, IgnoresContactsWithAnythingButAWarmZone) {
  FreezingScene s;
  // The tree is neither listed in dictColliderCampfire nor the house, so the lookup finds nothing
  // to add.
  Transform& tree = s.engine.scene().CreateObject("Tree").transform();
  s.relay.TriggerEnterEvent.Invoke(tree);
  EXPECT_TRUE(s.freezing.campfires.empty());
}

TEST(CharFreezing, OneWarmFrameRefillsTheWholeFreezeTime) {
  FreezingScene s;
  Transform& zone = s.WarmZone("A");
  s.Seconds(9.0f);
  // A tolerance is needed because 180 subtractions of 0.05 add up rounding errors.
  EXPECT_NEAR(s.freezing.freezeTimer, 1.0f, 1e-3f);
  s.relay.TriggerEnterEvent.Invoke(zone);
  // Rounds to exactly one frame, the shortest stay the component can notice.
  s.Seconds(kDt);
  s.relay.TriggerExitEvent.Invoke(zone);
  EXPECT_FLOAT_EQ(s.freezing.freezeTimer, 10.0f);
  // 198 frames leave about 0.1 s on the timer; the four frames after them carry it past zero.
  s.Seconds(9.9f);
  EXPECT_FALSE(s.freezing.freezed);
  s.Seconds(0.2f);
  EXPECT_TRUE(s.freezing.freezed) << "frozen on the first frame past the full ten seconds";
  EXPECT_TRUE(s.anim.GetBool("Freezed"));
}

TEST(CharFreezing, ThawsOnlyAfterAWholeStayInTheWarmth) {
  FreezingScene s;
  Transform& zone = s.WarmZone("A");
  s.Seconds(10.1f);
  ASSERT_TRUE(s.freezing.freezed);
  s.relay.TriggerEnterEvent.Invoke(zone);
  // Two of the three seconds a thaw needs. If the cold did not reset this progress, the later 2.9
  // s would add up to 4.9 s and thaw the character early.
  s.Seconds(2.0f);
  s.relay.TriggerExitEvent.Invoke(zone);
  s.Seconds(0.5f);
  EXPECT_TRUE(s.freezing.freezed) << "a short visit does not thaw";
  s.relay.TriggerEnterEvent.Invoke(zone);
  s.Seconds(2.9f);
  EXPECT_TRUE(s.freezing.freezed) << "the thaw restarted in the cold";
  // Three more frames make 61 in a row, 3.05 s, just past the thaw time.
  s.Seconds(0.15f);
  EXPECT_FALSE(s.freezing.freezed);
}

TEST(CharFreezing, AZoneDestroyedUnderTheCharacterNoLongerWarmsIt) {
  FreezingScene s;
  Transform& zone = s.WarmZone("A");
  s.relay.TriggerEnterEvent.Invoke(zone);
  s.Seconds(1.1f);
  // No exit event is sent, so the component itself has to drop the dead zone from its list during
  // Upd.
  s.engine.Destroy(zone.gameObject());
  s.Seconds(1.0f);
  EXPECT_TRUE(s.freezing.campfires.empty());
  EXPECT_LT(s.freezing.freezeTimer, 10.0f);
  s.Seconds(2.1f);
  EXPECT_FLOAT_EQ(s.snow.localScale().x, 1.0f);
}

// Adds the screen and its system to the freezing scene. The base is constructed first, so the
// engine and the body exist, and the freezing component is started, when these members are
// initialised.
struct ScreenScene : FreezingScene {
  GameObject& ui = engine.scene().CreateObject("Freezing");
  FreezingScreen& screen = ui.AddComponent<FreezingScreen>();
  Image& vignette = engine.scene().CreateObject("Vignette", &ui.transform()).AddComponent<Image>();
  Image& filler = engine.scene().CreateObject("Fill", &ui.transform()).AddComponent<Image>();
  Transform& cue = engine.scene().CreateObject("Cue", &ui.transform()).transform();
  PlayerComponent& character = body.AddComponent<PlayerComponent>();
  FreezingSystem& system = engine.scene().CreateObject("FreezingSystem").AddComponent<FreezingSystem>();

  ScreenScene() {
    character.freezing = &freezing;
    game.Player = &character;
    screen.vignette = &vignette;
    screen.filler = &filler;
    screen.frameText = &cue;
    screen.vigneteNormal = {2000, 4000};
    screen.vigneteCold = {1000, 2000};
    screen.vignetteColor = {0.8f, 0.9f, 1.0f, 0.8f};
    vignette.rectTransform().SetSizeDelta({2000, 4000});
    vignette.color = {1, 1, 1, 0};
    ui.SetActive(false);  // found among inactive objects too
    // Injection must come before OnInit, which works on the injected GameData to find the screen.
    Tarvel::InjectionsInstaller::Inject({&system}, {&game});
    system.OnInit();
    ui.SetActive(true);
  }
  // Hides the base version, so the screen tests also run the system. It goes last in the frame,
  // after Upd has moved the timers it displays.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) {
      engine.Tick(kDt);
      freezing.Upd();
      system.OnUpdate();
    }
  }
};

TEST(FreezingScreen, ShowsTheWarmthLeftThenTheColdCreepingInAndTheThawsProgress) {
  ScreenScene s;
  ASSERT_EQ(s.system.screen.get(), &s.screen);
  s.Seconds(5.0f);
  // The gauge is the timer over the full time: 5 of 10 s left.
  EXPECT_NEAR(s.filler.fillAmount, 0.5f, 1e-3f) << "warmth left";
  EXPECT_FLOAT_EQ(s.cue.localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(s.vignette.color.w, 0.0f);

  s.Seconds(5.1f);
  ASSERT_TRUE(s.freezing.freezed);
  s.Seconds(1.0f);
  EXPECT_FLOAT_EQ(s.cue.localScale().x, 1.0f);
  const glm::vec2 size = s.vignette.rectTransform().sizeDelta();
  EXPECT_LT(size.x, 2000.0f);
  // On its way from 2000 to 1000 the width covers less than a fifth in the first second, while the
  // alpha is already past 0.6 of its 0.8.
  EXPECT_GT(size.x, 1800.0f) << "the cold vignette creeps in slowly";
  EXPECT_GT(s.vignette.color.w, 0.6f);
  // Once the character is frozen the same gauge changes its meaning, from warmth left to thaw
  // progress, and so starts again at zero.
  EXPECT_FLOAT_EQ(s.filler.fillAmount, 0.0f) << "the thaw has not started in the cold";

  Transform& zone = s.WarmZone("A");
  s.relay.TriggerEnterEvent.Invoke(zone);
  s.Seconds(1.5f);
  // 1.5 s of the 3 s thaw.
  EXPECT_NEAR(s.filler.fillAmount, 0.5f, 0.02f) << "thaw progress";
  s.Seconds(1.6f);
  ASSERT_FALSE(s.freezing.freezed);
  s.Seconds(1.0f);
  EXPECT_FLOAT_EQ(s.cue.localScale().x, 0.0f);
  EXPECT_GT(s.vignette.rectTransform().sizeDelta().x, 1990.0f) << "and leaves quickly";
  EXPECT_LT(s.vignette.color.w, 0.05f);
  // Thawed and still inside the zone, the gauge shows the warmth again, and the timer is full.
  EXPECT_FLOAT_EQ(s.filler.fillAmount, 1.0f);
}

}  // namespace
