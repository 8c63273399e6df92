// KeypadOverlay: the window's on-screen keyboard: a number pad drawn over the bottom of the
// screen while ScreenKeyboard is open, with the typed text above its keys. Mouse clicks on its
// keys and the hardware digits, Backspace, Return (done) and Escape (cancel) type into it;
// while it shows, it takes every pointer event, so the game under it sees none.
// The Default layout gets the same pad (the game only asks for digits).
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/input/Key.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/TextAnchor.h"

class UiMesh;
class UiAtlas;
struct TextRun;

class KeypadOverlay final : public KeyboardBackend {
 public:
  enum class Action { Type, Backspace, Submit, Cancel };
  struct KeyCap {
    std::string label;
    Action action = Action::Type;
    char digit = 0;
    Rect rect;  // pixels, origin bottom left
  };

  // Becomes the keyboard's backend until destroyed.
  explicit KeypadOverlay(ScreenKeyboard& keyboard);
  ~KeypadOverlay() override;
  KeypadOverlay(const KeypadOverlay&) = delete;
  KeypadOverlay& operator=(const KeypadOverlay&) = delete;

  bool visible() const { return keyboard_->visible(); }

  // Pointer events while visible (true: taken). A key acts when released over the key it was
  // pressed on, as a button does.
  bool PointerDown(glm::vec2 position, glm::vec2 screen);
  bool PointerMove(glm::vec2 position, glm::vec2 screen);
  bool PointerUp(glm::vec2 position, glm::vec2 screen);
  // A hardware key press while visible (true: taken).
  bool KeyPressed(Key key);

  // One thing the pad draws: a box, and a label centred (the typed text: left aligned) in
  // `labelRect` when `label` is set. `name` says which, for the UI dump.
  struct Piece {
    std::string name;
    Rect rect;  // pixels, origin bottom left
    glm::vec4 color{1.0f};
    bool rounded = true;  // false: the plain shade over the whole screen
    std::string label;
    Rect labelRect;
    float labelSize = 0.0f;
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    glm::vec4 ink{1.0f};
  };
  // What the pad draws on a screen of that size, back to front, with `text` typed and key
  // `pressed` held down (-1: none).
  static std::vector<Piece> Pieces(glm::vec2 screen, const std::string& text, int pressed);

  // A piece's label as one run of text, as drawn.
  static TextRun LabelRun(const Piece& piece);

  void Draw(UiMesh& mesh, const UiAtlas& atlas, glm::vec2 screen) const;

  // The keys on a screen of that size: 1-9 in three rows, then backspace, 0, done; and cancel
  // at the panel's top right. Index -1 from KeyAt: no key there.
  static std::vector<KeyCap> Layout(glm::vec2 screen);
  static Rect PanelRect(glm::vec2 screen);
  static int KeyAt(const std::vector<KeyCap>& keys, glm::vec2 point);

  void Shown(ScreenKeyboard&) override { pressed_ = -1; }
  void Hidden(ScreenKeyboard&) override { pressed_ = -1; }

 private:
  void Act(const KeyCap& key);

  ScreenKeyboard* keyboard_;
  int pressed_ = -1;
};
