// SanitizeLoadedRecord: the stored record checked against what the game can use. A stored
// record is outside data (an old version, a damaged disk, a hand-edited save): every value the
// game cannot use is replaced by the nearest one it can, with one warning naming the field's
// JSON pointer, the value found and the value used. The record itself is never discarded.
#pragma once

#include <cstdint>

class PlayerData;
struct RecordLimits;

// The largest amount a record keeps of anything: above 2^24 a float no longer counts single
// units, so a delivery of one would be lost.
constexpr float kMaxRecordAmount = 16777216.0f;

// Returns how many values were replaced.
int32_t SanitizeLoadedRecord(PlayerData& record, const RecordLimits& limits);
