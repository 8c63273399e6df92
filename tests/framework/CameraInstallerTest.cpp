// Fitting the cameras' view to the screen's aspect ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "FrameworkScene.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "framework/CameraInstaller.h"

namespace framework_test {
namespace {

using Tarvel::CameraInstaller;
using Tarvel::GameStateID;

// Checks how a CameraInstaller refits the cameras it is given when the screen's aspect ratio
// differs from the design resolution's. A test sets the installer's fields first, then calls
// scene.Build(), which ends the batch and wakes the scene, then scene.Frame(), and reads the
// cameras afterwards. A later resize needs only SetSize and another frame. With the fixture's
// values the design aspect is 1080/1920 = 0.5625 and the screen's is 1080/2340 = 0.4615, so 60
// degrees becomes about 70.26.
class CameraInstallerTest : public ::testing::Test {
 protected:
  CameraInstallerTest() {
    scene.AddState(GameStateID::Game, "GameState");
    scene.Launch({GameStateID::Game});
    installer.targetResolution = {1080.0f, 1920.0f};
    scene.engine.System<Screen>().SetSize(1080, 2340);
  }
  Camera& AddCamera(const std::string& name, float fov) {
    auto& camera = scene.engine.scene().CreateObject(name).AddComponent<Camera>();
    camera.fieldOfView = fov;
    return camera;
  }
  FrameworkScene scene;
  // Initialized from scene.root, so it must stay declared after scene; the constructor body, which
  // uses both, runs last.
  CameraInstaller& installer = scene.root.AddComponent<CameraInstaller>();
};

TEST_F(CameraInstallerTest, KeepsTheHorizontalAngleOfTheDesignResolution) {
  installer.scaleFOV = true;
  Camera& camera = AddCamera("Main", 60.0f);
  Camera& other = AddCamera("Other", 60.0f);
  installer.cameras = {&camera};
  LogCapture log;
  scene.Build();
  scene.Frame();

  // 2 atan(tan(30°) × 0.5625 / 0.4615): the taller screen shows more vertically.
  double expected =
      2.0 * std::atan(std::tan(30.0 * M_PI / 180.0) * 0.5625 / (1080.0 / 2340.0)) * 180.0 / M_PI;
  EXPECT_NEAR(camera.fieldOfView, 70.26, 0.01);
  EXPECT_NEAR(camera.fieldOfView, expected, 1e-3);
  EXPECT_EQ(other.fieldOfView, 60.0f) << "only the listed cameras";
  EXPECT_TRUE(log.Contains("Current screen size is 1080x2340. Aspect ratio is 0.4615", LogLevel::Info));
  EXPECT_TRUE(scene.bootstrap.gameStarted());
}

// A phone turned on its side keeps the upright phone's vertical view and shows more to the
// sides; a taller phone still widens its vertical view to keep the horizontal one.
TEST_F(CameraInstallerTest, KeepingTheVerticalViewCapsOnlyWiderScreens) {
  installer.scaleFOV = true;
  installer.keepVerticalView = true;
  Camera& camera = AddCamera("Main", 60.0f);
  installer.cameras = {&camera};
  scene.Build();
  scene.Frame();
  EXPECT_NEAR(camera.fieldOfView, 70.26, 0.01) << "1080 x 2340, taller than the design";
  // Holding the horizontal angle would narrow 60 degrees to about 20.7 at 1280 x 720. The camera
  // enters the loop at 70.26, so reading 60 also shows that the fit does not start from the
  // current value.
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1080, 1080}}) {
    scene.engine.System<Screen>().SetSize(width, height);
    scene.Frame();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f) << width << " x " << height;
  }
  scene.engine.System<Screen>().SetSize(1080, 1920);
  scene.Frame();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f) << "the design resolution itself";
}

TEST_F(CameraInstallerTest, DoesNothingUnlessSwitchedOn) {
  Camera& camera = AddCamera("Main", 60.0f);
  // This puts the camera in reach, so only scaleFOV, left unset, can keep it at 60.
  installer.allCameras = true;
  scene.Build();
  scene.Frame();
  EXPECT_EQ(camera.fieldOfView, 60.0f);
  EXPECT_TRUE(installer.fovDictionary.empty());
}

