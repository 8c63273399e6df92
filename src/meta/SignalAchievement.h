// The achievement signals, each carrying one record. Get: a request to collect its level (both
// managers listen); Got: a level has been collected, the record's `reward` still that of the
// collected level.
#pragma once

#include "engine/Signals.h"

struct AchievementData;

struct SignalAchievementGet : Signal<AchievementData*> {};
struct SignalAchievementGot : Signal<AchievementData*> {};
