// SettlementSummary: the win panel's lines about the settlement just won: the time played in it,
// what was harvested there and how many workers were hired.
#pragma once

#include <string>

class PlayerData;

// "Time played: 1 h 5 min\nGathered: 420 wood, 180 stone, 60 wheat\nWorkers hired: 3"
std::string SettlementSummary(const PlayerData& player);
