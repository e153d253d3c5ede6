#pragma once
// The authored car catalogue (assets/catalogue.json): the shared paint and smoke
// colour lists, every car's figures, prices, offers and body look, and the spin
// wheel's prizes.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/economy/VantorCar.h"

namespace vantor::game {

struct CarBodyLook {
  std::string style;  // coupe, muscle, racer, truck, buggy, tank
  float length = 4.0f, width = 2.0f, height = 1.2f;
};

struct CarCatalogueEntry {
  VantorCar record;  // authored values; state is loaded later from the store
  CarBodyLook look;
};

// One prize of the spin wheel: an amount of money or gems and its weight in the draw.
struct SpinPrize {
  bool isCash = true;
  int value = 0;
  float luck = 0.0f;
};

struct CarCatalogue {
  static constexpr size_t kPaintCount = 5;  // the paint cycling wraps after the fifth
  static constexpr size_t kSpinPrizeCount = 8;  // the wheel turns in 45-degree segments
  std::vector<std::string> paintNames;
  std::vector<Color> paintColors;
  std::vector<Color> smokeColors;
  std::vector<CarCatalogueEntry> cars;
  std::vector<SpinPrize> spinPrizes;
};

// Throws DataError naming the file and field for anything missing or malformed.
CarCatalogue LoadCarCatalogue(const std::string& path);

}  // namespace vantor::game
