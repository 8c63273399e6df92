// The game in a browser tab: the web build's entry point. Builds the engine as the desktop
// program does, with the browser's services (local storage for the preferences, Web Audio,
// analytics to the console and an optional collector, web requests through the browser's fetch
// with the network clock asking the page's own origin; navigation on the desktop's Recast
// backend), opens the page's canvas with WebGL2,
// and lets the browser drive the frames (emscripten_set_main_loop, one per display refresh).
// The first frame is drawn behind the page's "Tap to play"; the game runs from the tap
// (frostfire_play). While it plays, the world's pixel ratio follows the frame times
// (AdaptivePixelRatio) below the canvas's capped one, which the HUD keeps, and the record is saved every few seconds when it has changed, besides
// the save when the page is hidden: a tab that crashes loses only those seconds.
// The page (web/index.html) reads the game's state through frostfire_state() (for its tests)
// and is told of the first drawn frame and of a game that cannot go on.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/EventRouter.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/analytics/Analytics.h"
#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/UiDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/web/WebRequests.h"
#include "engine/browser/AdaptivePixelRatio.h"
#include "engine/browser/BrowserAnalyticsCollector.h"
#include "engine/browser/FetchWebBackend.h"
#include "engine/browser/ConsoleAnalytics.h"
#include "engine/browser/LocalStoragePreferenceStore.h"
#include "engine/browser/WebAudioDevice.h"
#include "engine/browser/WebCanvas.h"
#include "framework/Bootstrap.h"
#include "app/GameTypes.h"
#include "framework/SaveExtension.h"
#include "framework/SaveStatus.h"
#include "framework/UIManager.h"
#include "meta/AchievementScreen.h"
#include "meta/WorldTimeAPI.h"
#include "meta/WorldTimeSettings.h"
#include "player/PlayerComponent.h"

namespace {

constexpr float kMaxFrameTime = 0.1f;  // a stalled tab is not a leap
// How often a changed record is saved while playing: a crash loses at most this much, and local
// storage takes a record of a few kilobytes this often without a hitch.
constexpr double kSaveEveryMs = 3000.0;
constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, ff_page_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, ff_page_stopped, (const char* message), {
  if (Module.onStopped) Module.onStopped(UTF8ToString(message));
});
// The page's own origin ("https://host:port/"), whose answers carry a "date" header the page
// may read; empty for a page opened from a file.
EM_JS(char*, ff_page_origin, (), {
  const origin = location.origin && location.origin !== "null" ? location.origin + "/" : "";
  const length = lengthBytesUTF8(origin) + 1;
  const p = _malloc(length);
  stringToUTF8(origin, p, length);
  return p;
});
// clang-format on

// Everything one running game owns; lives until the page goes.
struct WebGame {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<WebCanvas> canvas;
  std::optional<FrameRenderer> renderer;
  std::unique_ptr<WebAudioDevice> audio;
  std::unique_ptr<KeypadOverlay> keypad;
  std::unique_ptr<EventRouter> router;
  FrameStats work;      // the game's own time per frame: input, tick and draw
  FrameStats interval;  // from one frame to the next, as the browser paced them
  std::optional<AdaptivePixelRatio> ratio;
  double last = 0.0;
  bool playing = false;  // from the tap on "Tap to play"
  bool stopped = false;
  double lastSaveCheck = 0.0;
  std::string savedRecord;  // the record as last saved (or loaded), encoded
  // Where the start went, in ms of emscripten_get_now: main began, the renderer (atlas and GL
  // programs) was made, the first scene was loaded, the first frame was drawn; and how long the
  // atlas took of the renderer's part.
  struct { double main = 0, renderer = 0, scene = 0, firstFrame = 0, atlasMs = 0; } startup;

  ~WebGame() {
    if (engine) engine->System<Audio>().SetOutput(nullptr);  // the output goes before the device
  }
};

WebGame* game = nullptr;  // the page's one game; owned by main's static

