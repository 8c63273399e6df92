// A shader program's uniform locations, kept from the driver's first answer: right for every
// name, and asked again once the program is built anew. Skipped when no GL context can be made.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GameWindow.h"
#include "engine/render/GlProgram.h"

namespace {

constexpr const char* kFragment = "out vec4 outColor;\nvoid main() { outColor = vec4(1.0); }\n";

// A vertex body that reads the uniforms named, in that order.
std::string VertexReading(std::initializer_list<const char*> names) {
  std::string body, sum = "vec4(0.0)";
  for (const char* name : names) {
    body += std::string("uniform vec4 ") + name + ";\n";
    sum += std::string(" + ") + name;
  }
  return body + "void main() { gl_Position = " + sum + "; }\n";
}

class GlProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!NoDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = 16;
    settings.height = 16;
    settings.hidden = true;
    window_ = GameWindow::Open(settings, openError_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no GL context here: " << openError_;
  }
  static bool gles() { return window_->gles(); }

  static inline GameWindow* window_ = nullptr;
  static inline std::string openError_;
};

TEST_F(GlProgramTest, UniformLocationsAreTheDriversOfTheProgramAsBuiltNow) {
  GlProgram program;
  program.Build("test", gles(), VertexReading({"uFirst", "uSecond", "uThird"}), kFragment);
  for (const char* name : {"uFirst", "uSecond", "uThird", "uFirst", "uMissing", "uMissing"})
    EXPECT_EQ(program.Uniform(name), glGetUniformLocation(program.id(), name)) << name;
  EXPECT_EQ(program.Uniform("uMissing"), -1);
  EXPECT_NE(program.Uniform("uThird"), -1);

  // Built again with fewer uniforms, in another order: what was asked before is asked anew.
  program.Build("test", gles(), VertexReading({"uThird", "uFourth"}), kFragment);
  for (const char* name : {"uThird", "uFourth", "uFirst", "uSecond"})
    EXPECT_EQ(program.Uniform(name), glGetUniformLocation(program.id(), name)) << name;
  EXPECT_EQ(program.Uniform("uFirst"), -1) << "gone from the new build";
  EXPECT_NE(program.Uniform("uFourth"), -1);
}

}  // namespace

#endif
