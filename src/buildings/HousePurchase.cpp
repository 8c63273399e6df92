// The grade factors and the money check of the house's purchases.
#include "buildings/HousePurchase.h"

#include "data/HouseConfig.h"
#include "data/PlayerData.h"

// Prices a grade and takes the payment; a purchase multiplies its base cost by PriceFactor and
// passes the result to TakeMoney.
float PriceFactor(const HouseConfig& config, EnviromentLevelType type) {
  switch (type) {
    case EnviromentLevelType::Soft: return config.cheapPriceCoeff;
    case EnviromentLevelType::Reward: return config.middlePriceCoeff;
    case EnviromentLevelType::Hard: return config.priceyPriceCoeff;
    case EnviromentLevelType::None: break;
  }
  return 0.0f;
}

bool TakeMoney(PlayerData& player, float price) {
  float& stock = player.reses[ResourceType::money];
  // An exact match is enough: a stock of 50 pays a price of 50 and ends at 0.
  if (stock < price) return false;
  stock -= price;
  return true;
}
