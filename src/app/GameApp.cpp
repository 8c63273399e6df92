// RunGame: the data folder, the engine and its services, scene 0, then frames in a window or
// headless; PrepareLevelFile: the authoring command.
#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "app/AnalyticsSetup.h"
#include "app/InputReplay.h"
#include "app/WindowedRun.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/GameTypes.h"
#include "world/PrepareLevel.h"

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

// One line on standard error and the exit code of a run that cannot go on.
int Fail(const std::string& message) {
  std::cerr << "frostfire: " << message << "\n";
  return 2;
}

// Headless frames on the fixed frame time. Asked for headless, it runs as fast as it can; as a
// stand-in for the window (`paced`), it keeps the window's pace instead of spinning a core.
void RunHeadless(Engine& engine, double dt, int64_t frames, InputReplay* replay, bool paced) {
  const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
  auto nextFrame = std::chrono::steady_clock::now();
  for (int64_t frame = 0; frames < 0 || frame < frames; ++frame) {
    if (interrupted || engine.quitRequested()) break;
    if (replay) replay->Feed(engine);
    engine.Tick(static_cast<float>(dt));
    if (paced) std::this_thread::sleep_until(nextFrame += frameTime);
  }
}

}  // namespace

int RunGame(const AppOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) return Fail(options.dataDir.string() + ": cannot create the data folder: " + ec.message());
  if (!std::filesystem::is_directory(options.contentDir, ec))
    return Fail(options.contentDir.string() + ": no such content folder");

  Log::Configure(LogLevel::Warning, (options.dataDir / "frostfire.log").string());
  RegisterGameTypes();

  EngineSettings settings;
  settings.seed = options.seed;
  settings.sceneLoader = Content::SceneLoader();
  std::optional<InputReplay> replay;
  try {
    if (!options.replay.empty()) replay = InputReplay::Load(options.replay);
  } catch (const std::runtime_error& e) {
    return Fail(e.what());
  }

  Engine engine(settings);
  engine.System<Screen>().SetSize(options.windowWidth, options.windowHeight);
  engine.System<Content>().SetRoot(options.contentDir);
  try {
    engine.System<PlayerPrefs>().UseStore(std::make_unique<SqlitePreferenceStore>(options.dataDir / "prefs.sqlite3"));
  } catch (const std::runtime_error& e) {
    return Fail(e.what());
  }
  UseAnalytics(engine, options);

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // Without --frames a replay runs to its last event; otherwise the run goes on until stopped.
  int64_t frames = options.frames;
  if (frames < 0 && replay) frames = static_cast<int64_t>(replay->lastFrame());
  try {
    engine.LoadSceneNow(0);
    if (!options.headless) {
      std::string why = WindowUnavailableReason();  // empty when a window can open
      if (why.empty()) {
        WindowedRunOptions window = WindowedRunOptions::From(options);
        window.frames = frames;
        window.interrupted = &interrupted;
        window.replay = replay ? &*replay : nullptr;
        return RunWindowed(engine, window);  // quits the engine itself
      }
      std::cout << "frostfire: " << why << "; running headless at the pace of a display (Ctrl-C stops)\n";
    }
    RunHeadless(engine, options.dt, frames, replay ? &*replay : nullptr, /*paced=*/!options.headless);
  } catch (const ContentError& e) {
    return Fail(e.what());
  }
  engine.Quit();
  Log::Info("Stopped after {} frames", engine.time().frameCount());
  return 0;
}

int PrepareLevelFile(const AppOptions& options) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.contentDir, ec))
    return Fail(options.contentDir.string() + ": no such content folder");
  Log::Configure(LogLevel::Info);
  RegisterGameTypes();
  EngineSettings settings;
  settings.seed = options.seed;
  Engine engine(settings);
  engine.System<Content>().SetRoot(options.contentDir);
  try {
    return PrepareLevel(engine, options.prepareLevel);
  } catch (const ContentError& e) {
    return Fail(e.what());
  }
}
