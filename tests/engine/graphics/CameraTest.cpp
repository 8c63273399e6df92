// The camera's projections (world to screen and viewport, back again), its clip space, and the
// choice of the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/graphics/Camera.h"
#include "support/Matchers.h"

namespace {

// Each case gets a fresh engine, cameras on scene objects and, where pixels matter, a Screen size,
// and the results are compared with positions worked out from the view geometry. World points go
// to the screen with y counted up from the bottom edge and depth in z, then back as points and
// rays. The clip-space test multiplies the camera's matrices itself. The main-camera tests switch
// objects and components on and off and read Camera::main and Camera::allCameras, which are static
// and take no engine, so no test here has two engines alive at once.
constexpr float kPixelTolerance = 0.01f;

// The new object is active and the camera enabled, so it counts in Camera::allCameras as soon as
// this returns. A test that must set values before the camera wakes has to build its object by
// hand.
Camera& AddCamera(Engine& engine, const std::string& name) {
  return engine.scene().CreateObject(name).AddComponent<Camera>();
}

// A point in front of a 60-degree camera at the origin, given as fractions of the half extents
// of the view at its depth: (1, 0) lies on the right edge, (0, 1) on the top edge.
struct PerspectiveCase {
  const char* name;
  int width, height;
  float right, up;  // fractions of the half width / half height at the point's depth
  // Also the point's world z, because the camera stays at the origin looking along +Z.
  float depth;
};

TEST(CameraProjection, PerspectivePointsLandWhereTheViewGeometryPutsThem) {
  const PerspectiveCase cases[] = {
      {"centre, portrait", 1080, 1920, 0.0f, 0.0f, 10.0f},
      {"right of centre, portrait", 1080, 1920, 0.5f, 0.0f, 10.0f},
      {"above centre, portrait", 1080, 1920, 0.0f, 0.5f, 10.0f},
      {"up and left, tall portrait", 1080, 2340, -0.25f, 0.75f, 4.0f},
      {"centre, landscape", 1920, 1080, 0.0f, 0.0f, 25.0f},
      {"right and down, landscape", 1920, 1080, 0.5f, -0.5f, 25.0f},
  };
  for (const PerspectiveCase& c : cases) {
    Engine engine;
    engine.System<Screen>().SetSize(c.width, c.height);
    Camera& camera = AddCamera(engine, "Camera");
    camera.fieldOfView = 60.0f;

    // The field of view is vertical, so half of 60 degrees gives the half height and the aspect
    // ratio gives the width. For the second case: 0.5774 * 10 = 5.77 high, times 1080 / 1920 =
    // 3.25 wide, so the point's x is 1.62.
    float halfHeight = std::tan(glm::radians(30.0f)) * c.depth;
    float halfWidth = halfHeight * static_cast<float>(c.width) / static_cast<float>(c.height);
    glm::vec3 world(c.right * halfWidth, c.up * halfHeight, c.depth);
    // Fractions from -1 to 1 become 0 to 1 of the screen: right 0.5 on a width of 1080 gives 810,
    // and up 0.75 on a height of 2340 gives 2047.5.
    glm::vec3 expected(c.width * (0.5f + 0.5f * c.right), c.height * (0.5f + 0.5f * c.up), c.depth);
    EXPECT_THAT(camera.WorldToScreenPoint(world), VecNear(expected, kPixelTolerance)) << c.name;
  }
}

TEST(CameraProjection, ScreenAxesFollowTheCameraTransform) {
  Engine engine;
  engine.System<Screen>().SetSize(1080, 1920);
  Camera& camera = AddCamera(engine, "Camera");

  // High and behind, looking down at the origin: the origin is at the centre, at its distance.
  camera.transform().SetPosition({0.0f, 10.0f, -10.0f});
  // A positive turn about X tips the view down: at 45 degrees forward is (0, -0.707, 0.707), which
  // leads from (0, 10, -10) straight through the origin.
  camera.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  EXPECT_THAT(camera.WorldToScreenPoint({0, 0, 0}), VecNear({540, 960, std::sqrt(200.0f)}, kPixelTolerance))
      << "origin under a camera tilted down";
  // Farther along +Z is higher on the screen; +X is to the right.
  EXPECT_GT(camera.WorldToScreenPoint({0, 0, 3}).y, 960.0f);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 540.0f);

