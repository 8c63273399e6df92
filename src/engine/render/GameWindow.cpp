// GameWindow: SDL video, the GL context and event translation.
#include "engine/render/GameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/Log.h"

// Opens an SDL window with a GL context, turns SDL events into WindowEvents and reads the drawn
// frame back. Open starts SDL video and tries the preferred context flavour, then the other; the
// handles collect in Sdl, whose destructor releases whatever was reached, so an early return from
// Open needs no cleanup of its own. PollEvents, Swap and ReadPixels then work on that window, and
// the GL calls need its context to be current, which Open sees to.
struct GameWindow::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;

  ~Sdl() {
    // Released in reverse order of creation: the context belongs to the window, and the window to
    // the video subsystem.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    // Set only after a successful start, so each quit matches one init of SDL's counted subsystem.
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Tries one context flavour; leaves nothing behind on failure.
bool TryContext(GameWindow::Sdl& sdl, const WindowSettings& s, bool gles) {
  // GL attributes are global to SDL and outlast a failed attempt, so the second flavour must start
  // from the defaults. They also have to be set before the window is created, as SDL picks its
  // pixel format from them.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  sdl.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!sdl.window) return false;
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (!sdl.context) {
    // The window goes too, because the next attempt creates its own with other attributes and
    // would overwrite this handle.
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    return false;
  }
  return true;
}

}  // namespace

// An empty variable counts as unset in all three checks. A non-empty SDL_VIDEODRIVER ends the test
// early, whatever driver it names.
std::string NoDisplayReason() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return {};
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return {};
  return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->sdl_ = std::make_unique<Sdl>();
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  w->sdl_->videoStarted = true;
  const bool first = settings.preferGles;
  if (TryContext(*w->sdl_, settings, first)) {
    w->gles_ = first;
  } else {
    // Kept now because the second attempt replaces SDL's error text, and the final message reports
    // both reasons.
    std::string firstError = SDL_GetError();
    if (!TryContext(*w->sdl_, settings, !first)) {
      error = std::string("cannot create an ") + (first ? "OpenGL ES 3.0 (" : "OpenGL 3.3 core (") + firstError +
              ") or " + (first ? "OpenGL 3.3 core (" : "OpenGL ES 3.0 (") + SDL_GetError() + ") context";
      return nullptr;
    }
    w->gles_ = !first;
  }
  SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
  // Adaptive sync where the driver has it, else plain vsync; off when asked (measuring).
  if (settings.vsync) {
    // An interval of -1 asks for adaptive sync; SDL returns non-zero where the driver lacks it,
    // and 1 then waits for every refresh.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  return w;
}

GameWindow::~GameWindow() = default;

glm::ivec2 GameWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return {w, h};
}

std::string GameWindow::description() const {
  auto text = [](GLenum name) {
    // glGetString returns null on an error, which must not reach the std::string constructor.
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return std::string(gles_ ? "OpenGL ES " : "OpenGL ") + text(GL_VERSION) + ", " + text(GL_RENDERER) + " (" +
         SDL_GetCurrentVideoDriver() + ")";
}

// Leaves key untouched when it returns false, so callers must test the result before using it.
bool KeyFromSdl(int32_t code, Key& key) {
  if (code >= SDLK_0 && code <= SDLK_9) {
    key = DigitKey(code - SDLK_0);
    return true;
  }
  // SDL numbers the keypad digits 1 to 9 in a row with 0 after the 9, so SDLK_KP_3 gives 3 - 1 + 1
  // = 3, and keypad 0 needs its own case below.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
    key = DigitKey(code - SDLK_KP_1 + 1);
    return true;
  }
  switch (code) {
    case SDLK_KP_0: key = Key::Digit0; return true;
    case SDLK_w: key = Key::W; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_s: key = Key::S; return true;
    case SDLK_d: key = Key::D; return true;
    case SDLK_UP: key = Key::UpArrow; return true;
    case SDLK_DOWN: key = Key::DownArrow; return true;
    case SDLK_LEFT: key = Key::LeftArrow; return true;
    case SDLK_RIGHT: key = Key::RightArrow; return true;
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    default: return false;
  }
}

// Drains SDL's queue without waiting and returns an empty list when nothing of interest happened.
// The window and drawable sizes are read once at the start, so all pointer positions of one call
// share the same scale.
std::vector<WindowEvent> GameWindow::PollEvents() {
  std::vector<WindowEvent> out;
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(sdl_->window, &windowW, &windowH);
  glm::ivec2 drawable = drawableSize();
  // Mouse positions come in window points, top left origin; the game wants pixels, bottom left.
  auto toPixels = [&](int x, int y) {
    float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, windowW));
    float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(1, windowH));
    // The half moves to the middle of the point before scaling, and the subtraction flips the y
    // axis. With a 540x960 window and a 1080x1920 drawable, the top left point (0, 0) becomes (1,
    // 1919).
    return glm::vec2((static_cast<float>(x) + 0.5f) * sx, static_cast<float>(drawable.y) - (static_cast<float>(y) + 0.5f) * sy);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent w;
    switch (e.type) {
      case SDL_QUIT:
        w.kind = WindowEvent::Kind::Close;
        out.push_back(w);
        break;
      case SDL_WINDOWEVENT:
        // SDL can send both kinds for one resize, so the same size may be reported twice in a row.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          w.kind = WindowEvent::Kind::Resize;
          w.size = drawableSize();
          out.push_back(w);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          w.kind = WindowEvent::Kind::Focus;
          w.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          out.push_back(w);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          w.kind = WindowEvent::Kind::Close;
          out.push_back(w);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Other buttons are dropped on press and release alike, so the game sees a single pointer.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        w.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
        w.position = toPixels(e.button.x, e.button.y);
        out.push_back(w);
        break;
      case SDL_MOUSEMOTION:
        w.kind = WindowEvent::Kind::PointerMove;
        w.position = toPixels(e.motion.x, e.motion.y);
        out.push_back(w);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;  // a held key is one press
        // Keys without a mapping produce no event at all.
        if (!KeyFromSdl(e.key.keysym.sym, w.key)) break;
        w.kind = WindowEvent::Kind::Key;
        w.down = e.type == SDL_KEYDOWN;
        out.push_back(w);
        break;
      default:
        break;
    }
  }
  return out;
}

void GameWindow::Swap() { SDL_GL_SwapWindow(sdl_->window); }

// Reads the frame through glReadPixels and turns it upside down into a second buffer. The width
// and height set here are drawable pixels, which can exceed the window's size in points.
std::vector<uint8_t> GameWindow::ReadPixels(int& width, int& height) const {
  glm::ivec2 size = drawableSize();
  width = size.x;
  height = size.y;
  std::vector<uint8_t> rows(static_cast<size_t>(width * height * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; images are stored top row first.
  std::vector<uint8_t> flipped(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  // Output row y comes from GL row height - 1 - y: with a height of 3, row 0 is copied from row 2
  // and row 1 stays in place.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.begin() + static_cast<long>(static_cast<size_t>(height - 1 - y) * stride), stride,
                flipped.begin() + static_cast<long>(static_cast<size_t>(y) * stride));
  return flipped;
}