TEST_F(CameraInstallerTest, AllCamerasIncludesOrthographicOnesWhoseSizeIsFitted) {
  installer.scaleFOV = true;
  installer.allCameras = true;
  Camera& perspective = AddCamera("Perspective", 50.0f);
  Camera& ortho = AddCamera("Ortho", 60.0f);
  ortho.orthographic = true;
  ortho.orthographicSize = 8.0f;
  scene.Build();
  scene.Frame();
  float aspect = 1080.0f / 2340.0f;
  EXPECT_FLOAT_EQ(perspective.fieldOfView, CameraInstaller::FitFieldOfView(50.0f, 0.5625f, aspect));
  // The size goes through the same function as an angle, while the orthographic camera's field of
  // view stays untouched.
  EXPECT_FLOAT_EQ(ortho.orthographicSize, CameraInstaller::FitFieldOfView(8.0f, 0.5625f, aspect));
  EXPECT_EQ(ortho.fieldOfView, 60.0f);
}

TEST_F(CameraInstallerTest, ClampsTheTargetAspectNotTheScreens) {
  installer.scaleFOV = true;
  installer.clampAspectRatio = true;
  // The range caps the design aspect of 0.5625 at 0.5, while the screen's 0.4615 already lies
  // inside it. The result is about 64.05 degrees rather than 70.26.
  installer.screenRatioClamp = {0.3f, 0.5f};
  Camera& camera = AddCamera("Main", 60.0f);
  installer.cameras = {&camera};
  scene.Build();
  scene.Frame();
  EXPECT_FLOAT_EQ(camera.fieldOfView, CameraInstaller::FitFieldOfView(60.0f, 0.5f, 1080.0f / 2340.0f));
}

TEST_F(CameraInstallerTest, BaseValuesAreReadOnceSoResizesNeverCompound) {
  installer.scaleFOV = true;
  Camera& first = AddCamera("First", 60.0f);
  installer.cameras = {&first};
  scene.Build();
  scene.Frame();
  float fitted = first.fieldOfView;

  Camera& second = AddCamera("Second", 40.0f);
  // No frame is stepped before the checks, so the call itself must fit the new camera: 40 degrees
  // becomes about 47.84.
  installer.AddCamera(second, true);
  EXPECT_FLOAT_EQ(first.fieldOfView, fitted);
  EXPECT_FLOAT_EQ(second.fieldOfView, CameraInstaller::FitFieldOfView(40.0f, 0.5625f, 1080.0f / 2340.0f));

  LogCapture log;
  // A refused repeat must leave 70.26 in place; taking that as a new base would give about 81.2.
  installer.AddCamera(first, true);
  EXPECT_TRUE(log.Contains("Camera was already added"));
  EXPECT_FLOAT_EQ(first.fieldOfView, fitted);
}

TEST_F(CameraInstallerTest, AResizedWindowIsFittedAgainFromTheBaseValue) {
  installer.scaleFOV = true;
  Camera& camera = AddCamera("Main", 60.0f);
  installer.cameras = {&camera};
  scene.Build();
  scene.Frame();
  EXPECT_NEAR(camera.fieldOfView, 70.26, 0.01);
  scene.engine.System<Screen>().SetSize(1080, 1920);  // back to the design aspect
  // Fitting the current 70.26 at the design aspect would leave it at 70.26, so only the base value
  // can bring back 60.
  scene.Frame();
  EXPECT_NEAR(camera.fieldOfView, 60.0, 1e-3);
  scene.engine.System<Screen>().SetSize(1080, 2340);
  scene.Frame();
  EXPECT_NEAR(camera.fieldOfView, 70.26, 0.01) << "never compounded";
}

TEST_F(CameraInstallerTest, ACameraListedTwiceStopsTheStartUp) {
  installer.scaleFOV = true;
  Camera& camera = AddCamera("Main", 60.0f);
  installer.cameras = {&camera, &camera};
  LogCapture log;
  scene.Build();
  scene.Frame();
  EXPECT_TRUE(log.Contains("the camera 'Main' is listed twice", LogLevel::Error));
  EXPECT_FALSE(scene.bootstrap.gameStarted());
  EXPECT_EQ(camera.fieldOfView, 60.0f);
}

TEST_F(CameraInstallerTest, AnUnsetTargetResolutionIsReportedAndChangesNothing) {
  installer.scaleFOV = true;
  // Zero by zero has no aspect ratio (0/0 is NaN in floating point), so the camera must keep its
  // 60 degrees.
  installer.targetResolution = {0.0f, 0.0f};
  Camera& camera = AddCamera("Main", 60.0f);
  installer.cameras = {&camera};
  LogCapture log;
  scene.Build();
  scene.Frame();
  EXPECT_TRUE(log.Contains("targetResolution", LogLevel::Error));
  EXPECT_EQ(camera.fieldOfView, 60.0f);
}

}  // namespace
}  // namespace framework_test
