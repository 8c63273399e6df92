// WebCanvas: emscripten's html5 callbacks translated into WindowEvents.
#include "engine/browser/WebCanvas.h"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

namespace {

// Matches the browser's code string, which names a key's physical place, so KeyW is the same spot
// on every keyboard layout. Returns false for a key the table lacks and then leaves `key` unset,
// so the caller must test the result before reading it.
bool KeyFromCode(const char* code, Key& key) {
  // The tests run left to right, so a bare "Digit" stops at its terminating zero before code[6] is
  // read. "Digit7" gives '7' - '0' = 7; anything longer fails the last test.
  if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0) {
    key = DigitKey(code[5] - '0');
    return true;
  }
  // "Numpad3" becomes the same key as "Digit3". "NumpadEnter" fails here because 'E' is no digit,
  // and is found in the table below.
  if (std::strncmp(code, "Numpad", 6) == 0 && code[6] >= '0' && code[6] <= '9' && code[7] == 0) {
    key = DigitKey(code[6] - '0');
    return true;
  }
  struct Name {
    const char* code;
    Key key;
  };
  static const Name names[] = {
      {"KeyW", Key::W},           {"KeyA", Key::A},           {"KeyS", Key::S},
      {"KeyD", Key::D},           {"ArrowUp", Key::UpArrow},  {"ArrowDown", Key::DownArrow},
      {"ArrowLeft", Key::LeftArrow}, {"ArrowRight", Key::RightArrow}, {"Escape", Key::Escape},
      {"Enter", Key::Return},     {"NumpadEnter", Key::Return}, {"Backspace", Key::Backspace},
      {"Space", Key::Space},
  };
  for (const Name& n : names) {
    if (std::strcmp(code, n.code) == 0) {
      key = n.key;
      return true;
    }
  }
  return false;
}

}  // namespace

