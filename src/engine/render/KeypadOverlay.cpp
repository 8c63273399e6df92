// KeypadOverlay: the number pad's layout, its input and its drawing.
#include "engine/render/KeypadOverlay.h"

#include <algorithm>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/render/TextLayout.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiMesh.h"

namespace {

// Lays out a number pad from the screen size, turns pointer and key input into calls on the
// keyboard, and lists the boxes and labels to draw. The layout is computed afresh on each call and
// not stored, so hit tests match the drawing only if both are given the same screen size. A press
// stores an index into the layout's list, and a release acts when it finds the same index. The
// typed text stays in the keyboard, and Draw reads it from there.
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};
const glm::vec4 kPanel{0.13f, 0.17f, 0.24f, 0.97f};
const glm::vec4 kKey{0.93f, 0.95f, 0.98f, 1.0f};
const glm::vec4 kKeyPressed{0.70f, 0.76f, 0.86f, 1.0f};
const glm::vec4 kDone{0.36f, 0.78f, 0.40f, 1.0f};
const glm::vec4 kCancel{0.85f, 0.32f, 0.30f, 1.0f};
const glm::vec4 kField{0.05f, 0.07f, 0.11f, 1.0f};
const glm::vec4 kInk{0.12f, 0.14f, 0.20f, 1.0f};

}  // namespace

// Only a pointer is kept, and the destructor uses it, so the keyboard must outlive this object.
KeypadOverlay::KeypadOverlay(ScreenKeyboard& keyboard) : keyboard_(&keyboard) { keyboard.SetBackend(this); }

KeypadOverlay::~KeypadOverlay() {
  // Another backend may have been set since; it is left in place.
  if (keyboard_->backend() == this) keyboard_->SetBackend(nullptr);
}

// The panel sits centred on the bottom edge, its width capped at three quarters of the screen
// height. A 540 by 960 screen gives 540 by 480 at x 0; 1920 by 1080 gives 810 by 540 at x 555.
Rect KeypadOverlay::PanelRect(glm::vec2 screen) {
  float width = std::min(screen.x, screen.y * 0.75f);
  float height = std::min(screen.y * 0.5f, width * 1.25f);
  return Rect{{(screen.x - width) * 0.5f, 0.0f}, {width, height}};
}

std::vector<KeypadOverlay::KeyCap> KeypadOverlay::Layout(glm::vec2 screen) {
  const Rect panel = PanelRect(screen);
  const float margin = panel.size.x * 0.04f;
  const float fieldHeight = panel.size.y * 0.16f;
  // One margin above the text field and one below it. On a 540 by 480 panel the margin is 21.6 and
  // the field 76.8, so gridTop is 480 - 43.2 - 76.8 = 360.
  const float gridTop = panel.max().y - margin * 2.0f - fieldHeight;
  const float cellW = (panel.size.x - margin * 4.0f) / 3.0f;
  // Four rows take five margins, one above each row and one under the last. With gridTop 360 and
  // margin 21.6 a cell is (360 - 108) / 4 = 63 high.
  const float cellH = (gridTop - panel.min.y - margin * 5.0f) / 4.0f;
  std::vector<KeyCap> keys;
  const char* labels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "\xE2\x8C\xAB", "0", "\xE2\x9C\x93"};
  for (int i = 0; i < 12; ++i) {
    int row = i / 3, col = i % 3;
    KeyCap k;
    k.label = labels[i];
    k.rect = Rect{{panel.min.x + margin + static_cast<float>(col) * (cellW + margin),
                   gridTop - margin - static_cast<float>(row + 1) * cellH - static_cast<float>(row) * margin},
                  {cellW, cellH}};
    // Indices 9 and 11 are the keys beside the zero; the rest keep the default Type action. Index
    // 4 gives '1' + 4 = '5', and index 10 gives '0'.
    if (i == 9) k.action = Action::Backspace;
    else if (i == 11) k.action = Action::Submit;
    else k.digit = i == 10 ? '0' : static_cast<char>('1' + i);
    keys.push_back(k);
  }
  KeyCap cancel;
  cancel.label = "\xE2\x9C\x95";
  cancel.action = Action::Cancel;
  cancel.rect = Rect{{panel.max().x - margin - fieldHeight, panel.max().y - margin - fieldHeight}, {fieldHeight, fieldHeight}};
  keys.push_back(cancel);
  return keys;
}

// Returns the position in the list, so it can be compared with pressed_ only for lists in Layout's
// order.
int KeypadOverlay::KeyAt(const std::vector<KeyCap>& keys, glm::vec2 point) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].rect.Contains(point)) return static_cast<int>(i);
  return -1;
}

void KeypadOverlay::Act(const KeyCap& key) {
  switch (key.action) {
    case Action::Type: keyboard_->Type(std::string(1, key.digit)); break;
    case Action::Backspace: keyboard_->Backspace(); break;
    case Action::Submit: keyboard_->Submit(); break;
    case Action::Cancel: keyboard_->Cancel(); break;
  }
}

bool KeypadOverlay::PointerDown(glm::vec2 position, glm::vec2 screen) {
  if (!visible()) return false;
  // A press between the keys stores -1 but is still taken, so it does not reach what lies under
  // the pad.
  pressed_ = KeyAt(Layout(screen), position);
  return true;
}

