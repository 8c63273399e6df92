// What the world renderer is given each frame: parts placed and sorted by surface and
// transparency, culling, shadows, poses, the published thaw circles, the lights, and the fading
// of what covers the character (SightLines).
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/Content.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/PointLight.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/WorldScene.h"

namespace {

// Each test changes a small shared scene, runs one engine tick and one gather through the fixture,
// then reads the lists and counters that the gather filled. The untouched scene holds a ground, a
// box and a tree of two parts, so most counts start from 1 snow part and 3 opaque ones. Instances
// are grouped by mesh key, which is why their number is summed over the groups rather than taken
// from the map's size. The tests of the frustum, the published circles and the normal matrix need
// no scene and call the code directly.
size_t Count(const std::map<MeshKey, std::vector<PartInstance>>& groups) {
  size_t n = 0;
  for (const auto& [key, list] : groups) n += list.size();
  return n;
}

class WorldSceneTest : public ::testing::Test {
 protected:
  RenderTestScene scene;
  WorldScene world;

  // One call is one frame of 1/60 s, so 60 calls make a second of poses, fades and flicker. The
  // tick runs first, so the renderer reads the scene as the components left it. The matrix is
  // projection times view and is taken from the camera anew each time, so a test may move the
  // camera between calls.
  void Gather() {
    scene.engine.Tick(1.0f / 60.0f);
    world.Gather(scene.engine, scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix(), 1.0f / 60.0f);
  }
};

TEST_F(WorldSceneTest, SortsPartsBySurfaceAndPlacesThemAtTheirObject) {
  scene.box->transform().SetPosition({1, 0, 2});
  Gather();
  EXPECT_EQ(Count(world.snow), 1u) << "the ground";
  EXPECT_EQ(Count(world.opaque), 3u) << "the box and the tree's trunk and crown";
  EXPECT_TRUE(world.transparent.empty());
  // The fourth column of the world matrix is the translation: the object at (1, 0, 2) plus the
  // part's offset of 0.75 upwards. The first column's length is the scale along x, 1.5 here.
  const PartInstance& box = world.opaque.at(MeshKey{PrimitiveShape::Box, 0.0f}).front();
  EXPECT_EQ(glm::vec3(box.world[3]), glm::vec3(1, 0.75f, 2)) << "the part's position from its object";
  EXPECT_NEAR(glm::length(glm::vec3(box.world[0])), 1.5f, 1e-5f);
  // Counts models, not parts: the tree adds one although it has two parts in the opaque list.
  EXPECT_EQ(world.modelsDrawn, 3);
}

TEST_F(WorldSceneTest, HiddenInactiveAndOffScreenModelsAreLeftOut) {
  scene.box->visible = false;
  Gather();
  EXPECT_EQ(Count(world.opaque), 2u);
  // Each step first undoes the one before, so the box is missing for a single reason at a time.
  scene.box->visible = true;
  scene.box->gameObject().SetActive(false);
  Gather();
  EXPECT_EQ(Count(world.opaque), 2u);
  scene.box->gameObject().SetActive(true);
  scene.box->transform().SetPosition({0, 0, -40});  // behind the camera
  Gather();
  EXPECT_EQ(Count(world.opaque), 2u);
  EXPECT_EQ(world.modelsCulled, 1);
  scene.box->parts[0].visible = false;
  scene.box->transform().SetPosition({0, 0, 0});
  Gather();
  EXPECT_EQ(Count(world.opaque), 2u) << "a hidden part";
}

// Each frame sees the scene as it is then: models and lights made, moved, switched and
// destroyed between two frames.
TEST_F(WorldSceneTest, EachFrameSeesTheModelsAndLightsAsTheyAreThen) {
  Gather();
  ASSERT_EQ(Count(world.opaque), 3u);
  ASSERT_TRUE(world.lights.empty());

  GameObject& post = scene.engine.scene().CreateObject("Post");
  post.transform().SetPosition({-2, 0, 0});
  Model& postModel = post.AddComponent<Model>();
  postModel.parts.push_back({.shape = PrimitiveShape::Sphere, .position = glm::vec3(0, 0.5f, 0)});
  PointLight& glow = post.AddComponent<PointLight>();
  Gather();
  EXPECT_EQ(Count(world.opaque), 4u) << "a model made since";
  ASSERT_EQ(world.lights.size(), 1u) << "a light made since";
  // No other model here uses a sphere, so the front entry under this key can only be the post's.
  ASSERT_EQ(world.opaque.count(MeshKey{PrimitiveShape::Sphere, 0.0f}), 1u);
  EXPECT_EQ(glm::vec3(world.opaque.at(MeshKey{PrimitiveShape::Sphere, 0.0f}).front().world[3]), glm::vec3(-2, 0.5f, 0));

  post.transform().SetPosition({-1, 0, 1});
  Gather();
  EXPECT_EQ(glm::vec3(world.opaque.at(MeshKey{PrimitiveShape::Sphere, 0.0f}).front().world[3]), glm::vec3(-1, 0.5f, 1))
      << "moved";
  EXPECT_EQ(world.lights.at(0).position, glm::vec3(-1, 0, 1));

  postModel.SetEnabled(false);
  glow.SetEnabled(false);
  Gather();
  EXPECT_EQ(Count(world.opaque), 3u) << "a disabled model";
  EXPECT_TRUE(world.lights.empty()) << "a disabled light";
  // Both come back before the destroy steps, so what vanishes below is gone by destruction and not
  // still switched off.
  postModel.SetEnabled(true);
  glow.SetEnabled(true);
  Gather();
  EXPECT_EQ(Count(world.opaque), 4u);
  EXPECT_EQ(world.lights.size(), 1u);

  scene.engine.DestroyImmediate(glow);
  Gather();
  EXPECT_TRUE(world.lights.empty()) << "a destroyed light";
  EXPECT_EQ(Count(world.opaque), 4u) << "its model stays";
  scene.engine.Destroy(post);
  Gather();
  EXPECT_EQ(Count(world.opaque), 3u) << "a destroyed object";

  // The ground is the first snow in the scene's order, also once its model comes back.
  GameObject& high = scene.engine.scene().CreateObject("HighSnow");
  // Placed at height 5, so groundHeight alone tells which snow was chosen.
  high.AddComponent<Model>().parts.push_back({.shape = PrimitiveShape::Plane, .position = glm::vec3(0, 5, 0),
                                              .surface = PartSurface::Snow});
  scene.ground->SetEnabled(false);
  Gather();
  EXPECT_EQ(world.groundHeight, 5.0f) << "the only snow left";
  // If a model switched on again went to the end of the order, the high snow would stay first and
  // the height would remain 5.
  scene.ground->SetEnabled(true);
  Gather();
  EXPECT_EQ(world.groundHeight, 0.0f) << "the level's ground again, made first";
}

TEST_F(WorldSceneTest, APartOutOfViewOfAModelInViewIsLeftOut) {
  // The box model keeps its part at the centre and gains one far off to the side, out of view.
  scene.box->parts.push_back({.shape = PrimitiveShape::Sphere, .position = glm::vec3(200, 0.5f, 0)});
  // The model's bounds reach from the centre out to x = 200 and so still touch the view; the
  // sphere has to be rejected by a second test on the part itself.
  Gather();
  EXPECT_EQ(world.modelsCulled, 0) << "the model is partly in view";
  EXPECT_EQ(world.partsCulled, 1);
  EXPECT_EQ(world.opaque.count(MeshKey{PrimitiveShape::Sphere, 0.0f}), 0u);
  EXPECT_EQ(Count(world.opaque), 3u);
}

TEST_F(WorldSceneTest, MeshPartsAreCulledPieceByPieceAndTheirSnowIsACapInTheSnowsReach) {
  scene.engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
  const MeshRef rock{"models/Rocks.glb", "RockBoulder"}, cap{"models/Rocks.glb", "RockBoulder_Snow"};
  // The piece counts come from the loaded file, so the test holds when the rock is remodelled. The
  // asserts below stop a model that gave no pieces from passing as 0 equal to 0.
  const size_t rockPieces = scene.engine.System<ModelLibrary>().Pieces(rock).size();
  const size_t capPieces = scene.engine.System<ModelLibrary>().Pieces(cap).size();
  ASSERT_GT(rockPieces, 0u);
  ASSERT_GT(capPieces, 0u);
  // A rock in view beside the box, with its cap; a second rock far off to the side, out of view.
  GameObject& object = scene.engine.scene().CreateObject("Rock");
  object.transform().SetPosition({-2, 0, 0});
  Model& model = object.AddComponent<Model>();
  model.parts.push_back({.shape = PrimitiveShape::Mesh, .mesh = rock});
  model.parts.push_back({.shape = PrimitiveShape::Mesh, .surface = PartSurface::Snow, .mesh = cap});
  model.parts.push_back({.shape = PrimitiveShape::Mesh, .position = glm::vec3(200, 0, 0), .mesh = rock});
  // The ground reaches from -30 to 30 and would swallow the cap's small area. Hiding it also
  // leaves the snow list with nothing but what the cap might wrongly add.
  scene.ground->visible = false;  // the snow's reach is then the cap's alone
  Gather();
  EXPECT_EQ(world.modelsCulled, 0);
  // Culling counts meshes here, not parts: the one far part adds as many as the rock has pieces.
  EXPECT_EQ(world.partsCulled, static_cast<int>(rockPieces)) << "the far rock's meshes";
  EXPECT_TRUE(world.snow.empty()) << "snow on a mesh is a cap, not ground";
  EXPECT_EQ(Count(world.caps), capPieces);
  size_t meshes = 0;
  // The box and the tree share this map; their keys carry no mesh, so they are passed over.
  for (const auto& [key, list] : world.opaque)
    if (key.mesh) meshes += list.size();
  EXPECT_EQ(meshes, rockPieces) << "the near rock's meshes only";
  // The cap's reach on the ground lies around the rock, where the ground map must cover it.
  ASSERT_LT(world.snowLo.x, world.snowHi.x);
  EXPECT_LT(world.snowLo.x, -2.0f);
  EXPECT_GT(world.snowHi.x, -2.0f);
  EXPECT_LT(world.snowHi.x, 10.0f);
  // The reach is two-dimensional: its y holds the world's z, and the rock stands at z = 0.
  EXPECT_LT(world.snowLo.y, 0.0f);
  EXPECT_GT(world.snowHi.y, 0.0f);
}

TEST_F(WorldSceneTest, TheSnowsReachCoversTheGround) {
  Gather();
  // The ground is a 60 x 60 plane at the origin.
  EXPECT_FLOAT_EQ(world.snowLo.x, -30.0f);
  EXPECT_FLOAT_EQ(world.snowLo.y, -30.0f);
  EXPECT_FLOAT_EQ(world.snowHi.x, 30.0f);
  EXPECT_FLOAT_EQ(world.snowHi.y, 30.0f);
}

TEST(Frustum, SeesWhatIsInsideOrTouchesAndNothingBeyond) {
  const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) *
                       glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const Frustum frustum(vp);
  struct Case {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  // At depth 10 the view is 10 x tan 30° = 5.77 wide to each side. A centre at x = 10 lies (10 -
  // 5.77) x cos 30° = 3.66 outside the side plane, so a radius of 5 reaches in, while x = 50 lies
  // about 38 outside. The sphere around the eye is centred 0.5 before the near plane and crosses
  // it with its radius of 2.
  for (const Case& c : {Case{"straight ahead", {0, 0, -10}, 0.0f, true},
                        Case{"behind the eye", {0, 0, 10}, 1.0f, false},
                        Case{"beyond the far plane", {0, 0, -120}, 1.0f, false},
                        Case{"off to the side", {50, 0, -10}, 1.0f, false},
                        Case{"off to the side but reaching in", {10, 0, -10}, 5.0f, true},
                        Case{"wrapping the eye", {0, 0, 0}, 2.0f, true}})
    EXPECT_EQ(frustum.Sees(c.centre, c.radius), c.seen) << c.what;
  // A unit cube scaled by 2, 4 and 8 reaches at most half of 2 + 4 + 8 from its centre.
  EXPECT_FLOAT_EQ(PlacedUnitRadius(glm::scale(glm::mat4(1.0f), glm::vec3(2, 4, 8))), 7.0f);
}

TEST_F(WorldSceneTest, TransparentPartsComeBackToFront) {
  // Transparency can come from the model's tint, as here, or from the part's own colour, as with
  // the ghost below; either moves the part out of the opaque list.
  scene.box->tint = glm::vec4(1, 1, 1, 0.5f);
  GameObject& nearObject = scene.engine.scene().CreateObject("Ghost");
  nearObject.transform().SetPosition({0, 0, -6});
  Model& ghost = nearObject.AddComponent<Model>();
  ghost.parts.push_back({.shape = PrimitiveShape::Sphere, .color = glm::vec4(1, 1, 1, 0.3f)});
  Gather();
  ASSERT_EQ(world.transparent.size(), 2u);
  EXPECT_EQ(world.transparent[0].first.shape, PrimitiveShape::Box) << "the farther one first";
  EXPECT_EQ(world.transparent[1].first.shape, PrimitiveShape::Sphere);
  EXPECT_FLOAT_EQ(world.transparent[0].second.color.w, 0.5f) << "the model's tint multiplies in";
}

TEST_F(WorldSceneTest, ModelsCastShadowsOnTheGround) {
  // The box stays at height 0 while the ground rises, so a shadow at 0.3 shows that its height
  // comes from the ground and not from the model.
  scene.ground->transform().SetPosition({0, 0.3f, 0});
  Gather();
  EXPECT_FLOAT_EQ(world.groundHeight, 0.3f);
  ASSERT_EQ(world.shadows.size(), 2u) << "the box and the tree; the ground casts none";
  EXPECT_EQ(world.shadows[0].centre, glm::vec3(0, 0.3f, 0)) << "on the ground, under the model";
  EXPECT_NEAR(world.shadows[0].radius, 0.9f * scene.box->FootprintRadius(), 1e-4f);

  scene.box->castShadow = false;
  // A radius set on the model is used as it is, without the 0.9 that scales the footprint.
  scene.engine.scene().Find("Tree")->GetComponent<Model>()->shadowRadius = 2.5f;
  Gather();
  ASSERT_EQ(world.shadows.size(), 1u);
  EXPECT_FLOAT_EQ(world.shadows[0].radius, 2.5f);

  // The box still casts none from the step above, so an empty list speaks for the tree alone.
  scene.engine.scene().Find("Tree")->transform().SetPosition({3, 20, 1});
  Gather();
  EXPECT_TRUE(world.shadows.empty()) << "high in the air, no shadow";
}

TEST_F(WorldSceneTest, AnAnimatorAboveTheModelPosesIt) {
  GameObject& player = scene.engine.scene().CreateObject("Player");
  Animator& animator = player.AddComponent<Animator>();
  // The model sits on a child without an animator, so its pose has to be found by going up the
  // parents.
  GameObject& body = scene.engine.scene().CreateObject("Body", &player.transform());
  Model& model = body.AddComponent<Model>();
  model.parts.push_back({.shape = PrimitiveShape::Capsule, .position = glm::vec3(0, 1, 0), .scale = glm::vec3(0.5f, 1, 0.5f)});
  animator.SetBool("Freezed", true);
  for (int i = 0; i < 60; ++i) Gather();
  const PartInstance& part = world.opaque.at(MeshKey{PrimitiveShape::Capsule, 2.0f}).front();
  EXPECT_GT(world.PoseOf(animator).frost, 0.9f);
  EXPECT_LT(part.color.x, 0.95f) << "frosted";
  // The gather consumes the trigger, so code that asks for it after the frame no longer finds it.
  animator.SetTrigger("Cut");
  Gather();
  EXPECT_FALSE(animator.ConsumeTrigger("Cut")) << "seen once, by the renderer";
  EXPECT_GE(world.PoseOf(animator).cutTime, 0.0f);
}

TEST_F(WorldSceneTest, FlamesAreTheirOwnSurface) {
  scene.box->parts[0].surface = PartSurface::Flame;
  Gather();
  EXPECT_EQ(Count(world.flames), 1u);
  EXPECT_EQ(Count(world.opaque), 2u) << "the tree only";
}

TEST_F(WorldSceneTest, OnlyTheLitLightsNearestToWhereTheCameraLooksLightTheFrame) {
  auto light = [&](glm::vec3 at, float intensity = 1.0f) -> PointLight& {
    GameObject& o = scene.engine.scene().CreateObject("Light");
    o.transform().SetPosition(at);
    PointLight& l = o.AddComponent<PointLight>();
    l.color = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    l.intensity = intensity;
    return l;
  };
  // The lights are made out of order. Their distances from the origin are 8.06, 1.73, 3.16, 5.48,
  // 2.24 and 6.08, so the first and the last made are the ones left out.
  light({8, 1, 0});
  light({1, 1, 1}, 2.0f);
  light({0, 1, -3});
  light({-5, 1, 2});
  light({2, 1, 0});
  light({0, 1, 6});
  // This light and the next two are nearer than any lit one, at most 1.12 from the origin, so one
  // that slipped through would take the first slot.
  light({0.5f, 1, 0}, 0.0f);                              // unlit: a campfire at level 0
  light({0.2f, 1, 0}).gameObject().SetActive(false);      // on an inactive object
  light({0.3f, 1, 0}).range = 0.0f;                        // reaching nothing
  Gather();
  EXPECT_NEAR(glm::length(world.focus), 0.0f, 1e-3f) << "the camera looks at the origin";
  ASSERT_EQ(world.lights.size(), static_cast<size_t>(WorldScene::kMaxLights));
  // Must hold at least kMaxLights entries, since the loop below indexes it up to that limit.
  const glm::vec3 nearest[] = {{1, 1, 1}, {2, 1, 0}, {0, 1, -3}, {-5, 1, 2}};
  for (int i = 0; i < WorldScene::kMaxLights; ++i) EXPECT_EQ(world.lights[i].position, nearest[i]) << i;
  EXPECT_EQ(world.lights[0].color, glm::vec3(2.0f, 1.0f, 0.5f)) << "colour times intensity";

  // The camera moves on: the fires near its new view light the frame.
  scene.camera->transform().SetPosition({8, 12, -12});
  // Turned after it is moved, because the direction to the target depends on where the camera
  // stands. The focus becomes (8, 0, 0), one unit below the first light.
  scene.camera->transform().LookAt({8, 0, 0});
  Gather();
  ASSERT_FALSE(world.lights.empty());
  EXPECT_EQ(world.lights[0].position, glm::vec3(8, 1, 0));

  // A light whose reach lies wholly outside the view takes no slot, however near.
  for (PointLight* l : scene.engine.scene().FindObjectsOfType<PointLight>()) l->intensity = 0.0f;
  light({16, 1, 0}).range = 1.0f;  // beside the view
  light({8, 1, -40}).range = 3.0f;  // behind the camera
  // It lies 9.06 from the focus against 8.06 for the light beside the view, so distance alone
  // would put the wrong one first.
  light({8, 1, 9}).range = 3.0f;    // farther, but in view
  Gather();
  ASSERT_EQ(world.lights.size(), 1u);
  EXPECT_EQ(world.lights[0].position, glm::vec3(8, 1, 9));
}

TEST_F(WorldSceneTest, AFlickeringLightWavesWithinItsAmountAndNeverGoesOut) {
  GameObject& o = scene.engine.scene().CreateObject("Fire");
  PointLight& l = o.AddComponent<PointLight>();
  l.color = glm::vec4(1.0f);
  l.flicker = 0.3f;
  float lo = 1e9f, hi = -1e9f;
  // Four seconds of frames. With white at intensity 1 the red channel is the flicker factor
  // itself: an amount of 0.3 only dims, between 1 - 0.3 = 0.7 and 1. The size check in each frame
  // shows that the light never drops out of the list.
  for (int i = 0; i < 240; ++i) {
    Gather();
    ASSERT_EQ(world.lights.size(), 1u);
    lo = std::min(lo, world.lights[0].color.x);
    hi = std::max(hi, world.lights[0].color.x);
  }
  EXPECT_GE(lo, 0.7f - 1e-4f);
  EXPECT_LE(hi, 1.0f + 1e-4f);
  EXPECT_GT(hi - lo, 0.1f) << "it does waver";
}

TEST(WorldSceneCircles, ReadsEveryPublishedCircle) {
  Engine engine;
  ShaderGlobals& g = engine.System<ShaderGlobals>();
  EXPECT_TRUE(WorldScene::PublishedCircles(g).empty());
  g.SetVector("_ObjPos1", {1, 0, 2, 0});
  g.SetFloat("_Radius1", 4.0f);
  // The gap must not end the search: circle 3 is still expected, as the second entry of the
  // result.
  g.SetVector("_ObjPos3", {5, 0, 5, 0});  // campfire 2 not yet published
  g.SetVector("_Radius3", {7, 0, 0, 0});  // a radius given as a vector reads its x
  g.SetVector("_ObjPos4", {9, 0, 9, 0});  // no radius: no circle
  g.SetVector("_ObjPos5", {9, 0, 9, 0});
  g.SetFloat("_Radius5", 0.0f);           // radius 0: nothing thawed
  std::vector<ThawCircle> circles = WorldScene::PublishedCircles(g);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].centre, glm::vec3(1, 0, 2));
  EXPECT_EQ(circles[0].radius, 4.0f);
  EXPECT_EQ(circles[1].centre, glm::vec3(5, 0, 5));
  EXPECT_EQ(circles[1].radius, 7.0f);
}

