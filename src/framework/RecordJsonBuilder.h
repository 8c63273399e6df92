// RecordJsonBuilder: a stored record's JSON from its checked CBOR bytes, built at a cost in
// proportion to the bytes. nlohmann's own reader turns one byte ({} or 0 in a list) into a JSON
// value of 16 to 80 bytes, so a damaged or hand-made record of a few megabytes of tiny entries
// took a gigabyte. This one keeps at most kMaxRecordListEntries entries of any list (each record
// check bound is below it) and refuses a record whose JSON would outgrow a budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/RecordLimits.h"

namespace Tarvel {

// More entries than any list of a record can use (the storage pile's bound is the largest).
constexpr size_t kMaxRecordListEntries = 16384;
static_assert(kMaxRecordListEntries >= kMaxStoragePile, "the record check, not the reader, cuts the pile");

struct RecordJsonBuild {
  std::optional<nlohmann::json> json;  // empty when refused
  std::string error;                   // why, when refused
  std::vector<std::string> notes;      // the lists cut short, each with its length
};

// `cbor` must have passed CheckCborForJson. `memoryBudget` bounds what the JSON may take.
RecordJsonBuild BuildRecordJson(std::span<const uint8_t> cbor, size_t memoryBudget);

}  // namespace Tarvel
