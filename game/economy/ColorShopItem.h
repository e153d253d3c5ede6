#pragma once
// One paint offer of a car: its owned flag lives in the store under itemSaveKey.
#include <string>

namespace vantor::game {

struct ColorShopItem {
  std::string itemSaveKey;
  bool defaultUnlockState = false;
  int materialPriceMoney = 0;
  int materialPriceGem = 0;
  bool isUnlocked = false;
};

}  // namespace vantor::game