// Nested in WebCanvas so that these handlers reach its private state. `user` is the pointer that
// Open registered. A handler's EM_TRUE suppresses the browser's default action for the event,
// EM_FALSE leaves it.
struct WebCanvas::Callbacks {
  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    // The list also holds fingers that did not cause this event, so those without isChanged are
    // skipped; otherwise a resting finger would be reported again.
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      WindowEvent w;
      w.position = c.ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // The ignored finger's identifier is not stored, so its later moves and its end fail the
        // comparison below and are dropped too.
        if (c.primaryTouch_ != -1) continue;  // a second finger does not steer
        c.primaryTouch_ = static_cast<int>(t.identifier);
        w.kind = WindowEvent::Kind::PointerDown;
      } else if (static_cast<int>(t.identifier) != c.primaryTouch_) {
        continue;
      } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        w.kind = WindowEvent::Kind::PointerMove;
      } else {  // end or cancel: a cancelled touch (a system gesture) lifts the finger too
        c.primaryTouch_ = -1;
        w.kind = WindowEvent::Kind::PointerUp;
      }
      c.Push(w);
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    WindowEvent w;
    w.position = c.ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Only the left button presses, and the mouse is ignored while a finger steers, so the two
        // cannot interleave their downs and ups.
        if (e->button != 0 || c.primaryTouch_ != -1) return EM_FALSE;
        c.mouseHeld_ = true;
        w.kind = WindowEvent::Kind::PointerDown;
        break;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Moves are queued whether or not a button is held.
        if (c.primaryTouch_ != -1) return EM_FALSE;
        w.kind = WindowEvent::Kind::PointerMove;
        break;
      case EMSCRIPTEN_EVENT_MOUSEUP:
      case EMSCRIPTEN_EVENT_MOUSELEAVE:  // released outside the canvas: the drag ends at its edge
        // Requiring mouseHeld_ gives each PointerUp a PointerDown before it: after a drag has
        // ended at the edge, a later button release over the canvas queues nothing.
        if (!c.mouseHeld_ || (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button != 0)) return EM_FALSE;
        c.mouseHeld_ = false;
        w.kind = WindowEvent::Kind::PointerUp;
        break;
      default: return EM_FALSE;
    }
    c.Push(w);
    return EM_TRUE;
  }

  static EM_BOOL KeyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    Key key;
    if (!KeyFromCode(e->code, key)) return EM_FALSE;  // the browser keeps its own shortcuts
    // Repeats are dropped but still consumed, so a held Space or arrow key does not scroll the
    // page.
    if (e->repeat) return EM_TRUE;                     // a held key is one press
    WindowEvent w;
    w.kind = WindowEvent::Kind::Key;
    w.key = key;
    w.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    c.Push(w);
    return EM_TRUE;
  }

  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    // Clearing the identifier also makes a late end of the same finger fail Touch's comparison, so
    // the finger is not lifted twice. The event is queued before onVisibility runs, so a handler
    // that takes the events there finds it.
    if (e->hidden && c.primaryTouch_ != -1) {  // the finger's end will not come to this page
      c.primaryTouch_ = -1;
      c.Push({.kind = WindowEvent::Kind::PointerUp});
    }
    // Calling an empty std::function is an error, so an unset handler is skipped.
    if (c.onVisibility) c.onVisibility(e->hidden != 0);
    return EM_FALSE;
  }

  static EM_BOOL Resize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebCanvas*>(user)->FitToPage();
    return EM_FALSE;
  }

  static EM_BOOL ContextLost(int, const void*, void*) {
    // NOTE: the game's GL objects are gone with the context; the page reloads to get them back.
    emscripten_run_script("location.reload()");
    return EM_TRUE;
  }
};

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, float ratioLimit, std::string& error) {
  std::unique_ptr<WebCanvas> c(new WebCanvas());
  c->selector_ = selector;
  c->ratioLimit_ = ratioLimit;
  double w = 0, h = 0;
  // Used only to learn whether the element exists; FitToPage measures it again.
  if (emscripten_get_element_css_size(selector.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "the page has no canvas '" + selector + "'";
    return nullptr;
  }
  // Sized before the context is made, so that its drawing buffer is allocated once, at the size
  // it is drawn at: a resize of a fresh context cost a tenth of a second of the start. The page
  // (index.html) may have made the context already, at this size and with these attributes,
  // while the files downloaded; then that one is taken.
  c->FitToPage();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  c->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
  // Failure is a handle of zero or below, which the destructor's own test keeps from being
  // destroyed when `c` goes.
  if (c->context_ <= 0) {
    error = "this browser cannot draw WebGL2 on '" + selector + "'";
    return nullptr;
  }
  emscripten_webgl_make_context_current(c->context_);
  c->events_.clear();  // the first size is read by the caller, not sent as a change

  const char* target = selector.c_str();
  // The callbacks keep this raw pointer. Moving the returned unique_ptr does not move the object,
  // so it stays valid until the destructor unregisters them.
  void* user = c.get();
  emscripten_set_touchstart_callback(target, user, EM_FALSE, &Callbacks::Touch);
  emscripten_set_touchmove_callback(target, user, EM_FALSE, &Callbacks::Touch);
  emscripten_set_touchend_callback(target, user, EM_FALSE, &Callbacks::Touch);
  emscripten_set_touchcancel_callback(target, user, EM_FALSE, &Callbacks::Touch);
  emscripten_set_mousedown_callback(target, user, EM_FALSE, &Callbacks::Mouse);
  emscripten_set_mousemove_callback(target, user, EM_FALSE, &Callbacks::Mouse);
  emscripten_set_mouseup_callback(target, user, EM_FALSE, &Callbacks::Mouse);
  emscripten_set_mouseleave_callback(target, user, EM_FALSE, &Callbacks::Mouse);
  // Keys are listened for on the window because a canvas receives key events only while it has the
  // focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, &Callbacks::KeyEvent);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, &Callbacks::KeyEvent);
  emscripten_set_visibilitychange_callback(user, EM_FALSE, &Callbacks::Visibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, &Callbacks::Resize);
  emscripten_set_orientationchange_callback(user, EM_FALSE, [](int, const EmscriptenOrientationChangeEvent*, void* u) {
    static_cast<WebCanvas*>(u)->FitToPage();
    return EM_FALSE;
  });
  emscripten_set_webglcontextlost_callback(target, user, EM_FALSE, &Callbacks::ContextLost);
  return c;
}

// Setting a null callback removes the handler. All are removed before the object is freed, since
// each holds a pointer to it or acts on its canvas.
WebCanvas::~WebCanvas() {
  const char* target = selector_.c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseleave_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextlost_callback(target, nullptr, EM_FALSE, nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Queries the current GL context, which Open made current. A null string becomes "?" because
// std::string cannot be built from null.
std::string WebCanvas::description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER) + " (" + std::to_string(pixels_.x) + "x" +
         std::to_string(pixels_.y) + " pixels at ratio " + std::to_string(ratio_) + ")";
}

// The swap leaves the queue empty, so each event is handed out once.
std::vector<WindowEvent> WebCanvas::TakeEvents() {
  std::vector<WindowEvent> out;
  out.swap(events_);
  return out;
}

// With a 390x844 CSS box, a device ratio of 3 and a limit of 2, the ratio is 2 and the buffer
// 780x1688.
void WebCanvas::FitToPage() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(selector_.c_str(), &w, &h);
  // At least 1 each way, because ToPixels and safeAreaInsets divide by css_ and a canvas that is
  // not laid out measures 0.
  css_ = glm::dvec2(w > 1 ? w : 1, h > 1 ? h : 1);
  ratio_ = std::min(DevicePixelRatio(), ratioLimit_);
  glm::ivec2 pixels(static_cast<int>(css_.x * ratio_ + 0.5), static_cast<int>(css_.y * ratio_ + 0.5));
  // css_ and ratio_ are already updated, so pointer mapping stays right even when the pixel size
  // does not change. Leaving here matters because setting a canvas's size clears it, even to the
  // same size.
  if (pixels == pixels_) return;
  pixels_ = pixels;
  emscripten_set_canvas_element_size(selector_.c_str(), pixels_.x, pixels_.y);
  Push({.kind = WindowEvent::Kind::Resize, .size = pixels_});
}

