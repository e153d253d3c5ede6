/*
 * Checks how a car's ownership, paint and smoke choices pass through the key-value store: LoadData
 * reads them, or stores the defaults when nothing is there yet, and later changes are written
 * back. Each test sets up its TestWorld before loading a car, since the store belongs to it.
 */
#include <gtest/gtest.h>

#include "game/economy/VantorCar.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

VantorCar MakeCar(bool ownedByDefault) {
  VantorCar car;
  car.carName = "Scout";
  car.defaultUnlockState = ownedByDefault;
  // Paint 0 alone starts owned, but smokes 0 and 1 both do, so a first load stores 0 for
  // SCOUT_PAINT_1 and 1 for SCOUT_SMOKE_1.
  for (int i = 0; i < 5; ++i) car.shopMaterials.push_back({"SCOUT_PAINT_" + std::to_string(i), i == 0, 100, 2, false});
  for (int i = 0; i < 5; ++i) car.smokeShopItems.push_back({"SCOUT_SMOKE_" + std::to_string(i), i < 2, 100, 2, false});
  return car;
}

TEST(VantorCar, FirstLoadStoresDefaults) {
  testing::TestWorld tw;
  VantorCar car = MakeCar(true);
  car.LoadData();
  EXPECT_TRUE(car.isUnlocked);
  EXPECT_EQ(tw.store().GetInt("Scout_UNLOCKED"), 1);
  EXPECT_EQ(tw.store().GetInt("Scout_MATERIAL_INDEX", -1), 0);
  EXPECT_EQ(tw.store().GetInt("Scout_SMOKE_INDEX", -1), 0);
  EXPECT_EQ(tw.store().GetInt("SCOUT_PAINT_0", -1), 1);
  EXPECT_EQ(tw.store().GetInt("SCOUT_PAINT_1", -1), 0);
  EXPECT_EQ(tw.store().GetInt("SCOUT_SMOKE_1", -1), 1);
  EXPECT_TRUE(car.smokeShopItems[1].isUnlocked);
}

TEST(VantorCar, StoredOwnershipOtherThanOneLoadsAsNotOwnedAndIsRewritten) {
  for (int stored : {2, -1, 0}) {
    testing::TestWorld tw;
    tw.store().SetInt("Scout_UNLOCKED", stored);
    VantorCar car = MakeCar(true);
    car.LoadData();
    EXPECT_FALSE(car.isUnlocked) << stored;
    // The fallback of -5 keeps a missing key from passing for a stored 0.
    EXPECT_EQ(tw.store().GetInt("Scout_UNLOCKED", -5), 0) << stored;
  }
}

TEST(VantorCar, PurchasesSurviveARestartAndNewOffersLoadAsNotOwned) {
  testing::TestWorld tw;
  {
    VantorCar car = MakeCar(true);
    car.LoadData();
    car.SetSmokeUnlocked(3);
    car.SaveSmokeIndex(3);
  }
  tw.ReopenStore();
  VantorCar car = MakeCar(true);
  // Owned by default, but the car already has stored data, so the missing key must load as not
  // owned.
  car.shopMaterials.push_back({"SCOUT_PAINT_NEW", true, 1, 1, false});
  car.LoadData();
  EXPECT_TRUE(car.smokeShopItems[3].isUnlocked);
  EXPECT_EQ(car.CarWheelSmokeIndex, 3);
  EXPECT_FALSE(car.shopMaterials.back().isUnlocked);
}

TEST(VantorCar, PaintCyclingWrapsAfterTheFifth) {
  testing::TestWorld tw;
  VantorCar car = MakeCar(true);
  car.LoadData();
  car.CarMaterialIndex = 5;
  car.ChangeCarMaterialIndex();
  EXPECT_EQ(car.CarMaterialIndex, 0);
  EXPECT_EQ(tw.store().GetInt("Scout_MATERIAL_INDEX", -1), 0);
}

TEST(VantorCar, StoredIndexOutsideTheOffersLoadsAsZero) {
  testing::TestWorld tw;
  // Marks the car as already saved, so the indices are read, not replaced by first-load defaults.
  // With five offers, 7 is too high and -3 too low; each logs one error.
  tw.store().SetInt("Scout_UNLOCKED", 1);
  tw.store().SetInt("Scout_MATERIAL_INDEX", 7);
  tw.store().SetInt("Scout_SMOKE_INDEX", -3);
  int errors = 0;
  Log::SetListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  VantorCar car = MakeCar(true);
  car.LoadData();
  EXPECT_EQ(car.CarMaterialIndex, 0);
  EXPECT_EQ(car.CarWheelSmokeIndex, 0);
  EXPECT_EQ(errors, 2);
}

}  // namespace
}  // namespace vantor::game
