// Input: the primary pointer (a touch, or the left mouse button on a desktop), the keys and the
// window focus, as one frame sees them. Whoever produces events (the window backend from SDL
// events, tests, the autoplay bot) calls the Inject methods; injected events queue up and take
// effect together at the next BeginFrame (step 1 of the frame), in the order they were injected,
// so a down and an up injected before one frame count as one down and one up in that frame.
//
// Positions are screen pixels with the origin at the bottom left.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Key.h"

enum class PointerEventType { Down, Move, Up };

// One change of the primary pointer within a frame, for consumers that need the order (the UI
// event system clicks a button pressed and released within a single frame).
struct PointerEvent {
  PointerEventType type = PointerEventType::Move;
  glm::vec2 position{0.0f};
};

class Input : public EngineSystem {
 public:
  static constexpr int kFrameOrder = -1000;  // before everything that reads input

  explicit Input(Engine& engine) : engine_(&engine) {}

  // The primary pointer in this frame.
  bool pointerWentDown() const { return wentDown_; }
  bool pointerWentUp() const { return wentUp_; }
  bool pointerHeld() const { return held_; }
  glm::vec2 pointerPosition() const { return position_; }
  // Movement since the previous frame.
  glm::vec2 pointerDelta() const { return position_ - previousPosition_; }
  const std::vector<PointerEvent>& pointerEvents() const { return events_; }

  // Keys in this frame: held now, went down this frame, went up this frame.
  bool GetKey(Key key) const { return keys_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keysUp_[Index(key)]; }

  bool focused() const { return engine_->applicationFocused(); }

  // Event sources. A down while the pointer is held counts as a move, an up while it is not
  // held is dropped: a backend that loses an event cannot leave the pointer stuck or doubled.
  void InjectPointerDown(glm::vec2 position);
  void InjectPointerMove(glm::vec2 position);
  void InjectPointerUp(glm::vec2 position);
  void InjectPointerUp();  // where the pointer last was
  void InjectKey(Key key, bool down);
  // Losing focus also releases every held key and the pointer (their up events would go to
  // another window), then tells the components (OnApplicationFocus).
  void InjectFocus(bool focused);

  // Injected events waiting for the next frame, and those from the `from`-th on as a recording
  // of `frame` holds them (focus changes are not recorded; an up "where the pointer last was"
  // gets that position).
  size_t queuedCount() const { return queue_.size(); }
  std::vector<RecordedEvent> QueuedEvents(size_t from, uint64_t frame) const;

  void BeginFrame() override;

 private:
  enum class QueuedKind : uint8_t { PointerDown, PointerMove, PointerUp, PointerUpHere, KeyDown, KeyUp, Focus };
  struct Queued {
    QueuedKind kind;
    glm::vec2 position{0.0f};
    Key key = Key::Digit0;
    bool focused = true;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  void ApplyPointer(PointerEventType type, glm::vec2 position);
  void ApplyKey(Key key, bool down);
  void ReleaseEverything();

  Engine* engine_;
  std::vector<Queued> queue_;

  bool wentDown_ = false;
  bool wentUp_ = false;
  bool held_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  std::vector<PointerEvent> events_;

  std::array<bool, kKeyCount> keys_{};
  std::array<bool, kKeyCount> keysDown_{};
  std::array<bool, kKeyCount> keysUp_{};
};