  // Turned to look along +X, the camera's right is -Z (left-handed, +Y up).
  camera.transform().SetPosition({0, 0, 0});
  camera.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  glm::vec3 p = camera.WorldToScreenPoint({10.0f, 0.0f, -1.0f});
  EXPECT_GT(p.x, 540.0f);
  EXPECT_NEAR(p.y, 960.0f, kPixelTolerance);
  // Depth is measured along the view direction and not as the distance to the point, which would
  // be about 10.05 here.
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);

  // Behind the camera, depth is negative.
  EXPECT_LT(camera.WorldToScreenPoint({-5.0f, 0.0f, 0.0f}).z, 0.0f);
}

TEST(CameraProjection, OrthographicSizeIsHalfTheViewHeight) {
  Engine engine;
  engine.System<Screen>().SetSize(1080, 1920);
  Camera& camera = AddCamera(engine, "Camera");
  camera.orthographic = true;
  camera.orthographicSize = 5.0f;
  camera.transform().SetPosition({2.0f, 1.0f, -3.0f});
  // 5 * 0.5625 = 2.8125, so the right edge of the view lies at world x = 4.8125.
  const float halfWidth = 5.0f * 1080.0f / 1920.0f;

  // Depth does not change where an orthographic point lands.
  EXPECT_THAT(camera.WorldToScreenPoint({2, 1, 7}), VecNear({540, 960, 10}, kPixelTolerance)) << "centre";
  // y = 6 is the camera's 1 plus the size of 5, hence the top row, and the depth is 50 - (-3) =
  // 53.
  EXPECT_THAT(camera.WorldToScreenPoint({2, 6, 50}), VecNear({540, 1920, 53}, kPixelTolerance)) << "top edge";
  EXPECT_THAT(camera.WorldToScreenPoint({2 + halfWidth, 1, 1}), VecNear({1080, 960, 4}, kPixelTolerance))
      << "right edge";
  // Half of the half extents to the left and down leaves a quarter of each screen side: 1080 / 4 =
  // 270 and 1920 / 4 = 480.
  EXPECT_THAT(camera.WorldToScreenPoint({2 - halfWidth * 0.5f, 1 - 2.5f, 1}), VecNear({270, 480, 4}, kPixelTolerance))
      << "lower left quarter";
}

TEST(CameraProjection, ViewportIsTheScreenPointOverTheScreenSize) {
  for (bool orthographic : {false, true}) {
    Engine engine;
    engine.System<Screen>().SetSize(1080, 2340);
    Camera& camera = AddCamera(engine, "Camera");
    camera.orthographic = orthographic;
    camera.transform().SetPosition({1.0f, 8.0f, -6.0f});
    camera.transform().SetEulerAngles({50.0f, 20.0f, 0.0f});
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-2, 0, 9)}) {
      glm::vec3 screen = camera.WorldToScreenPoint(world);
      glm::vec3 viewport = camera.WorldToViewportPoint(world);
      // The factor of 1 for z says that both calls return the same depth, in world units; only x
      // and y are scaled by the screen size.
      EXPECT_THAT(screen, VecNear(viewport * glm::vec3(1080, 2340, 1), kPixelTolerance))
          << (orthographic ? "orthographic" : "perspective");
    }
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 2340);
  }
}

