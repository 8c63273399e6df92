// Vertical layout: children stacked from the top with spacing and padding, inactive ones
// skipped, and rows instantiated from a template joining the stack.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiTestScene.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// A 400 x 600 list centred on a 1080 x 1920 screen: its top edge is at y 1260, its left at x 340.
struct ListScene : UiTestScene {
  ListScene() {
    list = &Node("List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600}});
    group = &list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding.top = 20;
    group->padding.left = 15;
  }
  RectTransform& Row(const char* name, glm::vec2 size) {
    NodeLayout layout;
    layout.sizeDelta = size;
    return Node(name, layout, &list->transform());
  }
  RectTransform* list;
  VerticalLayoutGroup* group;
};

glm::vec2 Pixel(const RectTransform& rt) { return glm::vec2(rt.transform().position()); }

TEST(VerticalLayoutGroup, StacksActiveChildrenFromTheTop) {
  ListScene ui;
  RectTransform& first = ui.Row("First", {200, 100});
  RectTransform& hidden = ui.Row("Hidden", {200, 50});
  RectTransform& last = ui.Row("Last", {200, 80});
  hidden.gameObject().SetActive(false);
  ui.engine.Tick(1.0f / 60.0f);

  EXPECT_EQ(glm::vec2(340 + 15 + 100, 1260 - 20 - 50), Pixel(first));
  EXPECT_EQ(glm::vec2(340 + 15 + 100, 1260 - 20 - 100 - 10 - 40), Pixel(last));
  EXPECT_FLOAT_EQ(20 + 100 + 10 + 80, ui.group->ContentHeight());

  hidden.gameObject().SetActive(true);  // joins between the two and pushes the last one down
  EXPECT_EQ(glm::vec2(340 + 15 + 100, 1260 - 20 - 100 - 10 - 25), Pixel(hidden));
  EXPECT_EQ(glm::vec2(340 + 15 + 100, 1260 - 20 - 100 - 10 - 50 - 10 - 40), Pixel(last));

  last.transform().SetAsFirstSibling();  // a row moved to the top of the list
  ui.engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(glm::vec2(340 + 15 + 100, 1260 - 20 - 40), Pixel(last));
}

TEST(VerticalLayoutGroup, AlignsTheBlockOfChildren) {
  struct Case {
    TextAnchor alignment;
    glm::vec2 pixel;  // of one 200 x 100 child in the 400 x 600 list, padding 15 left, 20 top
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {340 + 15 + 100, 1260 - 20 - 50}},
      {TextAnchor::UpperCenter, {340 + 15 + 92.5f + 100, 1260 - 20 - 50}},
      {TextAnchor::MiddleRight, {340 + 400 - 100, 1260 - 20 - 240 - 50}},
      {TextAnchor::LowerCenter, {340 + 15 + 92.5f + 100, 660 + 50}},
  };
  for (const Case& c : cases) {
    ListScene ui;
    ui.group->childAlignment = c.alignment;
    RectTransform& row = ui.Row("Row", {200, 100});
    ui.engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(c.pixel, Pixel(row)) << EnumName(c.alignment);
  }
}

TEST(VerticalLayoutGroup, StretchesChildrenWhenItControlsTheirWidth) {
  ListScene ui;
  ui.group->childControlWidth = true;
  RectTransform& row = ui.Row("Row", {200, 100});
  ui.engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(glm::vec2(385, 100), row.size());
  EXPECT_EQ(glm::vec2(340 + 15 + 192.5f, 1260 - 20 - 50), Pixel(row));
}

TEST(VerticalLayoutGroup, RowsInstantiatedFromATemplateJoinTheStack) {
  ListScene ui;
  RectTransform& original = ui.Row("Row", {200, 100});
  original.gameObject().AddComponent<Image>().color = {1, 0, 0, 1};
  std::vector<RectTransform*> rows{&original};
  for (int i = 0; i < 2; ++i)
    rows.push_back(ui.engine.Instantiate(original, &ui.list->transform()).GetComponent<RectTransform>());
  ui.engine.Tick(1.0f / 60.0f);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(glm::vec2(455, 1260 - 20 - 50 - 110.0f * static_cast<float>(i)), Pixel(*rows[i])) << "row " << i;
  EXPECT_EQ(glm::vec4(1, 0, 0, 1), rows[2]->GetComponent<Image>()->color);
}

}  // namespace
