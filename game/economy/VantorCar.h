#pragma once
// A car of the catalogue: authored figures and prices, and the owned/paint/smoke
// state mirrored to the store under keys built from the car's name.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/economy/ColorShopItem.h"
#include "game/economy/SmokeShopItem.h"

namespace vantor::game {

class VantorCar {
 public:
  std::string carName;
  int carEngineSoundIndex = 0;
  float maxSpeed = 0.0f;
  float maxHealth = 0.0f;
  float maxArmor = 0.0f;
  bool isBuyableWithMoney = false;
  bool isBuyableWithGems = false;
  int moneyPrice = 0;
  int gemPrice = 0;
  bool isUnlocked = false;
  bool defaultUnlockState = false;
  Prefab shopCar;
  int CarMaterialIndex = 0;
  std::vector<ColorShopItem> shopMaterials;
  int CarWheelSmokeIndex = 0;
  std::vector<SmokeShopItem> smokeShopItems;

  void LoadData();
  void UnlockCar();
  void LockCar();
  int LoadCarMaterialIndex();
  int LoadCarSmokeIndex();
  void LoadCarMaterialSave();
  void LoadCarSmokeSave();
  void FirstTimeMaterialIndexSetup();
  void FirstTimeSmokeIndexSetup();
  void SaveMaterialIndex(int index);
  void SetMaterialUnlocked(int index);
  void ChangeCarMaterialIndex();
  void SaveSmokeIndex(int index);
  void SetSmokeUnlocked(int index);
  void ChangeSmokeIndex(int index);

  std::string UnlockedKey() const { return carName + "_UNLOCKED"; }
  std::string MaterialIndexKey() const { return carName + "_MATERIAL_INDEX"; }
  std::string SmokeIndexKey() const { return carName + "_SMOKE_INDEX"; }

 private:
  // A stored index outside its list (a damaged or foreign save) reads as 0.
  int LoadIndex(const std::string& key, size_t listSize, const char* what);
  std::set<std::string> reportedBadKeys_;
};

}  // namespace vantor::game