void Stop(const std::string& message) {
  Log::Error("{}", message);
  emscripten_cancel_main_loop();
  if (game) game->stopped = true;
  ff_page_stopped(message.c_str());
}

// The record encoded as the store keeps it; empty before the game has one.
std::string EncodedRecord() {
  Tarvel::Bootstrap* boot = Tarvel::Bootstrap::Instance();
  if (!boot || !boot->PlayerData()) return "";
  return Tarvel::SaveExtension::Encode(boot->PlayerData(), TypeOf<PlayerData>());
}

// Saves the record (through the game's own save, the same record as on the desktop) when it
// differs from the one last saved.
void SaveIfChanged(WebGame& g) {
  std::string record = EncodedRecord();
  if (record.empty() || record == g.savedRecord) return;
  Tarvel::Bootstrap::Instance()->SaveGame();
  // A failed save is tried again at the next check.
  g.savedRecord = g.engine->System<Tarvel::SaveStatus>().lastSaveFailed() ? "" : std::move(record);
}

// The sound opens after the first frame is shown (its context and worklet take a while), in the
// same browser task, so that it is there for the tap that unlocks it.
void OpenSound(WebGame& g) {
  g.audio = WebAudioDevice::Open();  // none: the game runs silently
  Audio& sound = g.engine->System<Audio>();
  sound.SetOutput(g.audio.get());
  sound.SetMusicPlaying(true);
}

void Frame() {
  WebGame& g = *game;
  Engine& engine = *g.engine;
  if (!g.playing && g.last != 0.0) {  // the first frame waits behind "Tap to play"
    if (g.audio) g.audio->Prepare();   // meanwhile, once, the sounds are made
    return;
  }
  const double start = emscripten_get_now();
  try {
    Screen& screen = engine.System<Screen>();
    g.router->Route(g.canvas->TakeEvents(), glm::vec2(screen.width(), screen.height()));
    glm::ivec2 size = g.canvas->drawableSize();
    if (size.x != screen.width() || size.y != screen.height()) screen.SetSize(size.x, size.y);
    screen.SetSafeAreaInsets(g.canvas->safeAreaInsets());
    const float dt = g.last == 0.0 ? 1.0f / 60.0f : std::min(kMaxFrameTime, static_cast<float>((start - g.last) / 1000.0));
    engine.Tick(dt);
    // The canvas keeps its capped ratio, so the HUD stays sharp; a lowered ratio draws the world
    // alone at fewer pixels (the frame's cost follows the world's pixels).
    g.renderer->Draw(engine, size, g.keypad.get(), g.ratio->ratio() / g.canvas->pixelRatio());
  } catch (const ContentError& e) {
    Stop(e.what());
    return;
  } catch (const PreferenceStoreError& e) {
    Stop(e.what());
    return;
  }
  const double end = emscripten_get_now();
  if (g.last == 0.0) {
    g.last = start;
    g.savedRecord = EncodedRecord();
    g.startup.firstFrame = emscripten_get_now();
    ff_page_first_frame();
    OpenSound(g);
    return;
  }
  g.interval.Add((start - g.last) / 1000.0);
  g.ratio->Add(start - g.last);
  g.work.Add((end - start) / 1000.0);
  g.last = start;
  if (start - g.lastSaveCheck >= kSaveEveryMs) {
    g.lastSaveCheck = start;
    SaveIfChanged(g);
  }
  if (engine.System<Tarvel::SaveStatus>().storeUnreadable()) Stop(engine.System<Tarvel::SaveStatus>().unreadableReason());
}

// The page's query string arguments ("?analytics-url=...") come as "--analytics-url URL".
std::string PageArgument(int argc, char** argv, const std::string& name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == "--" + name) return argv[i + 1];
  return "";
}

std::string PageOrigin() {
  char* text = ff_page_origin();
  std::string origin(text);
  std::free(text);
  return origin;
}

nlohmann::json Stats(const FrameStats& stats) {
  FrameStats::Summary s = stats.Summarise();
  return {{"frames", s.frames}, {"medianMs", s.medianMs}, {"p95Ms", s.p95Ms}};
}

}  // namespace

