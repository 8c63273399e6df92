// EventSystem: delivers the primary pointer's events of the frame to UI components (see
// PointerEvents.h): down, up, click, enter and exit. It runs in BeginFrame right after Input and
// the UI layout, so every event of a frame reaches the UI before any Update reads the pointer,
// and it replays the frame's events in order: a press and release within one frame still click.
//
// An engine system rather than a scene component, because delivery has to happen in step 1 of
// the frame, where only engine systems run. Every enabled canvas creates it, so "a UI event
// system is current" (engine.FindSystem<EventSystem>() is not null) exactly when the scene has
// had a canvas.
//
// The pointer behaves like a finger, on a desktop too: it is over something only while it is
// held. A press enters the element under it, moving while held exits and enters as the pointer
// crosses elements, and releasing exits whatever it was over.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/ui/PointerEvents.h"

class Graphic;

class EventSystem : public EngineSystem {
 public:
  static constexpr int kFrameOrder = -800;  // after Input (-1000) and the UI layout (-900)

  explicit EventSystem(Engine& engine) : engine_(&engine) {}

  // The UI hit test: raycast-target graphics under the point, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
  bool IsPointerOverUI(glm::vec2 screenPoint) const;
  // At the pointer's position this frame.
  bool IsPointerOverUI() const;

  // The object holding the current press, and the object the pointer is over (null when none).
  GameObject* pressed() const { return press_.get(); }
  GameObject* hovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().get(); }

  void BeginFrame() override;

 private:
  GameObject* HitObject(glm::vec2 point) const;
  void Down(glm::vec2 position);
  void Move(glm::vec2 position);
  void Up(glm::vec2 position);
  void Hover(GameObject* target);
  template <class Handler, class Call>
  void Execute(GameObject& target, Call&& call);

  Engine* engine_;
  PointerEventData data_;
  bool held_ = false;  // as the replayed events say, not as the frame ends
  Ref<GameObject> press_;
  std::vector<Ref<GameObject>> hoverChain_;  // the hovered object, then its ancestors
};
