// The signals of the network clock and the daily reward, all without payload.
#pragma once

#include "engine/Signals.h"

struct SignalWorldTimeGot : Signal<> {};      // WorldTimeAPI: a network time is available
struct SignalDailyRewardReady : Signal<> {};  // DailyRewards: the reward became ready
struct SignalDailyRewardGet : Signal<> {};    // the player asks to collect the daily reward
struct SignalDailyRewardGot : Signal<> {};    // DailyRewards: the reward has been collected
