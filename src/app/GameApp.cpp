#include "app/GameApp.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/GameTypes.h"

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

// One line on standard error and the exit code of a run that cannot go on.
int Fail(const std::string& message) {
  std::cerr << "frostfire: " << message << "\n";
  return 2;
}

}  // namespace

int RunGame(const AppOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) return Fail(options.dataDir.string() + ": cannot create the data folder: " + ec.message());
  if (!std::filesystem::is_directory(options.contentDir, ec))
    return Fail(options.contentDir.string() + ": no such content folder");

  Log::Configure(LogLevel::Warning, (options.dataDir / "frostfire.log").string());
  if (!options.headless) Log::Info("This build has no window yet; running headless.");
  RegisterGameTypes();

  EngineSettings settings;
  settings.seed = options.seed;
  settings.sceneLoader = Content::SceneLoader();
  Engine engine(settings);
  engine.System<Screen>().SetSize(540, 960);
  engine.System<Content>().SetRoot(options.contentDir);
  try {
    engine.System<PlayerPrefs>().UseStore(std::make_unique<SqlitePreferenceStore>(options.dataDir / "prefs.sqlite3"));
  } catch (const std::runtime_error& e) {
    return Fail(e.what());
  }

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  try {
    engine.LoadSceneNow(0);
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
      if (interrupted || engine.quitRequested()) break;
      engine.Tick(static_cast<float>(options.dt));
    }
  } catch (const ContentError& e) {
    return Fail(e.what());
  }
  engine.Quit();
  Log::Info("Stopped after {} frames", engine.time().frameCount());
  return 0;
}
