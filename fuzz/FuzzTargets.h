// The fuzz entry points of the readers of outside data: bytes in; an accepted result or a
// printable rejection out. Anything else that leaves an entry point (another exception, a
// FuzzFinding for a broken promise, a crash) is a fault to fix. The libFuzzer programs
// (fuzz/*Fuzzer.cpp) and the corpus test (tests/fuzz/FuzzCorpusTest.cpp) call the same functions.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct FuzzOutcome {
  bool accepted = false;
  std::string rejection;  // why, when not accepted: UTF-8 without control characters but tabs
};

// A promise the reader keeps for every input was broken (a result that is unusable, a
// rejection that cannot be printed, a saved result that does not read back).
class FuzzFinding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The stored player record's text (Base64 of CBOR): a record, or why not.
FuzzOutcome FuzzRecordDecoder(std::span<const uint8_t> bytes);
// A label's text with rich-text tags: always runs (a bad tag shows as text), all drawable.
FuzzOutcome FuzzRichText(std::span<const uint8_t> bytes);
// A content file's text, loaded as a template and as an asset beside the shipped templates
// and configs: an object tree, or the loader's ContentError.
FuzzOutcome FuzzContentLoader(std::span<const uint8_t> bytes);
// A replay's text: the events, or the reader's error naming the line.
FuzzOutcome FuzzReplayReader(std::span<const uint8_t> bytes);
// A model file (glTF binary or JSON): a model safe to draw, or the reader's error.
FuzzOutcome FuzzModelFile(std::span<const uint8_t> bytes);

struct FuzzTarget {
  const char* name;  // the corpus folder fuzz/corpus/<name>/ and scripts/fuzz.sh's argument
  FuzzOutcome (*run)(std::span<const uint8_t>);
};
const std::vector<FuzzTarget>& FuzzTargets();

// An accepted input's outcome.
inline FuzzOutcome Accepted() { return {.accepted = true, .rejection = {}}; }
// The outcome of a rejection, once its message is checked to be printable.
FuzzOutcome Rejected(std::string_view reader, std::string message);
