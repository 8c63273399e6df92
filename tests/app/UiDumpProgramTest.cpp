// frostfire --ui-dump: a headless run writes the UI it would draw as JSON, in the documented
// shape, laid out for --size; a folder or one of the data folder's own files is refused in one
// line with exit code 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

TEST(UiDumpProgram, AHeadlessRunWritesTheDrawnElementsForItsScreen) {
  TempFolder dir;
  ProgramRun run = RunProgram("--headless --frames 5 --size 1080x2340 --data-dir " + (dir / "data").string() +
                              " --ui-dump " + (dir / "ui.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json dump = nlohmann::json::parse(dir.Read("ui.json"));
  EXPECT_EQ(dump["screen"], (nlohmann::json{{"w", 1080}, {"h", 2340}}));
  EXPECT_EQ(dump["safeArea"], (nlohmann::json{0, 0, 1080, 2340}));
  ASSERT_FALSE(dump["elements"].empty());
  bool warmthLabel = false;
  int order = -1;
  for (const nlohmann::json& e : dump["elements"]) {
    ASSERT_TRUE(e.contains("path") && e.contains("group") && e.contains("layer") && e.contains("rect")) << e.dump();
    const std::string layer = e["layer"];
    EXPECT_TRUE(layer == "world-label" || layer == "hud" || layer == "hint" || layer == "panel" || layer == "overlay")
        << e.dump();
    EXPECT_GT(e["order"].get<int>(), order) << "listed in draw order";
    order = e["order"];
    ASSERT_EQ(e["rect"].size(), 4u);
    if (e.value("text", "") == "Warmth") {
      warmthLabel = true;
      EXPECT_EQ(e["group"], "warmth");
      EXPECT_EQ(e["layer"], "hud");
      // Near the top of the screen (origin top left), the text narrower than its bar.
      EXPECT_LT(e["rect"][1].get<float>(), 2340 * 0.1f);
      EXPECT_LT(e["rect"][2].get<float>(), 585.0f);
    }
  }
  EXPECT_TRUE(warmthLabel) << "the Warmth bar's word is listed with its text";
}

TEST(UiDumpProgram, AFolderGivenAsTheFileIsRefusedAtOnce) {
  TempFolder dir;
  ProgramRun run = RunProgram("--headless --frames 5 --data-dir " + (dir / "data").string() + " --ui-dump " +
                              dir.root().string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--ui-dump"), std::string::npos) << run.output;
}

TEST(UiDumpProgram, TheDataFoldersOwnFilesAreRefused) {
  TempFolder dir;
  ProgramRun run = RunProgram("--headless --frames 5 --data-dir " + (dir / "data").string() + " --ui-dump " +
                              (dir / "data" / "settings.json").string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--ui-dump"), std::string::npos) << run.output;
}

}  // namespace