TEST(CameraProjection, ScreenToWorldInvertsWorldToScreen) {
  for (bool orthographic : {false, true}) {
    Engine engine;
    engine.System<Screen>().SetSize(1080, 1920);
    Camera& camera = AddCamera(engine, "Camera");
    camera.orthographic = orthographic;
    camera.transform().SetPosition({0.0f, 12.0f, -8.0f});
    camera.transform().SetEulerAngles({55.0f, -30.0f, 0.0f});
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(4, 0, -2), glm::vec3(-3, 2, 6)}) {
      // The round trip needs the z of the screen point: under perspective a pixel alone stands for
      // a whole line of world points, and the depth picks one of them.
      glm::vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
      EXPECT_THAT(back, VecNear(world, 1e-3f)) << (orthographic ? "orthographic" : "perspective");
    }
  }
}

TEST(CameraProjection, RayThroughAScreenPointPassesThroughItsWorldPoint) {
  Engine engine;
  engine.System<Screen>().SetSize(1080, 1920);
  Camera& camera = AddCamera(engine, "Camera");
  camera.transform().SetPosition({0.0f, 10.0f, -10.0f});
  camera.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});

  // The pixel alone sets the direction here; z is 0, while the second ray below is asked for with
  // a depth in z.
  Camera::Ray centre = camera.ScreenPointToRay({540, 960, 0});
  EXPECT_THAT(centre.direction, VecNear(camera.transform().forward(), 1e-5f)) << "centre ray direction";

  glm::vec3 target(3.0f, 0.0f, 2.0f);
  Camera::Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(target));
  // Measured from the ray's own origin, so the check holds wherever on the line the ray starts.
  glm::vec3 toTarget = glm::normalize(target - ray.origin);
  EXPECT_THAT(ray.direction, VecNear(toTarget, 1e-4f)) << "ray toward a world point";
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

// The renderer relies on OpenGL's clip space: depth -1 at the near plane, +1 at the far plane.
TEST(CameraProjection, ClipSpaceDepthRunsFromMinusOneAtNearToOneAtFar) {
  for (bool orthographic : {false, true}) {
    Engine engine;
    Camera& camera = AddCamera(engine, "Camera");
    camera.orthographic = orthographic;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200.0f;
    camera.transform().SetPosition({5.0f, 0.0f, 0.0f});
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    auto ndcDepth = [&](float depth) {
      // x = 5 matches the camera's position, which puts the point on the view axis, and with the
      // camera at z = 0 and unturned the world z is the depth.
      glm::vec4 clip = viewProjection * glm::vec4(5.0f, 0.0f, depth, 1.0f);
      // The divide matters for perspective, where w grows with depth; for an orthographic view w
      // is 1.
      return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(200.0f), 1.0f, 1e-4f);
    // Depth must keep rising between the planes or nearer surfaces would not win the depth test.
    // Perspective gives about 0.905 and 0.955 here, orthographic about -0.905 and -0.805.
    EXPECT_LT(ndcDepth(10.0f), ndcDepth(20.0f));
  }
}

TEST(CameraSettings, DegenerateValuesFromContentAreReportedAndReplaced) {
  Engine engine;
  LogCapture log;
  GameObject& go = engine.scene().CreateObject("Rig");
  // Held inactive so that AddComponent does not wake the camera: the values are checked on waking,
  // and the bad ones must be in place by then.
  go.SetActive(false);
  Camera& camera = go.AddComponent<Camera>();
  camera.fieldOfView = 0.0f;
  camera.orthographicSize = -1.0f;
  // Each plane is a usable distance alone; it is their order that is wrong, so both are replaced
  // as a pair.
  camera.nearClipPlane = 10.0f;
  camera.farClipPlane = 5.0f;
  go.SetActive(true);  // wakes the camera

  EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
  EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(camera.farClipPlane, 1000.0f);
  EXPECT_TRUE(log.Contains("Camera on 'Rig': fieldOfView 0", LogLevel::Error));
  EXPECT_TRUE(log.Contains("orthographicSize -1", LogLevel::Error));
  EXPECT_TRUE(log.Contains("clip planes 10 to 5", LogLevel::Error));
}

