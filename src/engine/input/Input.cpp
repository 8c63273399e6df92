// Input: applying the queued events at the start of a frame.
#include "engine/input/Input.h"

void Input::InjectPointerDown(glm::vec2 position) { queue_.push_back({QueuedKind::PointerDown, position}); }
void Input::InjectPointerMove(glm::vec2 position) { queue_.push_back({QueuedKind::PointerMove, position}); }
void Input::InjectPointerUp(glm::vec2 position) { queue_.push_back({QueuedKind::PointerUp, position}); }
// Carries no position of its own; it is resolved when the event is applied, after any moves queued
// before it.
void Input::InjectPointerUp() { queue_.push_back({QueuedKind::PointerUpHere}); }

void Input::InjectKey(Key key, bool down) {
  Queued q{down ? QueuedKind::KeyDown : QueuedKind::KeyUp};
  q.key = key;
  queue_.push_back(q);
}

void Input::InjectFocus(bool focused) {
  Queued q{QueuedKind::Focus};
  q.focused = focused;
  queue_.push_back(q);
}

std::vector<RecordedEvent> Input::QueuedEvents(size_t from, uint64_t frame) const {
  std::vector<RecordedEvent> out;
  // Tracks the pointer through the whole queue, including events before `from`. With a move to (5,
  // 5) at index 0 and an up without position at index 1, asking from 1 still yields an up at (5,
  // 5).
  glm::vec2 last = position_;
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Queued& q = queue_[i];
    RecordedEvent e{frame, RecordedEvent::Kind::Move, q.position};
    switch (q.kind) {
      case QueuedKind::PointerDown: e.kind = RecordedEvent::Kind::Down; break;
      case QueuedKind::PointerMove: break;
      case QueuedKind::PointerUp: e.kind = RecordedEvent::Kind::Up; break;
      case QueuedKind::PointerUpHere:
        e.kind = RecordedEvent::Kind::Up;
        e.position = last;
        break;
      case QueuedKind::KeyDown:
      case QueuedKind::KeyUp: e = {frame, RecordedEvent::Kind::Key, {}, q.key, q.kind == QueuedKind::KeyDown}; break;
      case QueuedKind::Focus: continue;
    }
    // Key events carry no pointer position and must not overwrite the last one.
    if (e.kind != RecordedEvent::Kind::Key) last = e.position;
    if (i >= from) out.push_back(e);
  }
  return out;
}

// Only the per-frame edges and events are cleared; held keys and the held pointer carry over until
// an up arrives.
void Input::BeginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  // Taken before the queue is applied, so pointerDelta() spans all of this frame's moves.
  previousPosition_ = position_;
  events_.clear();
  keysDown_.fill(false);
  keysUp_.fill(false);

  // Focus callbacks may inject more events; those wait for the next frame.
  std::vector<Queued> queue = std::move(queue_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before callbacks can
  // add to it.
  queue_.clear();
  for (const Queued& q : queue) {
    switch (q.kind) {
      case QueuedKind::PointerDown: ApplyPointer(PointerEventType::Down, q.position); break;
      case QueuedKind::PointerMove: ApplyPointer(PointerEventType::Move, q.position); break;
      case QueuedKind::PointerUp: ApplyPointer(PointerEventType::Up, q.position); break;
      case QueuedKind::PointerUpHere: ApplyPointer(PointerEventType::Up, position_); break;
      case QueuedKind::KeyDown: ApplyKey(q.key, true); break;
      case QueuedKind::KeyUp: ApplyKey(q.key, false); break;
      case QueuedKind::Focus:
        // A repeated focus state is ignored, so keys are released only on a real loss of focus.
        if (q.focused == engine_->applicationFocused()) break;
        // Released first, so that input already reads as let go when the focus change is
        // announced.
        if (!q.focused) ReleaseEverything();
        engine_->SetApplicationFocus(q.focused);
        break;
    }
  }
}

void Input::ApplyPointer(PointerEventType type, glm::vec2 position) {
  // This comes before the checks below, so a repeated down at an unchanged position is dropped
  // like any other idle move.
  if (type == PointerEventType::Down && held_) type = PointerEventType::Move;
  if (type == PointerEventType::Up && !held_) return;
  if (type == PointerEventType::Move && position == position_) return;
  position_ = position;
  if (type == PointerEventType::Down) {
    held_ = true;
    wentDown_ = true;
  } else if (type == PointerEventType::Up) {
    held_ = false;
    wentUp_ = true;
  }
  events_.push_back({type, position});
}

// A press and release within one frame set both edge flags, while GetKey reads false afterwards.
void Input::ApplyKey(Key key, bool down) {
  size_t i = Index(key);
  if (keys_[i] == down) return;  // key repeat, or an up we never saw go down
  keys_[i] = down;
  (down ? keysDown_ : keysUp_)[i] = true;
}

void Input::ReleaseEverything() {
  // Goes through ApplyKey so that held keys get their up edge, while keys not held are left
  // untouched.
  for (int k = 0; k < kKeyCount; ++k) ApplyKey(static_cast<Key>(k), false);
  ApplyPointer(PointerEventType::Up, position_);
}