// The tap on "Tap to play": the game runs from here, without the touches made before.
extern "C" EMSCRIPTEN_KEEPALIVE void frostfire_play() {
  if (!game || game->stopped || game->playing || !game->engine) return;
  game->canvas->TakeEvents();
  game->playing = true;
  game->last = emscripten_get_now() - 1000.0 / 60.0;
  game->lastSaveCheck = game->last;
}

// The game's state as JSON for the page: the character's position and distance run, the open
// screens (the achievements panel among them), the buttons that can be tapped (their rectangles
// in CSS pixels, origin top left), the save's status, the network clock's address and whether
// it has the time, and the frame times so far.
extern "C" EMSCRIPTEN_KEEPALIVE const char* frostfire_state() {
  static std::string text;
  nlohmann::json state = {{"running", game && !game->stopped}};
  if (!game || !game->engine) {
    text = state.dump();
    return text.c_str();
  }
  Engine& engine = *game->engine;
  state["frame"] = engine.time().frameCount();
  state["playing"] = game->playing;
  state["pixelRatio"] = game->canvas->pixelRatio();
  state["worldPixelRatio"] = game->ratio ? game->ratio->ratio() : game->canvas->pixelRatio();
  state["drawingBuffer"] = {game->canvas->drawableSize().x, game->canvas->drawableSize().y};
  if (Tarvel::Bootstrap* boot = Tarvel::Bootstrap::Instance()) {
    if (boot->PlayerData()) state["runDist"] = boot->PlayerData()->runDist;
    if (boot->GameData() && boot->GameData()->Player) {
      glm::vec3 p = boot->GameData()->Player->transform().position();
      state["player"] = {p.x, p.y, p.z};
    }
  }
  nlohmann::json screens = nlohmann::json::array();
  for (const Ref<Tarvel::UIScreen>& s : Tarvel::UIManager::uiScreens)
    if (s && s->gameObject().activeInHierarchy()) screens.push_back(s->gameObject().name);
  // The achievements panel opens from the HUD without being one of the UI manager's screens.
  for (AchievementScreen* panel : engine.scene().FindObjectsOfType<AchievementScreen>())
    if (panel->gameObject().activeInHierarchy()) screens.push_back("Achievements");
  state["screens"] = screens;
  const float ratio = game->canvas->pixelRatio();
  const float height = static_cast<float>(engine.System<Screen>().height());
  nlohmann::json buttons = nlohmann::json::array();
  for (Button* b : engine.scene().FindObjectsOfType<Button>()) {
    auto corners = RectTransform::Of(b->gameObject()).GetWorldCorners();
    buttons.push_back({{"name", b->gameObject().name},
                       {"x", corners[0].x / ratio},
                       {"y", (height - corners[2].y) / ratio},
                       {"width", (corners[2].x - corners[0].x) / ratio},
                       {"height", (corners[2].y - corners[0].y) / ratio}});
  }
  state["buttons"] = buttons;
  const Tarvel::SaveStatus& saves = engine.System<Tarvel::SaveStatus>();
  state["lastSaveFailed"] = saves.lastSaveFailed();
  const WorldTimeAPI* clock = WorldTimeAPI::Instance();
  state["clock"] = {{"url", engine.System<WorldTimeSettings>().url}, {"loaded", clock && clock->isTimeLoaded()}};
  state["work"] = Stats(game->work);
  state["interval"] = Stats(game->interval);
  const auto& t = game->startup;
  state["startupMs"] = {{"renderer", t.renderer - t.main}, {"atlas", t.atlasMs}, {"scene", t.scene - t.renderer},
                        {"firstFrame", t.firstFrame - t.scene}};
  text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

// The UI the last frame drew, as --ui-dump writes it (drawing-buffer pixels, origin top left),
// for the page's layout checks; "{}" before the game draws.
extern "C" EMSCRIPTEN_KEEPALIVE const char* frostfire_ui_dump() {
  static std::string text;
  text = game && game->engine && game->renderer ? UiDumpJson(CollectUiDump(*game->engine, game->renderer->atlas())) : "{}";
  return text.c_str();
}

int main(int argc, char** argv) {
  static WebGame owner;
  game = &owner;
  WebGame& g = owner;
  g.startup.main = emscripten_get_now();
  Log::Configure(LogLevel::Warning);
  RegisterGameTypes();

  std::string error;
  g.ratio.emplace(WebCanvas::DevicePixelRatio());
  // The ratio's top: it only goes down from here.
  g.canvas = WebCanvas::Open(kCanvas, g.ratio->ratio(), error);
  if (!g.canvas) {
    Stop(error);
    return 0;
  }
  EngineSettings settings;
  settings.sceneLoader = Content::SceneLoader();
  g.engine = std::make_unique<Engine>(settings);
  Engine& engine = *g.engine;
  glm::ivec2 size = g.canvas->drawableSize();
  engine.System<Screen>().SetSize(size.x, size.y);
  engine.System<Screen>().SetSafeAreaInsets(g.canvas->safeAreaInsets());
  engine.System<Content>().SetRoot("/content");
  try {
    engine.System<PlayerPrefs>().UseStore(std::make_unique<LocalStoragePreferenceStore>());
  } catch (const PreferenceStoreError& e) {
    Stop(std::string(e.what()) + " (the game cannot keep its progress in this browser)");
    return 0;
  }
  Analytics& analytics = engine.System<Analytics>();
  analytics.Use(std::make_unique<ConsoleAnalytics>());
  if (std::string url = PageArgument(argc, argv, "analytics-url"); !url.empty()) {
    if (std::string problem = BrowserAnalyticsCollector::UrlProblem(url); !problem.empty())
      Log::Warning("analytics-url: {}; events go to the console only", problem);
    else
      analytics.Add(std::make_unique<BrowserAnalyticsCollector>(url));
  }

  // The network clock asks the page's origin unless the page names another (?time-url=...).
  std::string timeUrl = PageArgument(argc, argv, "time-url");
  if (timeUrl.empty()) timeUrl = PageOrigin();
  if (timeUrl.empty()) Log::Warning("time-url: a page opened from a file has no origin to ask the time; the daily reward and quests wait");
  engine.System<WorldTimeSettings>().url = timeUrl;
  engine.System<WebRequests>().Use(std::make_unique<FetchWebBackend>());

  try {
    UiAtlasSources sources;
    sources.regularFont = "/fonts/DejaVuSans.ttf";
    sources.boldFont = "/fonts/DejaVuSans-Bold.ttf";
    sources.spritesDir = "/content/sprites";
    sources.paintedIcons = "/painted/icon-set.bin";
    g.renderer.emplace(/*gles=*/true, [&sources, &g] {
      const double begin = emscripten_get_now();
      UiAtlas atlas = UiAtlas::Build(sources);
      g.startup.atlasMs = emscripten_get_now() - begin;
      return atlas;
    });
    g.startup.renderer = emscripten_get_now();
  } catch (const std::exception& e) {
    Stop(e.what());
    return 0;
  }
  Log::Info("Canvas: {}", g.canvas->description());

  g.keypad = std::make_unique<KeypadOverlay>(engine.System<ScreenKeyboard>());
  g.router = std::make_unique<EventRouter>(engine, *g.keypad, nullptr);
  // A hidden page may be closed without another frame: the focus loss (and its save) happens
  // inside the browser's event, and local storage has it before the page can go.
  g.canvas->onVisibility = [&engine](bool hidden) {
    if (game->stopped) return;
    engine.SetApplicationFocus(!hidden);
  };

  try {
    engine.LoadSceneNow(0);
    g.startup.scene = emscripten_get_now();
  } catch (const ContentError& e) {
    Stop(e.what());
    return 0;
  } catch (const PreferenceStoreError& e) {
    Stop(e.what());
    return 0;
  }
  emscripten_set_main_loop(&Frame, 0, /*simulate_infinite_loop=*/1);
  return 0;
}
