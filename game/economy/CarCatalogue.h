#pragma once
// The authored car catalogue (assets/catalogue.json): the shared paint and smoke
// colour lists and every car's figures, prices, offers and body look.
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

struct CarCatalogue {
  static constexpr size_t kPaintCount = 5;  // the paint cycling wraps after the fifth
  std::vector<std::string> paintNames;
  std::vector<Color> paintColors;
  std::vector<Color> smokeColors;
  std::vector<CarCatalogueEntry> cars;
};

// Throws DataError naming the file and field for anything missing or malformed.
CarCatalogue LoadCarCatalogue(const std::string& path);

}  // namespace vantor::game
