#pragma once
// One wheel-smoke colour offer of a car: its owned flag lives in the store under itemSaveKey.
#include <string>

namespace vantor::game {

struct SmokeShopItem {
  std::string itemSaveKey;
  bool defaultUnlockState = false;
  int smokePrice = 0;
  int smokePriceGem = 0;
  bool isUnlocked = false;
};

}  // namespace vantor::game