namespace {
// clang-format off
// The computed padding of the page's #safe-area element (CSS pixels: top, right, bottom, left);
// zeros without it.
EM_JS(void, ff_canvas_safe_area, (double* out), {
  const probe = document.getElementById("safe-area");
  const style = probe ? getComputedStyle(probe) : null;
  const sides = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
  for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = style ? (parseFloat(style[sides[i]]) || 0) : 0;
});
// clang-format on
}  // namespace

// The array comes in CSS order, top, right, bottom, left, so the left inset is css[3]. At two
// pixels per CSS pixel, a top padding of 47 gives 94.
Screen::Insets WebCanvas::safeAreaInsets() const {
  double css[4] = {0, 0, 0, 0};
  ff_canvas_safe_area(css);
  // Taken from the rounded buffer size rather than ratio_, so the edges of the CSS box fall
  // exactly on the edges of the buffer.
  const double sx = pixels_.x / css_.x, sy = pixels_.y / css_.y;
  auto px = [](double v, double scale) { return static_cast<int>(std::max(0.0, v) * scale + 0.5); };
  return {.left = px(css[3], sx), .top = px(css[0], sy), .right = px(css[1], sx), .bottom = px(css[2], sy)};
}

// Falls back to 1 for a ratio that is not positive, which would otherwise shrink the buffer to
// nothing in FitToPage.
float WebCanvas::DevicePixelRatio() {
  const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  return ratio > 0.0f ? ratio : 1.0f;
}

// Half a CSS pixel is added to aim at the pixel's centre, and y is flipped because the browser
// counts down from the top. In a 780x1688 buffer over a 390x844 box, (10, 0) becomes (21, 1687).
glm::vec2 WebCanvas::ToPixels(double cssX, double cssY) const {
  const double sx = pixels_.x / css_.x, sy = pixels_.y / css_.y;
  return {static_cast<float>((cssX + 0.5) * sx), static_cast<float>(pixels_.y - (cssY + 0.5) * sy)};
}
