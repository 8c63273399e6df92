// A recorded session (tests/e2e/replays/) played by the program itself, headless, with --seed 0
// on a fresh data folder: what it saved (through --dump-save) and the analytics events it wrote,
// each as "name" or "name {pairs}".
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace e2e_test {

struct ProgramReplay {
  nlohmann::json saved;             // the player record; null when the run or the dump failed
  std::vector<std::string> events;  // analytics.jsonl, in order
};

inline ProgramReplay PlayReplayInProgram(const std::string& replayName) {
  TempFolder folder(replayName);
  const std::string data = (folder / "data").string();
  const std::string replay = FROSTFIRE_TESTS_DIR "/e2e/replays/" + replayName;
  ProgramReplay out;
  ProgramRun run = RunProgram("--headless --seed 0 --replay " + replay + " --data-dir " + data);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ProgramRun dump = RunProgram("--dump-save --data-dir " + data);
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  const size_t from = dump.output.find('{'), to = dump.output.rfind("Other keys:");
  if (run.exitCode != 0 || from == std::string::npos || to == std::string::npos || to < from) return out;
  out.saved = nlohmann::json::parse(dump.output.substr(from, to - from), nullptr, false);
  std::istringstream lines(folder.Read("data/analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    out.events.push_back(e["event"].get<std::string>() + (e.contains("data") ? " " + e["data"].dump() : ""));
  }
  return out;
}

}  // namespace e2e_test
