// Pointer events of the UI: what the event system tells a component about the primary pointer,
// and the interfaces a component implements to hear it (a component may implement several):
//
//   class Opener : public Component, public IPointerDownHandler, public IPointerExitHandler { ... };
//
// Events go to the object the pointer is over (the topmost raycast-target graphic) or, when it
// has no component for that event, to the nearest ancestor that has one; enter and exit go to
// every object from the hit up to the first one the pointer was already over.
#pragma once

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  glm::vec2 delta{0.0f};          // since the previous event
  Ref<GameObject> pointerPress;   // the object that took the press, if any
  Ref<GameObject> pointerEnter;   // the object the pointer is over, if any
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that took the press, wherever the pointer goes up.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent when the pointer goes up over the same object that took the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};