TEST(WorldSceneMath, NormalMatrixUndoesNonUniformScale) {
  glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(4, 1, 1));
  // The normal (1, 1) is divided by the scale, not multiplied, and becomes (0.25, 1) before it is
  // normalised. Using the model matrix itself would give (4, 1) and tip it the wrong way.
  glm::vec3 n = glm::normalize(NormalMatrix(m) * glm::normalize(glm::vec3(1, 1, 0)));
  EXPECT_GT(n.y, n.x) << "a slope stretched along x gets flatter, its normal steeper";
  // A zero matrix has no inverse, so the identity is returned in its place.
  EXPECT_EQ(NormalMatrix(glm::mat4(0.0f)), glm::mat3(1.0f)) << "a scale of 0 does not divide by 0";
}

// The character (a model kept in sight) behind a wall as the camera sees it: the wall fades
// while it covers him, the box and the tree beside the line of sight and the ground do not,
// nor does the character; once he steps clear, the wall comes back.
TEST_F(WorldSceneTest, WhatCoversTheCharacterFromTheCameraFadesAndComesBack) {
  GameObject& hero = scene.engine.scene().CreateObject("Character");
  hero.transform().SetPosition({0, 0, 4});
  Model& body = hero.AddComponent<Model>();
  // The height marks this model as the one to keep in sight; the wall and the others leave it
  // unset.
  body.sightHeight = 1.7f;
  body.parts.push_back({.shape = PrimitiveShape::Capsule, .position = glm::vec3(0, 0.85f, 0), .scale = glm::vec3(0.6f, 1.7f, 0.6f)});
  GameObject& wall = scene.engine.scene().CreateObject("Wall");
  wall.transform().SetPosition({0, 0, 2.5f});
  Model& wallModel = wall.AddComponent<Model>();
  wallModel.parts.push_back({.shape = PrimitiveShape::Box, .position = glm::vec3(0, 1.5f, 0), .scale = glm::vec3(3, 3, 0.4f)});

  // Finds the wall by its place, object plus part offset, which these numbers give exactly. A
  // solid wall is not in the transparent list, so not finding it means an alpha of 1.
  auto wallAlpha = [&]() -> float {
    for (const auto& [key, inst] : world.transparent)
      if (glm::vec3(inst.world[3]) == glm::vec3(0, 1.5f, 2.5f)) return inst.color.w;
    return 1.0f;
  };
  Gather();
  EXPECT_LT(wallAlpha(), 1.0f) << "the wall starts fading at once";
  for (int i = 0; i < 30; ++i) Gather();
  EXPECT_NEAR(wallAlpha(), SightLines::kCoveringAlpha, 1e-4f) << "and stays faded while it covers him";
  EXPECT_EQ(world.transparent.size(), 1u) << "only the wall: the box, the tree, the ground and he stay solid";
  // The box, the tree's two parts and the character.
  EXPECT_EQ(Count(world.opaque), 4u);
  EXPECT_EQ(Count(world.snow), 1u);

  // One frame later the wall is only part of the way back; half a second later it has left the
  // transparent list altogether, so it is drawn as opaque again and not as transparent with an
  // alpha of 1.
  hero.transform().SetPosition({-8, 0, 4});
  Gather();
  EXPECT_GT(wallAlpha(), SightLines::kCoveringAlpha) << "fading back";
  for (int i = 0; i < 30; ++i) Gather();
  EXPECT_TRUE(world.transparent.empty()) << "solid again once clear";
}

}  // namespace

#endif