TEST(CameraMain, PrefersTheFirstActiveEnabledCameraTaggedMainCamera) {
  Engine engine;
  Camera& untagged = AddCamera(engine, "Untagged");
  Camera& inactive = AddCamera(engine, "Inactive");
  inactive.gameObject().tag = "MainCamera";
  inactive.gameObject().SetActive(false);
  Camera& disabled = AddCamera(engine, "Disabled");
  disabled.gameObject().tag = "MainCamera";
  disabled.SetEnabled(false);
  Camera& tagged = AddCamera(engine, "Tagged");
  tagged.gameObject().tag = "MainCamera";
  Camera& secondTagged = AddCamera(engine, "SecondTagged");
  secondTagged.gameObject().tag = "MainCamera";

  // Untagged comes earlier in the scene but loses to a tagged camera, and the two tagged ones
  // before this are passed over because they are not running. The list below ignores tags and
  // leaves out only those two.
  EXPECT_EQ(Camera::main(), &tagged);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged, &tagged, &secondTagged}));
}

TEST(CameraMain, FallsBackToTheFirstCameraAndThenToNone) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());

  Camera& first = AddCamera(engine, "First");
  AddCamera(engine, "Second");
  EXPECT_EQ(Camera::main(), &first);

  // Takes effect without a Tick, and the reference `first` must not be used after it.
  engine.DestroyImmediate(first.gameObject());
  EXPECT_EQ(Camera::main()->gameObject().name, "Second");
}

// The cameras are listed as they are enabled and disabled: every way a camera starts or stops
// counting shows at once, and one that comes back takes its place in the scene's order again.
TEST(CameraMain, FollowsCamerasAsTheyAreEnabledDisabledAndDestroyed) {
  Engine engine;
  Camera& first = AddCamera(engine, "First");
  Camera& second = AddCamera(engine, "Second");
  Camera& third = AddCamera(engine, "Third");
  using List = std::vector<Camera*>;

  first.SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (List{&second, &third}));
  EXPECT_EQ(Camera::main(), &second);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::allCameras(), (List{&first, &second, &third})) << "back in the scene's order";

  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (List{&first, &third}));
  second.gameObject().SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (List{&first, &second, &third}));

  // Below an inactive parent, and out with it.
  GameObject& rig = engine.scene().CreateObject("Rig");
  // Tagged and created last, so it becomes the main camera although three untagged ones stand
  // before it.
  Camera& child = engine.scene().CreateObject("Child", &rig.transform()).AddComponent<Camera>();
  child.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), &child);
  // The child's own active flag is not touched; the parent's state alone takes its camera out.
  rig.SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  rig.SetActive(true);
  EXPECT_EQ(Camera::main(), &child);

  engine.Destroy(child.gameObject());
  // Destroy waits for the end of the frame, so the list is only right after this Tick.
  engine.Tick(0.01f);
  EXPECT_EQ(Camera::allCameras(), (List{&first, &second, &third})) << "destroyed at the end of the frame";
  // Given the component and not its object, this removes the camera and leaves the object in the
  // scene.
  engine.DestroyImmediate(second);
  EXPECT_EQ(Camera::allCameras(), (List{&first, &third})) << "the component alone";
}

TEST(CameraMain, ACameraAddedLaterToAnEarlyObjectKeepsTheScenesOrder) {
  Engine engine;
  GameObject& early = engine.scene().CreateObject("Early");
  Camera& later = AddCamera(engine, "Later");
  Camera& onEarly = early.AddComponent<Camera>();
  // The order follows the objects and not the moment each camera was added: onEarly came second,
  // but its object was created first.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&onEarly, &later}));
  EXPECT_EQ(Camera::allCameras(), engine.scene().FindObjectsOfType<Camera>()) << "as a scan of the scene lists them";
}

}  // namespace
