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
#include "app/AutoplayBot.h"
#include "app/BotReport.h"
#include "app/CheatCodeSetup.h"
#include "app/GameTypes.h"
#include "app/InputReplay.h"
#include "app/InstanceLock.h"
#include "app/NetworkClockSetup.h"
#include "app/OutputPaths.h"
#include "app/Paths.h"
#include "app/PrepareLevel.h"
#include "app/UiDumpFile.h"
#include "app/WindowedRun.h"
#include "data/Enums.h"
#include "devtools/CheatAccess.h"
#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/PlainFile.h"
#include "engine/Screen.h"
#include "engine/StopRequest.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/SaveStatus.h"

namespace {

std::atomic<bool> interrupted{false};

// Also raises the engine's stop request, which long loads inside a frame poll.
void OnInterrupt(int) {
  interrupted = true;
  StopRequest::Raise();
}

// One line on standard error and the exit code of a run that cannot go on.
int Fail(const std::string& message) {
  std::cerr << "frostfire: " << message << "\n";
  return kExitCannotStart;
}

// The exit code of a run that went to its end: the last save decides. Its line is the run's
// last: the engine goes first, as its teardown still logs (meta progress stored at the end).
int SaveExitCode(std::optional<Engine>& engine) {
  const Tarvel::SaveStatus status = engine->System<Tarvel::SaveStatus>();
  engine.reset();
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

// The bot's headless game: frames until it has played through (the first settlement won and the
// next one's second campfire lit; a moment after, for its save), the time budget runs out or
// `frames` have run; one progress line every simulated minute.
void RunAutoplayHeadless(Engine& engine, const AppOptions& options, int64_t frames, AutoplayBot& bot,
                         BotReport& report) {
  const float budget = static_cast<float>(options.autoplayMinutes * 60.0);
  float nextLine = 60.0f;
  int64_t afterEnd = -1;
  for (int64_t frame = 0; frames < 0 || frame < frames; ++frame) {
    if (interrupted || engine.quitRequested()) break;
    bot.BeforeFrame(engine);
    engine.Tick(static_cast<float>(options.dt));
    report.AfterFrame(engine);
    if (report.time() >= nextLine) {
      nextLine += 60.0f;
      std::cout << "autoplay: " << static_cast<int>(report.time() / 60) << " min, step " << report.lastStep()
                << ", settlement " << report.settlement() << std::endl;
    }
    if (bot.playedThrough() && afterEnd < 0) afterEnd = frame;
    // A moment after: its save, and the report's next once-a-second sample.
    if (afterEnd >= 0 && frame - afterEnd > 90) break;
    if (report.time() > budget) break;
  }
}

// Writes the bot's report files; false after one line on standard error.
bool WriteReports(const AppOptions& options, const BotReport& report) {
  std::string error;
  if (!options.report.empty() && !BotReport::Write(options.report, report.Json(), &error)) {
    std::cerr << "frostfire: " << error << "\n";
    return false;
  }
  if (!options.reportPlot.empty() && !BotReport::Write(options.reportPlot, report.Svg(), &error)) {
    std::cerr << "frostfire: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunGame(const AppOptions& options) {
  // An output file must not overwrite what the data folder keeps: refused before anything opens.
  for (const auto& [name, file] : {std::pair{"--report", &options.report}, std::pair{"--report-plot", &options.reportPlot},
                                   std::pair{"--record", &options.record}, std::pair{"--screenshot", &options.screenshot},
                                   std::pair{"--ui-dump", &options.uiDump}})
    if (std::string why; !file->empty() && !(why = DataFolderFileReason(*file, options.dataDir)).empty())
      return Fail(std::string(name) + ": " + why);
  // What the window alone makes would silently never come: refused before anything is touched.
  if (!options.headless) {
    const std::string why = WindowUnavailableReason();
    for (const auto& [name, given] : {std::pair{"--screenshot", !options.screenshot.empty()},
                                      std::pair{"--record", !options.record.empty()}, std::pair{"--stats", options.stats}})
      if (given && !why.empty()) return Fail(std::string(name) + " needs a window, and " + why + " (xvfb-run -a gives one)");
  }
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
  // The log is emptied at each start: a link could lead to any other file, a FIFO would block.
  if (std::string why = NotPlainFileReason(LogFile(options.dataDir), LinkUse::Refuse); !why.empty())
    return Fail(options.dataDir.string() + ": the data folder cannot be written (" +
                LogFile(options.dataDir).filename().string() + " " + why + ": move it away)");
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
  } catch (const ReplayError& e) {
    return Fail(e.what());
  }

  std::optional<Engine> running(std::in_place, settings);  // ended before the last line (SaveExitCode)
  Engine& engine = *running;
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
  AutoplayBot bot;
  BotReport report;
  bool autoplay = options.autoplay;
  bool headless = options.headless;
  // The UI as the last frame left it; a failure is the run's exit code, after its line.
  auto dumpUi = [&]() {
    if (options.uiDump.empty()) return true;
    std::string error;
    if (WriteUiDump(engine, options.contentDir, options.uiDump, &error)) return true;
    std::cerr << "frostfire: " << error << "\n";
    return false;
  };
  try {
    std::string why = headless ? "" : WindowUnavailableReason();  // empty when a window can open
    const bool windowed = !headless && why.empty();
    if (!windowed) engine.LoadSceneNow(0);
    if (!headless) {
      if (windowed) {
        WindowedRunOptions window = WindowedRunOptions::From(options);
        window.loadFirstFrame = [](Engine& e) { e.LoadSceneNow(0); };
        window.frames = frames;
        window.interrupted = &interrupted;
        window.replay = replay ? &*replay : nullptr;
        if (autoplay) {
          window.beforeFrame = [&bot](Engine& e) { bot.BeforeFrame(e); };
          window.afterFrame = [&report](Engine& e) { report.AfterFrame(e); };
        }
        int code = RunWindowed(engine, window);  // quits the engine itself
        if (autoplay && !WriteReports(options, report)) return 2;
        if (code == 0 && !dumpUi()) return 2;
        return code != 0 ? code : SaveExitCode(running);
      }
      if (!replay && frames < 0) {
        // Nothing to watch and nothing to replay: the bot shows what the game does.
        std::cout << "frostfire: " << why << "; the bot plays headless instead, printing its progress (Ctrl-C stops)\n";
        autoplay = true;
        headless = true;
      } else {
        std::cout << "frostfire: " << why << "; running headless at the pace of a display (Ctrl-C stops)\n";
      }
    }
    if (autoplay) RunAutoplayHeadless(engine, options, frames, bot, report);
    else RunHeadless(engine, options.dt, frames, replay ? &*replay : nullptr, /*paced=*/!headless);
  } catch (const ContentError& e) {
    return Fail(e.what());
  } catch (const PreferenceStoreError& e) {
    return Fail(e.what());
  }
  engine.Quit();
  Log::Info("Stopped after {} frames", engine.time().frameCount());
  if (!dumpUi()) return 2;
  if (autoplay) {
    if (!WriteReports(options, report)) return 2;
    if (frames < 0 && !bot.playedThrough() && !interrupted) {
      if (!bot.finished())
        std::cout << "autoplay: the tutorial did not end within " << options.autoplayMinutes
                  << " simulated minutes; the bot stopped at step " << report.lastStep() << "\n";
      else
        std::cout << "autoplay: the next settlement's second campfire was not lit within " << options.autoplayMinutes
                  << " simulated minutes; the bot stopped in settlement " << report.settlement() << "\n";
      return kExitAutoplayUnfinished;
    }
    if (bot.finished()) std::cout << "autoplay: the tutorial ended after " << report.TutorialMinutes() << " simulated minutes\n";
    for (const BotReport::LevelSpan& level : report.levels())
      std::cout << "autoplay: settlement " << level.settlement << (level.won ? " won after " : " played for ")
                << (level.end - level.start) / 60 << " simulated minutes\n";
  }
  return SaveExitCode(running);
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
