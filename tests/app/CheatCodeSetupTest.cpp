// The cheats panel's access code as a setting: ResolveCheatCode (--cheat-code, else the settings
// file, else the default), and the program refusing a code that cannot be typed, in one line that
// never repeats what was given.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CheatCodeSetup.h"
#include "devtools/CheatAccess.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// Checks which source of the cheat code wins, which texts count as a code, and how the real
// program reports a bad one. The first two tests call the functions directly; the last starts the
// program and reads its exit code and output. In the first test each step adds a stronger source
// while the weaker one stays in place, so its steps cannot be reordered.
TEST(CheatCodeSetup, TheOptionWinsOverTheFileWhichWinsOverTheDefault) {
  TempFolder folder;
  AppOptions options;
  options.dataDir = folder.root();
  std::string error;
  EXPECT_EQ(ResolveCheatCode(options, &error), std::optional<std::string>(CheatAccess::kDefaultCode));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next call reads it.
  std::ofstream(folder / "settings.json") << R"({"cheat-code": "1234", "time-url": "http://127.0.0.1:1/"})";
  EXPECT_EQ(ResolveCheatCode(options, &error), std::optional<std::string>("1234"));
  options.cheatCode = "5678";
  EXPECT_EQ(ResolveCheatCode(options, &error), std::optional<std::string>("5678"));
}

TEST(CheatCodeSetup, OnlyFourDigitsCanBeACode) {
  // CodeProblem returns an empty text for a usable code. The last entry has four digits, but its
  // leading space makes it five characters.
  for (const char* bad : {"", "291", "29160", "29a6", " 2916"}) EXPECT_FALSE(CheatAccess::CodeProblem(bad).empty()) << bad;
  EXPECT_TRUE(CheatAccess::CodeProblem("0000").empty());
}

TEST(CheatCodeProgram, ACodeThatCannotBeTypedIsRefusedWithoutRepeatingIt) {
  TempFolder folder;
  const std::string data = (folder / "data").string();
  ProgramRun option = RunProgram("--headless --frames 1 --cheat-code 98a7 --data-dir " + data);
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_NE(option.output.find("--cheat-code: expected exactly 4 digits"), std::string::npos) << option.output;
  EXPECT_EQ(option.output.find("98a7"), std::string::npos) << option.output;

  std::filesystem::create_directories(folder / "data");
  // One code is a digit too long, the other a JSON number instead of a text. Both contain 9876, so
  // a single search below covers the two.
  for (const char* file : {R"({"cheat-code": "98765"})", R"({"cheat-code": 9876})"}) {
    std::ofstream(folder / "data" / "settings.json") << file;
    ProgramRun run = RunProgram("--headless --frames 1 --data-dir " + data);
    EXPECT_EQ(run.exitCode, 2) << file;
    EXPECT_NE(run.output.find("settings.json: \"cheat-code\": expected"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("9876"), std::string::npos) << run.output;
  }
}

}  // namespace
