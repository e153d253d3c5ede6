/*
 * Reads the catalogue file into memory and refuses data that breaks the rules checked here. The
 * shared paints and smoke colours come first, because the number of smoke colours limits how many
 * smoke offers a car may have. Each car then goes through ReadCar, and the loader compares it with
 * the cars before it. The spin prizes and the first car's ownership are checked last, so a
 * catalogue is returned only when it passed as a whole.
 */
#include "game/economy/CarCatalogue.h"

#include <set>

#include <fmt/format.h>

#include "game/content/DataFile.h"

namespace vantor::game {
namespace {
// A new style must be added here and to the message in ReadCar that lists the accepted ones.
const std::set<std::string> kStyles = {"coupe", "muscle", "racer", "truck", "buggy", "tank"};

// Checks what one car can show by itself; names and offer keys that clash between cars are left to
// the caller.
CarCatalogueEntry ReadCar(const DataField& car, size_t smokeColorCount) {
  CarCatalogueEntry entry;
  VantorCar& r = entry.record;
  r.carName = car["name"].String();
  r.carEngineSoundIndex = car["engineSound"].Integer(0, 2);
  r.maxSpeed = car["maxSpeed"].Number(1000, 2500);
  r.maxHealth = car["maxHealth"].Number(1, 500);
  r.maxArmor = car["maxArmor"].Number(0, 500);
  r.isBuyableWithMoney = car["buyableWithMoney"].Bool();
  r.isBuyableWithGems = car["buyableWithGems"].Bool();
  r.moneyPrice = car["moneyPrice"].Integer(0, 10'000'000);
  r.gemPrice = car["gemPrice"].Integer(0, 1'000'000);
  r.defaultUnlockState = car["ownedByDefault"].Bool();

  DataField paints = car["paints"];
  // The same count as the shared paint list, so an offer index is also a valid paint index.
  if (paints.Size() != CarCatalogue::kPaintCount) paints.Fail(fmt::format("exactly {} paint offers", CarCatalogue::kPaintCount));
  for (size_t i = 0; i < paints.Size(); ++i) {
    DataField p = paints.At(i);
    // The closing false is the owned flag. The file only supplies the default; the real state is
    // loaded later from the store.
    r.shopMaterials.push_back({p["key"].String(), p["ownedByDefault"].Bool(), p["priceMoney"].Integer(0, 10'000'000),
                               p["priceGems"].Integer(0, 1'000'000), false});
  }
  DataField smokes = car["smokes"];
  // With 8 smoke colours, 5 to 8 offers pass, while 4 or 9 fail.
  if (smokes.Size() < 5 || smokes.Size() > smokeColorCount)
    smokes.Fail(fmt::format("5 to {} smoke offers (one per smoke colour at most)", smokeColorCount));
  for (size_t i = 0; i < smokes.Size(); ++i) {
    DataField s = smokes.At(i);
    r.smokeShopItems.push_back({s["key"].String(), s["ownedByDefault"].Bool(), s["priceMoney"].Integer(0, 10'000'000),
                                s["priceGems"].Integer(0, 1'000'000), false});
  }

  DataField body = car["body"];
  entry.look.style = body["style"].String();
  if (!kStyles.contains(entry.look.style)) body["style"].Fail("one of coupe, muscle, racer, truck, buggy, tank");
  entry.look.length = body["length"].Number(2.5f, 6.0f);
  entry.look.width = body["width"].Number(1.4f, 3.0f);
  entry.look.height = body["height"].Number(0.6f, 2.0f);
  return entry;
}
}  // namespace

CarCatalogue LoadCarCatalogue(const std::string& path) {
  DataFile file(path);
  DataField root = file.root();
  CarCatalogue catalogue;
  DataField paints = root["paints"];
  if (paints.Size() != CarCatalogue::kPaintCount) paints.Fail(fmt::format("exactly {} paints", CarCatalogue::kPaintCount));
  for (size_t i = 0; i < paints.Size(); ++i) {
    catalogue.paintNames.push_back(paints.At(i)["name"].String());
    catalogue.paintColors.push_back(paints.At(i)["color"].ColorValue());
  }
  DataField smokes = root["smokeColors"];
  if (smokes.Size() < 5) smokes.Fail("at least 5 smoke colours");
  for (size_t i = 0; i < smokes.Size(); ++i) catalogue.smokeColors.push_back(smokes.At(i).ColorValue());

  DataField cars = root["cars"];
  if (cars.Size() < 6) cars.Fail("at least 6 cars");
  // Both sets span all cars, and paint and smoke offers share one key set. An owned flag is stored
  // under its key, so two offers with the same key would be unlocked together.
  std::set<std::string> names, keys;
  for (size_t i = 0; i < cars.Size(); ++i) {
    DataField car = cars.At(i);
    CarCatalogueEntry entry = ReadCar(car, catalogue.smokeColors.size());
    // The insert reports false when the name is already in the set, which catches the second car
    // of a pair.
    if (!names.insert(entry.record.carName).second) car["name"].Fail("a name no other car has");
    for (const auto& p : entry.record.shopMaterials)
      if (!keys.insert(p.itemSaveKey).second) car["paints"].Fail("offer keys no other offer uses (" + p.itemSaveKey + ")");
    for (const auto& s : entry.record.smokeShopItems)
      if (!keys.insert(s.itemSaveKey).second) car["smokes"].Fail("offer keys no other offer uses (" + s.itemSaveKey + ")");
    // Moved only after the checks above, which still read the entry.
    catalogue.cars.push_back(std::move(entry));
  }
  DataField prizes = root["spinPrizes"];
  if (prizes.Size() != CarCatalogue::kSpinPrizeCount)
    prizes.Fail(fmt::format("exactly {} prizes", CarCatalogue::kSpinPrizeCount));
  // The lucks are weights and need not add up to a fixed total. A single prize may have 0, but if
  // all had 0 there would be nothing to draw.
  float totalLuck = 0.0f;
  for (size_t i = 0; i < prizes.Size(); ++i) {
    DataField p = prizes.At(i);
    const std::string currency = p["currency"].String();
    if (currency != "money" && currency != "gems") p["currency"].Fail("money or gems");
    // The currency was checked just above, so whatever is not money here is gems.
    SpinPrize prize{currency == "money", p["value"].Integer(1, 1'000'000), p["luck"].Number(0, 1000)};
    totalLuck += prize.luck;
    catalogue.spinPrizes.push_back(prize);
  }
  if (totalLuck <= 0.0f) prizes.Fail("at least one prize with a luck above 0");
  // A new profile selects car 0 without an ownership check.
  if (!catalogue.cars[0].record.defaultUnlockState) cars.At(0)["ownedByDefault"].Fail("true for the first car");
  return catalogue;
}

}  // namespace vantor::game
