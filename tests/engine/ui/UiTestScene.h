// A tiny UI scene for the UI tests: an engine, a screen of a given size and one canvas, with
// helpers that add rectangle nodes, images and buttons below it.
#pragma once

#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineFixture.h"

struct NodeLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

class UiTestScene {
 public:
  explicit UiTestScene(int width = 1080, int height = 1920, EngineSettings settings = {})
      : engine(std::move(settings)) {
    RegisterUiTypes();
    engine.System<Screen>().SetSize(width, height);
    canvasObject = &engine.scene().CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }

  RectTransform& Node(const std::string& name, const NodeLayout& layout, Transform* parent = nullptr) {
    GameObject& g = engine.scene().CreateObject(name, parent ? parent : &canvasObject->transform());
    RectTransform& rt = g.AddComponent<RectTransform>();
    rt.SetPivot(layout.pivot);
    rt.SetAnchors(layout.anchorMin, layout.anchorMax);
    rt.SetSizeDelta(layout.sizeDelta);
    rt.SetAnchoredPosition(layout.anchoredPosition);
    return rt;
  }

  // An image of `size` whose centre is `centre` canvas units from the canvas centre.
  Image& AddImage(const std::string& name, glm::vec2 centre, glm::vec2 size, Transform* parent = nullptr) {
    NodeLayout layout;
    layout.anchoredPosition = centre;
    layout.sizeDelta = size;
    return Node(name, layout, parent).gameObject().AddComponent<Image>();
  }

  Button& AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    return AddImage(name, centre, size).gameObject().AddComponent<Button>();
  }

  Input& input() { return engine.System<Input>(); }

  void Tap(glm::vec2 pixel) {
    input().InjectPointerDown(pixel);
    input().InjectPointerUp(pixel);
    engine.Frames(1);
  }

  TestEngine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};
