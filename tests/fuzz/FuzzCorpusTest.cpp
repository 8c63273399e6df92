// The fuzz entry points (fuzz/FuzzTargets.h: record decoder, rich-text parser, content loader,
// replay reader) over their corpus in fuzz/corpus/<target>/: written cases, real files and the
// inputs scripts/fuzz.sh found. Each file ends in a result or a printable rejection, nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "FuzzTargets.h"
#include "engine/Log.h"
#include "support/PrintCase.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = FROSTFIRE_FUZZ_CORPUS_DIR;

struct CorpusCase : test_support::NamedCase {  // named "<target>/<file>"
  FuzzTarget target;
  fs::path file;
};

std::vector<CorpusCase> AllCases() {
  std::vector<CorpusCase> cases;
  for (const FuzzTarget& target : FuzzTargets()) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kCorpus / target.name, ec))
      if (entry.is_regular_file())
        cases.push_back({{std::string(target.name) + "/" + entry.path().filename().string()}, target, entry.path()});
  }
  std::sort(cases.begin(), cases.end(), [](const CorpusCase& a, const CorpusCase& b) { return a.name < b.name; });
  return cases;
}

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class FuzzCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(FuzzCorpus, EndsInAResultOrAPrintableRejection) {
  const CorpusCase& c = GetParam();
  const std::vector<uint8_t> bytes = Bytes(c.file);
  LogCapture quiet;  // what the loaders log on the way (skipped fields...) is not the point here
  FuzzOutcome outcome;
  try {
    outcome = c.target.run(bytes);
  } catch (const FuzzFinding& e) {
    FAIL() << c.name << ": " << e.what();
  } catch (const std::exception& e) {
    FAIL() << c.name << ": " << typeid(e).name() << " escaped the reader: " << e.what();
  }
  if (!outcome.accepted) {
    EXPECT_FALSE(outcome.rejection.empty());
  }
  std::cout << c.name << ": " << (outcome.accepted ? "accepted" : "rejected: " + outcome.rejection)
            << "\n";
}

INSTANTIATE_TEST_SUITE_P(Files, FuzzCorpus, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           return test_support::TestNameFrom(info.param.name) + "_" + std::to_string(info.index);
                         });

// Every target starts from a corpus, and every corpus folder belongs to a target.
TEST(FuzzCorpusFolders, MatchTheTargets) {
  std::vector<std::string> targets, folders;
  for (const FuzzTarget& target : FuzzTargets()) {
    targets.push_back(target.name);
    size_t files = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kCorpus / target.name, ec)) files += entry.is_regular_file();
    EXPECT_GT(files, 0u) << target.name;
  }
  for (const auto& entry : fs::directory_iterator(kCorpus))
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  std::sort(targets.begin(), targets.end());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, targets);
}

}  // namespace
