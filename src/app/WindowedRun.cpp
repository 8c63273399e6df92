// WindowedRun: the real-time frame loop around GameWindow and FrameRenderer.
#include "app/WindowedRun.h"

#include <iostream>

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
  o.vsync = !app.stats;
  if (!app.record.empty() || !app.replay.empty()) o.fixedDt = static_cast<float>(app.dt);
  return o;
}

#if FROSTFIRE_HAS_RENDER

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GameWindow.h"
#include "engine/input/InputRecording.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/SdlAudioDevice.h"
#include "engine/ui/ScreenKeyboard.h"

namespace {

constexpr float kMaxFrameTime = 0.1f;  // a stall (a breakpoint, a dragged window) is not a leap

int Fail(const std::string& message) {
  std::cerr << "frostfire: " << message << "\n";
  return 2;
}

// Routes window events to the keypad first, then to the game's input; records them as they come.
class EventRouter {
 public:
  EventRouter(Engine& engine, KeypadOverlay& keypad, InputRecorder* recorder)
      : engine_(engine), input_(engine.System<Input>()), keypad_(keypad), recorder_(recorder) {}

  // False when the window asked to close.
  bool Route(const std::vector<WindowEvent>& events, glm::vec2 screen) {
    bool open = true;
    const uint64_t frame = engine_.time().frameCount() + 1;  // the frame that will see them
    for (const WindowEvent& e : events) {
      switch (e.kind) {
        case WindowEvent::Kind::Close: open = false; break;
        case WindowEvent::Kind::Resize: engine_.System<Screen>().SetSize(e.size.x, e.size.y); break;
        case WindowEvent::Kind::Focus: input_.InjectFocus(e.focused); break;
        case WindowEvent::Kind::Key:
          Record({frame, RecordedEvent::Kind::Key, {}, e.key, e.down});
          if (e.down && keypad_.KeyPressed(e.key)) break;
          input_.InjectKey(e.key, e.down);
          break;
        case WindowEvent::Kind::PointerDown:
          Record({frame, RecordedEvent::Kind::Down, e.position});
          ReleaseGamePointerUnderKeypad();
          if (keypad_.PointerDown(e.position, screen)) break;
          input_.InjectPointerDown(e.position);
          gameHeld_ = true;
          break;
        case WindowEvent::Kind::PointerMove:
          if (mouseHeld_ || gameHeld_) Record({frame, RecordedEvent::Kind::Move, e.position});
          if (keypad_.PointerMove(e.position, screen)) break;
          input_.InjectPointerMove(e.position);
          break;
        case WindowEvent::Kind::PointerUp:
          Record({frame, RecordedEvent::Kind::Up, e.position});
          if (gameHeld_) {
            input_.InjectPointerUp(e.position);
            gameHeld_ = false;
          } else {
            keypad_.PointerUp(e.position, screen);
          }
          break;
      }
      if (e.kind == WindowEvent::Kind::PointerDown) mouseHeld_ = true;
      if (e.kind == WindowEvent::Kind::PointerUp) mouseHeld_ = false;
    }
    ReleaseGamePointerUnderKeypad();
    if (recorder_) recorder_->Flush();
    return open;
  }

 private:
  void Record(const RecordedEvent& e) {
    if (recorder_) recorder_->Write(e);
  }
  // The keypad opened while the game held the pointer: the game gets its release now, as
  // the rest of that press belongs to the keypad.
  void ReleaseGamePointerUnderKeypad() {
    if (gameHeld_ && keypad_.visible()) {
      input_.InjectPointerUp();
      gameHeld_ = false;
    }
  }

  Engine& engine_;
  Input& input_;
  KeypadOverlay& keypad_;
  InputRecorder* recorder_;
  bool gameHeld_ = false;   // the game saw a down without its up yet
  bool mouseHeld_ = false;  // the mouse button is down (moves are recorded only while held)
};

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

bool SaveScreenshot(GameWindow& window, const std::filesystem::path& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = window.ReadPixels(w, h);
  return WritePng(path, w, h, pixels);
}

}  // namespace

std::string WindowUnavailableReason() { return NoDisplayReason(); }

int RunWindowed(Engine& engine, const WindowedRunOptions& o) {
  WindowSettings settings;
  settings.width = o.width;
  settings.height = o.height;
  settings.vsync = o.vsync;
  settings.hidden = o.hidden;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  if (!window) return Fail(error);
  Log::Info("Window: {}", window->description());

  std::optional<FrameRenderer> renderer;
  try {
    UiAtlasSources sources;
    if (!o.contentDir.empty()) sources.spritesDir = o.contentDir / "sprites";
    renderer.emplace(window->gles(), sources);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  std::optional<InputRecorder> recorder;
  if (!o.record.empty()) {
    recorder.emplace(o.record.string());
    if (!recorder->ok()) return Fail(o.record.string() + ": cannot write the input recording");
  }

  // Sound is a nicety: without a device the game runs on, silent.
  std::string audioError;
  std::unique_ptr<SdlAudioDevice> audio = SdlAudioDevice::Open(audioError);
  if (audio) Log::Info("Audio: {}", audio->driver());
  else Log::Warning("No sound: {}", audioError);
  Audio& sound = engine.System<Audio>();
  sound.SetOutput(audio.get());
  sound.SetMusicPlaying(true);
  // The output goes before the device does, whichever way this function returns.
  struct Unplug {
    Audio& sound;
    ~Unplug() { sound.SetOutput(nullptr); }
  } unplug{sound};

  KeypadOverlay keypad(engine.System<ScreenKeyboard>());
  EventRouter router(engine, keypad, recorder ? &*recorder : nullptr);
  glm::ivec2 size = window->drawableSize();
  engine.System<Screen>().SetSize(size.x, size.y);

  FrameStats stats;
  bool screenshotTaken = false;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  float dt = o.fixedDt.value_or(1.0f / 60.0f);  // the first frame has no previous one to measure from
  for (int64_t frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    Clock::time_point start = Clock::now();
    std::vector<WindowEvent> events = window->PollEvents();
    if (o.replay) AppendReplayed(o.replay->TakeUpTo(engine.time().frameCount() + 1), events);
    bool open = router.Route(events, glm::vec2(engine.System<Screen>().width(), engine.System<Screen>().height()));
    if (o.interrupted && o.interrupted->load()) open = false;
    if (!open) {
      engine.Quit();
      // The last frame shown is long swapped away: draw it once more to keep it.
      if (!o.screenshot.empty()) {
        renderer->Draw(engine, window->drawableSize(), &keypad);
        if (!SaveScreenshot(*window, o.screenshot)) return Fail(o.screenshot.string() + ": cannot write the screenshot");
        screenshotTaken = true;
      }
      break;
    }
    // A move to a screen of another density changes the pixels without a resize event.
    size = window->drawableSize();
    if (size.x != engine.System<Screen>().width() || size.y != engine.System<Screen>().height())
      engine.System<Screen>().SetSize(size.x, size.y);
    engine.Tick(dt);
    renderer->Draw(engine, size, &keypad);
    if (!o.screenshot.empty() && o.frames >= 0 && frame == o.frames - 1) {
      if (!SaveScreenshot(*window, o.screenshot)) return Fail(o.screenshot.string() + ": cannot write the screenshot");
      screenshotTaken = true;
    }
    window->Swap();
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
    if (!SaveScreenshot(*window, o.screenshot)) return Fail(o.screenshot.string() + ": cannot write the screenshot");
  }
  if (o.stats) std::cout << "frostfire: " << FrameStats::Format(stats.Summarise()) << "\n";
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
