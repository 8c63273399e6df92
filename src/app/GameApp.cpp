// RunGame: the data folder, the engine and its services, scene 0, then frames in a window or
// headless; PrepareLevelFile: the authoring command.
#include "app/GameApp.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "app/AnalyticsSetup.h"
#include "app/CheatCodeSetup.h"
#include "app/InputReplay.h"
#include "app/InstanceLock.h"
#include "app/NetworkClockSetup.h"
#include "app/Paths.h"
#include "app/WindowedRun.h"
#include "devtools/CheatAccess.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/GameTypes.h"
#include "framework/SaveStatus.h"
#include "world/PrepareLevel.h"

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

// One line on standard error and the exit code of a run that cannot go on.
int Fail(const std::string& message) {
  std::cerr << "frostfire: " << message << "\n";
  return kExitCannotStart;
}

// The exit code of a run that went to its end: the last save decides.
int SaveExitCode(const Tarvel::SaveStatus& status) {
  if (status.storeUnreadable()) return Fail(status.unreadableReason());
  if (!status.lastSaveFailed()) return 0;
  std::cerr << "frostfire: the last save failed (" << status.lastError()
            << "); the progress since the last save that went through is not stored\n";
  return kExitLastSaveFailed;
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

  // The store's journal files are created beside it: the folder itself must be writable.
  if (::access(options.dataDir.c_str(), W_OK) != 0)
    return Fail(options.dataDir.string() + ": the data folder cannot be written (" + std::strerror(errno) + ")");
  std::string settingsError;
  const std::string timeUrl = ResolveTimeUrl(options, &settingsError);
  if (timeUrl.empty()) return Fail(settingsError);
  const std::optional<std::string> cheatCode = ResolveCheatCode(options, &settingsError);
  if (!cheatCode) return Fail(settingsError);
  // Before the log: a second instance must not even truncate the first one's log.
  std::string lockError;
  std::optional<InstanceLock> lock = InstanceLock::Take(options.dataDir, &lockError);
  if (!lock) return Fail(lockError);
  try {
    Log::Configure(LogLevel::Warning, LogFile(options.dataDir).string());
  } catch (const std::exception& e) {
    return Fail(options.dataDir.string() + ": the data folder cannot be written (" + e.what() + ")");
  }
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
    auto store = std::make_unique<SqlitePreferenceStore>(PreferenceStoreFile(options.dataDir));
    engine.System<PlayerPrefs>().UseStore(std::move(store));
  } catch (const PreferenceStoreError& e) {
    return Fail(e.what());
  }
  Tarvel::SaveStatus& saves = engine.System<Tarvel::SaveStatus>();
  saves.onStoreUnreadable = [] { interrupted = true; };  // the run stops; the reason is printed below
  UseAnalytics(engine, options);
  UseNetworkClock(engine, timeUrl);
  engine.System<CheatAccess>().code = *cheatCode;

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
        int code = RunWindowed(engine, window);  // quits the engine itself
        return code != 0 ? code : SaveExitCode(saves);
      }
      std::cout << "frostfire: " << why << "; running headless at the pace of a display (Ctrl-C stops)\n";
    }
    RunHeadless(engine, options.dt, frames, replay ? &*replay : nullptr, /*paced=*/!options.headless);
  } catch (const ContentError& e) {
    return Fail(e.what());
  } catch (const PreferenceStoreError& e) {
    return Fail(e.what());
  }
  engine.Quit();
  Log::Info("Stopped after {} frames", engine.time().frameCount());
  return SaveExitCode(saves);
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
