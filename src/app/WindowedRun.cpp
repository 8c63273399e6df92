// WindowedRun: the real-time frame loop around GameWindow and FrameRenderer.
#include "app/WindowedRun.h"

#include <iostream>

#include "app/Paths.h"
#include "engine/Engine.h"

WindowedRunOptions WindowedRunOptions::From(const AppOptions& app) {
  WindowedRunOptions o;
  o.width = app.windowWidth;
  o.height = app.windowHeight;
  o.frames = app.frames;
  o.screenshot = app.screenshot;
  o.stats = app.stats;
  o.record = app.record;
  o.contentDir = app.contentDir;
  o.cacheDir = app.dataDir / "cache";
  o.bakedAtlas = BakedUiAtlasFile();
  o.vsync = !app.stats;
  if (!app.record.empty() || !app.replay.empty()) o.fixedDt = static_cast<float>(app.dt);
  return o;
}

#if FROSTFIRE_HAS_RENDER

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

#include "engine/Log.h"
#include "engine/ProcessClock.h"
#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/UiAtlasCache.h"
#include "engine/render/GameWindow.h"
#include "engine/input/InputRecording.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/SdlAudioDevice.h"
#include "engine/render/SdlRumbleHaptics.h"
#include "engine/haptics/Haptics.h"
#include "app/EventRouter.h"
#include "engine/ui/ScreenKeyboard.h"

namespace {

constexpr float kMaxFrameTime = 0.1f;  // a stall (a breakpoint, a dragged window) is not a leap

int Fail(const std::string& message) {
  std::cerr << "frostfire: " << message << "\n";
  return 2;
}

// While a session replays, it alone is the input: a pointer, a key or a loss of focus of the
// window itself (another window taking the focus, a hand on the mouse) would play another game.
void DropLiveInput(std::vector<WindowEvent>& events) {
  std::erase_if(events, [](const WindowEvent& e) {
    return e.kind != WindowEvent::Kind::Close && e.kind != WindowEvent::Kind::Resize;
  });
}

// Replayed events as the window would report them.
void AppendReplayed(const std::vector<RecordedEvent>& replayed, std::vector<WindowEvent>& events) {
  for (const RecordedEvent& r : replayed) {
    WindowEvent e;
    e.position = r.position;
    switch (r.kind) {
      case RecordedEvent::Kind::Down: e.kind = WindowEvent::Kind::PointerDown; break;
      case RecordedEvent::Kind::Move: e.kind = WindowEvent::Kind::PointerMove; break;
      case RecordedEvent::Kind::Up: e.kind = WindowEvent::Kind::PointerUp; break;
      case RecordedEvent::Kind::Key:
        e.kind = WindowEvent::Kind::Key;
        e.key = r.key;
        e.down = r.down;
        break;
    }
    events.push_back(e);
  }
}

// Empty when the picture was written; else the one line that says why not.
std::string SaveScreenshot(GameWindow& window, const std::filesystem::path& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = window.ReadPixels(w, h);
  std::string error;
  return WritePng(path, w, h, pixels, &error) ? "" : error;
}

}  // namespace

std::string WindowUnavailableReason() { return NoDisplayReason(); }

