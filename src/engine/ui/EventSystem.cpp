// EventSystem: turning the frame's pointer events into UI events.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace {
// The nearest object at or above `from` with an active, enabled component implementing Handler.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* g = from; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    for (const auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return g;
  return nullptr;
}

std::vector<Ref<GameObject>> ChainFrom(GameObject* g) {
  std::vector<Ref<GameObject>> chain;
  for (; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) chain.emplace_back(g);
  return chain;
}
}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 point) const {
  return engine_->System<UISystem>().Raycast(point);
}

bool EventSystem::IsPointerOverUI(glm::vec2 point) const { return !RaycastAll(point).empty(); }

bool EventSystem::IsPointerOverUI() const { return IsPointerOverUI(engine_->System<Input>().pointerPosition()); }

GameObject* EventSystem::HitObject(glm::vec2 point) const {
  std::vector<Graphic*> hits = RaycastAll(point);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

template <class Handler, class Call>
void EventSystem::Execute(GameObject& target, Call&& call) {
  // Handlers may add or destroy components; walk a snapshot and skip what has gone.
  std::vector<Ref<Component>> snapshot;
  for (const auto& c : target.components()) snapshot.emplace_back(c.get());
  for (const Ref<Component>& ref : snapshot) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
  }
}

void EventSystem::BeginFrame() {
  const Input& input = engine_->System<Input>();
  for (const PointerEvent& e : input.pointerEvents()) {
    switch (e.type) {
      case PointerEventType::Down: Down(e.position); break;
      case PointerEventType::Move: Move(e.position); break;
      case PointerEventType::Up: Up(e.position); break;
    }
  }
  // A still finger over a UI that moves or closes under it crosses elements too.
  if (input.pointerEvents().empty() && held_) Move(input.pointerPosition());
}

void EventSystem::Hover(GameObject* target) {
  std::vector<Ref<GameObject>> chain = ChainFrom(target);
  if (chain == hoverChain_) return;
  // The first object of the new chain that the pointer was already over stays entered.
  auto wasOver = [&](const Ref<GameObject>& g) {
    return std::find(hoverChain_.begin(), hoverChain_.end(), g) != hoverChain_.end();
  };
  auto common = std::find_if(chain.begin(), chain.end(), wasOver);
  std::vector<Ref<GameObject>> old = std::move(hoverChain_);
  hoverChain_ = chain;
  data_.pointerEnter = target;
  for (const Ref<GameObject>& g : old) {
    if (common != chain.end() && g == *common) break;
    if (g) Execute<IPointerExitHandler>(*g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  }
  for (auto it = chain.begin(); it != common; ++it)
    if (*it) Execute<IPointerEnterHandler>(**it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Down(glm::vec2 position) {
  data_.delta = position - data_.position;
  data_.position = position;
  data_.pressPosition = position;
  held_ = true;
  GameObject* hit = HitObject(position);
  Hover(hit);
  // The press goes to whoever handles the down, else to whoever would take the click.
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  GameObject* pressTarget = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
  press_ = pressTarget;
  data_.pointerPress = pressTarget;
  if (downTarget) Execute<IPointerDownHandler>(*downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(glm::vec2 position) {
  data_.delta = position - data_.position;
  data_.position = position;
  if (!held_) return;
  Hover(HitObject(position));
}

void EventSystem::Up(glm::vec2 position) {
  data_.delta = position - data_.position;
  data_.position = position;
  held_ = false;
  GameObject* hit = HitObject(position);
  if (GameObject* pressed = press_.get()) {
    Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The press may have been destroyed by its own up handler.
    if (press_ && FindHandler<IPointerClickHandler>(hit) == press_.get())
      Execute<IPointerClickHandler>(*press_, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  press_.reset();
  data_.pointerPress.reset();
  Hover(nullptr);  // a lifted finger is over nothing
}
