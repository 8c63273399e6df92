// What buying a bed and buying a furnishing share: the grade's price factor and the payment.
#pragma once

#include "data/Enums.h"

class HouseConfig;
class PlayerData;

// The factor of `type`: Soft cheap, Reward middle, Hard pricey (None: 0).
float PriceFactor(const HouseConfig& config, EnviromentLevelType type);
// Takes `price` from the player's money; false (nothing taken) when the stock is below it.
bool TakeMoney(PlayerData& player, float price);