bool KeypadOverlay::PointerMove(glm::vec2, glm::vec2) { return visible(); }

bool KeypadOverlay::PointerUp(glm::vec2 position, glm::vec2 screen) {
  if (!visible()) return false;
  std::vector<KeyCap> keys = Layout(screen);
  int released = KeyAt(keys, position);
  // The press is forgotten wherever the release lands, so it cannot pair up with a later release.
  int pressed = std::exchange(pressed_, -1);
  // The test for released >= 0 is needed because a press and a release that both miss the keys are
  // equal too, at -1.
  if (released >= 0 && released == pressed) Act(keys[static_cast<size_t>(released)]);
  return true;
}

bool KeypadOverlay::KeyPressed(Key key) {
  if (!visible()) return false;
  for (int d = 0; d <= 9; ++d)
    if (key == DigitKey(d)) {
      keyboard_->Type(std::string(1, static_cast<char>('0' + d)));
      return true;
    }
  switch (key) {
    case Key::Backspace: keyboard_->Backspace(); return true;
    case Key::Return: keyboard_->Submit(); return true;
    case Key::Escape: keyboard_->Cancel(); return true;
    default: return true;  // other keys are not the game's while the pad is open either
  }
}

std::vector<KeypadOverlay::Piece> KeypadOverlay::Pieces(glm::vec2 screen, const std::string& text, int pressed) {
  const Rect panel = PanelRect(screen);
  const float unit = panel.size.x / 540.0f;  // the pad's own scale: 1 at the default window width
  std::vector<Piece> pieces;
  Piece shade;
  shade.name = "Shade";
  shade.rect = Rect{{0.0f, 0.0f}, screen};
  shade.color = kShade;
  shade.rounded = false;
  pieces.push_back(shade);
  Piece back;
  back.name = "Panel";
  // The box reaches 40 units below the screen, which puts its lower edge out of view. The keys are
  // placed by the panel rectangle itself and do not move with it.
  back.rect = Rect{panel.min - glm::vec2(0, 40 * unit), panel.size + glm::vec2(0, 40 * unit)};
  back.color = kPanel;
  pieces.push_back(back);

  // These two fractions repeat those in Layout and must change together with them, or the text
  // field would no longer line up with the keys and the cancel key.
  const float margin = panel.size.x * 0.04f;
  const float fieldHeight = panel.size.y * 0.16f;
  Piece field;
  field.name = "Field";
  // Three margins and one field height are left out of the width, making room for the square
  // cancel key on the right: 540 - 64.8 - 76.8 = 398.4 on a panel 540 wide.
  field.rect = Rect{{panel.min.x + margin, panel.max().y - margin - fieldHeight},
                    {panel.size.x - margin * 3.0f - fieldHeight, fieldHeight}};
  field.color = kField;
  field.label = text;
  field.labelRect = Rect{field.rect.min + glm::vec2(margin, 0), field.rect.size - glm::vec2(margin * 2.0f, 0)};
  field.labelSize = fieldHeight * 0.55f;
  field.anchor = TextAnchor::MiddleLeft;
  pieces.push_back(field);

  std::vector<KeyCap> keys = Layout(screen);
  for (size_t i = 0; i < keys.size(); ++i) {
    const KeyCap& k = keys[i];
    Piece key;
    key.name = "Key " + k.label;
    key.rect = k.rect;
    key.color = k.action == Action::Submit ? kDone : kKey;
    if (k.action == Action::Cancel) key.color = kCancel;
    // A held digit has its own colour; the other keys are darkened by a fifth with alpha kept at
    // 1, so the green 0.78 of kDone becomes 0.624.
    if (static_cast<int>(i) == pressed)
      key.color = k.action == Action::Type ? kKeyPressed : glm::vec4(glm::vec3(key.color) * 0.8f, 1.0f);
    key.label = k.label;
    key.labelRect = k.rect;
    key.labelSize = k.rect.size.y * 0.5f;
    key.bold = true;
    key.ink = k.action == Action::Type || k.action == Action::Backspace ? kInk : glm::vec4(1.0f);
    pieces.push_back(key);
  }
  return pieces;
}

void KeypadOverlay::Draw(UiMesh& mesh, const UiAtlas& atlas, glm::vec2 screen) const {
  if (!visible()) return;
  const AtlasRegion& white = atlas.White();
  const AtlasRegion* rounded = atlas.Sprite("rounded");
  const float unit = PanelRect(screen).size.x / 540.0f;
  // Pieces come back to front, so adding them in list order puts the keys over the panel and the
  // panel over the shade.
  for (const Piece& piece : Pieces(screen, keyboard_->text(), pressed_)) {
    // Without a "rounded" sprite in the atlas the boxes are drawn with square corners.
    if (piece.rounded && rounded) mesh.AddSliced(piece.rect.min, piece.rect.max(), *rounded, piece.color, unit * 0.8f);
    else mesh.AddRect(piece.rect.min, piece.rect.max(), white, piece.color);
    if (piece.label.empty()) continue;
    mesh.AddText({LabelRun(piece)}, piece.labelRect.min, piece.labelRect.max(), piece.anchor, piece.ink, 1.0f);
  }
}

TextRun KeypadOverlay::LabelRun(const Piece& piece) {
  TextRun run;
  run.text = piece.label;
  run.size = piece.labelSize;
  run.bold = piece.bold;
  return run;
}
