// The UI hit test: what lies under a screen point, topmost first, and what it must not see;
// the shade behind an open panel takes every point off the screen under it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScreenShade.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestScene.h"

namespace {

std::vector<std::string> NamesUnder(UiTestScene& ui, glm::vec2 point) {
  std::vector<std::string> names;
  for (Graphic* g : ui.engine.System<UISystem>().Raycast(point)) names.push_back(g->gameObject().name);
  return names;
}

using Names = std::vector<std::string>;

TEST(UIHitTest, FindsTheButtonUnderThePoint) {
  UiTestScene ui(540, 960);  // scale 0.5: the button's 200 x 100 units are 100 x 50 pixels
  Button& button = ui.AddButton("Play", {0, 0}, {200, 100});
  EXPECT_EQ(Names{"Play"}, NamesUnder(ui, {270, 480}));
  EXPECT_EQ(Names{"Play"}, NamesUnder(ui, {320, 505}));  // its top right corner
  EXPECT_EQ(Names{}, NamesUnder(ui, {321, 480}));
  EXPECT_EQ(&button.gameObject(), &ui.engine.System<UISystem>().Raycast({270, 480}).front()->gameObject());
}

TEST(UIHitTest, SkipsWhatCannotBeHit) {
  UiTestScene ui;
  Image& hidden = ui.AddImage("Hidden", {0, 0}, {100, 100});
  hidden.gameObject().SetActive(false);
  Image& passThrough = ui.AddImage("PassThrough", {0, 0}, {100, 100});
  passThrough.raycastTarget = false;
  Image& disabled = ui.AddImage("Disabled", {0, 0}, {100, 100});
  disabled.SetEnabled(false);
  RectTransform& panel = ui.Node("ClosedPanel", {});
  ui.AddImage("InClosedPanel", {0, 0}, {100, 100}, &panel.transform());
  panel.gameObject().SetActive(false);
  Text& label = ui.Node("Label", {}).gameObject().AddComponent<Text>();  // texts let the pointer through
  label.text = "+1";
  Image& shrunk = ui.AddImage("Shrunk", {0, 0}, {100, 100});
  shrunk.transform().SetLocalScale(glm::vec3(0.0f));
  RectTransform& group = ui.Node("Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  group.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  ui.AddImage("InGroup", {0, 0}, {100, 100}, &group.transform());

  EXPECT_EQ(Names{}, NamesUnder(ui, {540, 960}));
  EXPECT_FALSE(ui.engine.System<UISystem>().IsPointerOverUI({540, 960}));

  // Transparent still counts: an invisible hit area is a graphic with alpha 0.
  Image& invisible = ui.AddImage("Invisible", {0, 0}, {100, 100});
  invisible.color.w = 0.0f;
  EXPECT_EQ(Names{"Invisible"}, NamesUnder(ui, {540, 960}));
}

TEST(UIHitTest, ReportsTopmostFirst) {
  UiTestScene ui;
  Image& back = ui.AddImage("Back", {0, 0}, {400, 400});
  ui.AddImage("OnBack", {0, 0}, {100, 100}, &back.transform());  // children draw over their parent
  ui.AddImage("Front", {0, 0}, {200, 200});                      // later siblings draw on top
  EXPECT_EQ((Names{"Front", "OnBack", "Back"}), NamesUnder(ui, {540, 960}));

  back.transform().SetAsLastSibling();
  EXPECT_EQ((Names{"OnBack", "Back", "Front"}), NamesUnder(ui, {540, 960}));

  // A canvas with a higher sorting order is above, whatever the creation order.
  GameObject& popupCanvas = ui.engine.scene().CreateObject("Popup");
  popupCanvas.AddComponent<Canvas>().sortingOrder = 10;
  ui.AddImage("Dialog", {0, 0}, {100, 100}, &popupCanvas.transform());
  ui.canvas->sortingOrder = 5;
  EXPECT_EQ((Names{"Dialog", "OnBack", "Back", "Front"}), NamesUnder(ui, {540, 960}));
  ui.canvas->sortingOrder = 20;
  EXPECT_EQ((Names{"OnBack", "Back", "Front", "Dialog"}), NamesUnder(ui, {540, 960}));
}

TEST(UIHitTest, AMaskHidesWhatIsScrolledOutOfItsWindow) {
  UiTestScene ui;
  RectTransform& window = ui.Node("Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  window.gameObject().AddComponent<RectMask2D>();
  // Half of the row sticks out above the window's top edge (y 1060).
  ui.AddImage("Row", {0, 100}, {400, 100}, &window.transform());
  EXPECT_EQ(Names{}, NamesUnder(ui, {540, 1100}));
  EXPECT_EQ(Names{"Row"}, NamesUnder(ui, {540, 1050}));
}

TEST(UIHitTest, AnOpenPanelsShadeTakesThePointerEverywhereAndGoesWithThePanel) {
  UiTestScene ui(540, 960);
  ui.AddButton("HudButton", {-400, 800}, {150, 150});
  Image& window = ui.AddImage("Panel", {0, 0}, {400, 300});
  window.gameObject().AddComponent<ScreenShade>();
  EXPECT_EQ((Names{"Panel", "HudButton"}), NamesUnder(ui, {70, 880})) << "the shade covers the HUD's corner";
  EXPECT_EQ(Names{"Panel"}, NamesUnder(ui, {5, 5})) << "and the far corner of the screen";
  window.gameObject().SetActive(false);
  EXPECT_EQ(Names{"HudButton"}, NamesUnder(ui, {70, 880})) << "gone with its panel";
}

}  // namespace
