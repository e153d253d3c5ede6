/*
 * Keeps a car's ownership, chosen paint and smoke, and the owned flag of its offers in step with
 * the settings store. LoadData is the entry point: it restores a car the store already knows or
 * writes the defaults for a new one. The remaining methods change one piece of state and its
 * stored copy; only UnlockCar and LockCar also call Save, so callers of the others must flush the
 * store themselves.
 */
#include "game/economy/VantorCar.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }
}  // namespace

void VantorCar::LoadData() {
  const std::string key = UnlockedKey();
  // The presence of the ownership key, not its value, marks a car as set up. Both branches end by
  // writing it, so the defaults are applied only while the key is absent.
  if (Store().HasKey(key)) {
    LoadCarMaterialIndex();
    LoadCarSmokeIndex();
    LoadCarMaterialSave();
    LoadCarSmokeSave();
    if (Store().GetInt(key) == 1)
      UnlockCar();
    else
      LockCar();
  } else {
    FirstTimeMaterialIndexSetup();
    FirstTimeSmokeIndexSetup();
    if (defaultUnlockState)
      UnlockCar();
    else
      LockCar();
  }
}

void VantorCar::UnlockCar() {
  isUnlocked = true;
  Store().SetInt(UnlockedKey(), 1);
  Store().Save();
}

void VantorCar::LockCar() {
  isUnlocked = false;
  Store().SetInt(UnlockedKey(), 0);
  Store().Save();
}

int VantorCar::LoadIndex(const std::string& key, size_t listSize, const char* what) {
  int index = Store().GetInt(key, 0);
  // With four offers, a stored 7 or -1 reads as 0. The store keeps the bad value; only the
  // returned index is corrected.
  if (index < 0 || static_cast<size_t>(index) >= listSize) {
    // The garage reads the index again at every display rebuild: say it once.
    if (reportedBadKeys_.insert(key).second)
      Log::Errorf("stored {} = {} is outside the {} {} offers of {}; ignored, using 0", key, index, listSize, what,
                  carName);
    index = 0;
  }
  return index;
}

int VantorCar::LoadCarMaterialIndex() {
  CarMaterialIndex = LoadIndex(MaterialIndexKey(), shopMaterials.size(), "paint");
  return CarMaterialIndex;
}

int VantorCar::LoadCarSmokeIndex() {
  CarWheelSmokeIndex = LoadIndex(SmokeIndexKey(), smokeShopItems.size(), "smoke");
  return CarWheelSmokeIndex;
}

void VantorCar::LoadCarMaterialSave() {
  // The first offer's key stands for the whole list. If it is missing, the flags in memory stay as
  // they are instead of all being read as locked.
  if (shopMaterials.empty() || !Store().HasKey(shopMaterials[0].itemSaveKey)) return;
  for (auto& item : shopMaterials) item.isUnlocked = Store().GetInt(item.itemSaveKey, 0) != 0;
}

void VantorCar::LoadCarSmokeSave() {
  if (smokeShopItems.empty() || !Store().HasKey(smokeShopItems[0].itemSaveKey)) return;
  for (auto& item : smokeShopItems) item.isUnlocked = Store().GetInt(item.itemSaveKey, 0) != 0;
}

// Selects offer 0 and resets ownership to the authored defaults, overwriting stored flags.
// LoadData's following UnlockCar or LockCar saves these writes.
void VantorCar::FirstTimeMaterialIndexSetup() {
  Store().SetInt(MaterialIndexKey(), 0);
  CarMaterialIndex = 0;
  for (auto& item : shopMaterials) {
    item.isUnlocked = item.defaultUnlockState;
    Store().SetInt(item.itemSaveKey, item.isUnlocked ? 1 : 0);
  }
}

void VantorCar::FirstTimeSmokeIndexSetup() {
  Store().SetInt(SmokeIndexKey(), 0);
  CarWheelSmokeIndex = 0;
  for (auto& item : smokeShopItems) {
    item.isUnlocked = item.defaultUnlockState;
    Store().SetInt(item.itemSaveKey, item.isUnlocked ? 1 : 0);
  }
}

void VantorCar::SaveMaterialIndex(int index) {
  Store().SetInt(MaterialIndexKey(), index);
  CarMaterialIndex = index;
}

void VantorCar::SetMaterialUnlocked(int index) {
  // at() throws on an index outside the list, before anything is stored or changed.
  auto& item = shopMaterials.at(static_cast<size_t>(index));
  Store().SetInt(item.itemSaveKey, 1);
  item.isUnlocked = true;
  // The selection changes in memory only; the stored index stays until SaveMaterialIndex or
  // ChangeCarMaterialIndex writes it.
  CarMaterialIndex = index;
}

void VantorCar::ChangeCarMaterialIndex() {
  if (CarMaterialIndex >= 5) CarMaterialIndex = 0;
  Store().SetInt(MaterialIndexKey(), CarMaterialIndex);
}

void VantorCar::SaveSmokeIndex(int index) {
  Store().SetInt(SmokeIndexKey(), index);
  CarWheelSmokeIndex = index;
}

void VantorCar::SetSmokeUnlocked(int index) {
  auto& item = smokeShopItems.at(static_cast<size_t>(index));
  Store().SetInt(item.itemSaveKey, 1);
  item.isUnlocked = true;
  CarWheelSmokeIndex = index;
}

void VantorCar::ChangeSmokeIndex(int index) {
  CarWheelSmokeIndex = index;
  Store().SetInt(SmokeIndexKey(), index);
}

}  // namespace vantor::game
