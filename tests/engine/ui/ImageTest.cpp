// Image fill: the part of the rectangle a progress bar or a radial timer draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiTestScene.h"
#include "support/Matchers.h"

namespace {

using Polygon = std::vector<glm::vec2>;

TEST(Image, FillPolygonCoversTheFilledPart) {
  struct Case {
    const char* name;
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    Polygon polygon;  // in a 100 x 50 rectangle around a centred pivot
  };
  const Case cases[] = {
      {"empty", FillMethod::Horizontal, 0.0f, 0, true, {}},
      {"full", FillMethod::Radial360, 1.0f, 0, true, {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}}},
      {"over full is full", FillMethod::Vertical, 1.5f, 0, true, {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}}},
      {"quarter from the left", FillMethod::Horizontal, 0.25f, 0, true, {{-50, -25}, {-25, -25}, {-25, 25}, {-50, 25}}},
      {"quarter from the right", FillMethod::Horizontal, 0.25f, 1, true, {{25, -25}, {50, -25}, {50, 25}, {25, 25}}},
      {"half from the top", FillMethod::Vertical, 0.5f, 1, true, {{-50, 0}, {50, 0}, {50, 25}, {-50, 25}}},
      // From six o'clock clockwise to nine o'clock, around the lower left corner.
      {"radial quarter", FillMethod::Radial360, 0.25f, 0, true, {{0, 0}, {0, -25}, {-50, -25}, {-50, 0}}},
      {"radial quarter anticlockwise", FillMethod::Radial360, 0.25f, 0, false, {{0, 0}, {0, -25}, {50, -25}, {50, 0}}},
      {"radial half from the top", FillMethod::Radial360, 0.5f, 2, true,
       {{0, 0}, {0, 25}, {50, 25}, {50, -25}, {0, -25}}},
  };
  for (const Case& c : cases) {
    UiTestScene ui;
    Image& image = ui.AddImage("Bar", {0, 0}, {100, 50});
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    EXPECT_THAT(image.FillPolygon(), VecsNear(c.polygon, 1e-3f)) << c.name;
  }
}

}  // namespace
