// AwayCredit: what the workers bring in while the game is closed. The absence runs from the
// last moment the game knew the network time (the record's mark) to the network time now, less
// the seconds the game ran in between without a network time; it counts only when it is
// positive and plausible, up to the configured hours, and brings no more than the storage pile
// has room for. Only workers who were fed when the game closed work; they eat nothing while
// away.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/Enums.h"

struct AwayCreditConfig;

// An absence longer than this is not believed (a mark from a clock set years off): it brings
// nothing, as one that runs backwards does.
inline constexpr int64_t kLongestBelievedAbsence = 366LL * 24 * 3600;

struct AwayCreditInput {
  int64_t mark = 0;        // network seconds of the record's mark; 0: none
  double playedSince = 0;  // seconds the game ran after the mark without a network time
  int64_t now = 0;         // network seconds now
  int32_t workers = 0;     // fed workers
  size_t storageRoom = 0;  // units the storage pile still takes
};

struct AwayCreditResult {
  double seconds = 0;  // the absence counted, after the cap
  std::map<ResourceType, float> gathered;  // whole units, only those above 0
  bool empty() const { return gathered.empty(); }
};

AwayCreditResult ComputeAwayCredit(const AwayCreditConfig& config, const AwayCreditInput& input);

// "While you were away, your 3 workers gathered 42 wood and 18 stone"
std::string AwayCreditText(int32_t workers, const std::map<ResourceType, float>& gathered);