int RunWindowed(Engine& engine, const WindowedRunOptions& o) {
  WindowSettings settings;
  settings.width = o.width;
  settings.height = o.height;
  settings.vsync = o.vsync;
  settings.hidden = o.hidden;
  // The atlas is loaded (or baked) on a thread of its own while the window opens and the GL
  // programs compile; the first frame waits only for whichever is last.
  UiAtlasSources sources;
  if (!o.contentDir.empty()) sources.spritesDir = o.contentDir / "sprites";
  std::future<UiAtlas> atlas =
      std::async(std::launch::async | std::launch::deferred, [sources, cacheDir = o.cacheDir, baked = o.bakedAtlas] {
        return LoadOrBuildUiAtlas(sources, cacheDir, baked);
      });
  // The first scene loads meanwhile too (the window and the GL side leave the engine alone until
  // it is in), and a plain run ticks its first frame there as well (the first Start calls and
  // layout take a while): no input can come before the window is open. A replay, a recording or
  // the bot keep every tick in the loop, behind the input of its frame.
  const bool tickAhead = o.loadFirstFrame && !o.replay && o.record.empty() && !o.beforeFrame && !o.afterFrame;
  const float firstDt = o.fixedDt.value_or(1.0f / 60.0f);  // the first frame has no previous one to measure from
  std::future<void> loaded;
  if (o.loadFirstFrame)
    loaded = std::async(std::launch::async | std::launch::deferred, [&engine, &o, tickAhead, firstDt] {
      o.loadFirstFrame(engine);
      if (tickAhead) engine.Tick(firstDt);
    });
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  if (!window) return Fail(error);
  Log::Info("Window: {}", window->description());

  std::optional<FrameRenderer> renderer;
  try {
    renderer.emplace(window->gles(), [&atlas] { return atlas.get(); });
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (loaded.valid()) loaded.get();
  std::optional<InputRecorder> recorder;
  if (!o.record.empty()) {
    recorder.emplace(o.record.string());
    if (!recorder->ok()) return Fail(o.record.string() + ": cannot write the input recording");
  }

  // The sound and vibration devices open after the first frame is shown (the synthesised sounds
  // take a while); the output and the backend go before their devices and SDL do, whichever way
  // this function returns.
  std::unique_ptr<SdlAudioDevice> audio;
  Audio& sound = engine.System<Audio>();
  struct Unplug {
    Audio& sound;
    ~Unplug() { sound.SetOutput(nullptr); }
  } unplug{sound};
  Haptics& haptics = engine.System<Haptics>();
  struct StillHaptics {
    Haptics& haptics;
    ~StillHaptics() { haptics.Use(std::make_unique<NoHaptics>()); }
  } stillHaptics{haptics};
  auto openDevices = [&] {
    // Sound is a nicety: without a device the game runs on, silent.
    std::string audioError;
    audio = SdlAudioDevice::Open(audioError);
    if (audio) Log::Info("Audio: {}", audio->driver());
    else Log::Warning("No sound: {}", audioError);
    sound.SetOutput(audio.get());
    sound.SetMusicPlaying(true);
    // Vibration where a pad offers rumble.
    std::string hapticsError;
    if (std::unique_ptr<SdlRumbleHaptics> rumble = SdlRumbleHaptics::Open(hapticsError)) haptics.Use(std::move(rumble));
    else Log::Warning("No vibration: {}", hapticsError);
  };

  KeypadOverlay keypad(engine.System<ScreenKeyboard>());
  EventRouter router(engine, keypad, recorder ? &*recorder : nullptr);
  glm::ivec2 size = window->drawableSize();
  engine.System<Screen>().SetSize(size.x, size.y);

  FrameStats stats;
  double firstFrameAfterStart = -1.0;
  bool screenshotTaken = false;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  float dt = firstDt;
  for (int64_t frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    Clock::time_point start = Clock::now();
    std::vector<WindowEvent> events = window->PollEvents();
    if (o.replay) {
      DropLiveInput(events);
      AppendReplayed(o.replay->TakeUpTo(engine.time().frameCount() + 1), events);
    }
    bool open = router.Route(events, glm::vec2(engine.System<Screen>().width(), engine.System<Screen>().height()));
    if (o.interrupted && o.interrupted->load()) open = false;
    if (!open) {
      engine.Quit();
      // The last frame shown is long swapped away: draw it once more to keep it.
      if (!o.screenshot.empty()) {
        renderer->Draw(engine, window->drawableSize(), &keypad);
        if (std::string error = SaveScreenshot(*window, o.screenshot); !error.empty()) return Fail(error);
        screenshotTaken = true;
      }
      break;
    }
    // A move to a screen of another density changes the pixels without a resize event.
    size = window->drawableSize();
    if (size.x != engine.System<Screen>().width() || size.y != engine.System<Screen>().height())
      engine.System<Screen>().SetSize(size.x, size.y);
    if (o.beforeFrame) {
      // What it injects (the bot's touches) is the session's input too, and recorded so.
      const size_t queued = engine.System<Input>().queuedCount();
      o.beforeFrame(engine);
      if (recorder) recorder->WriteQueued(engine.System<Input>(), queued, engine.time().frameCount() + 1);
    }
    if (frame > 0 || !tickAhead) engine.Tick(dt);
    if (o.afterFrame) o.afterFrame(engine);
    renderer->Draw(engine, size, &keypad);
    if (!o.screenshot.empty() && o.frames >= 0 && frame == o.frames - 1) {
      if (std::string error = SaveScreenshot(*window, o.screenshot); !error.empty()) return Fail(error);
      screenshotTaken = true;
    }
    window->Swap();
    if (firstFrameAfterStart < 0.0) {
      firstFrameAfterStart = SecondsSinceProcessStart();
      openDevices();
    }
    Clock::time_point end = Clock::now();
    if (o.stats) stats.Add(std::chrono::duration<double>(end - start).count());
    dt = o.fixedDt ? *o.fixedDt : std::min(kMaxFrameTime, std::chrono::duration<float>(end - last).count());
    last = end;
    if (engine.quitRequested()) break;
  }
  engine.Quit();
  if (!o.screenshot.empty() && !screenshotTaken) {
    // Quit from game code, or 0 frames: the back buffer holds the last drawn frame (or nothing).
    renderer->Draw(engine, window->drawableSize(), &keypad);
    if (std::string error = SaveScreenshot(*window, o.screenshot); !error.empty()) return Fail(error);
  }
  if (recorder) {
    std::string error;
    if (!recorder->Close(&error)) return Fail(error);
  }
  if (o.stats) {
    std::cout << "frostfire: " << FrameStats::Format(stats.Summarise()) << "\n";
    if (firstFrameAfterStart >= 0.0) std::cout << "frostfire: " << FrameStats::FormatFirstFrame(firstFrameAfterStart) << "\n";
  }
  return 0;
}

#else  // built without the renderer

std::string WindowUnavailableReason() { return "this build has no window (SDL2 or libepoxy was missing at build time)"; }

int RunWindowed(Engine& engine, const WindowedRunOptions&) {
  engine.Quit();
  std::cerr << "frostfire: " << WindowUnavailableReason() << "\n";
  return 2;
}

#endif
