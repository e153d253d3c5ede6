// The store's open path with the settings file given as bytes. Whatever the file
// holds, the store opens; a file it calls damaged is kept aside byte for byte; and
// a value set and saved after opening is read back by the next run. Then the game
// starts on that file: whatever it holds, the scene loads the profile, the cars
// and the switches without a crash and selects a car that exists with a paint
// and a smoke colour it offers.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/scene/GameScene.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int kGameFrames = 3;

// The game's first frames on the file: the profile, the cars and the switches are read.
void StartGameOn(const fs::path& dir) {
  auto store = vantor::SettingsStore::Open(dir.string());
  vantor::testing::TestWorld tw;  // after the store: the world goes first
  vantor::SettingsStore::SetCurrent(store.get());
  vantor::game::BuildGameScene(tw.world(), 0);
  tw.StepFrames(kGameFrames);
  const auto* profile = vantor::game::MasterPlayerManager::Instance;
  if (!profile) vantor::fuzz::Broken("the profile did not load");
  const int car = profile->CurrentCarIndex;
  if (car < 0 || car >= static_cast<int>(profile->vantorCars.size()))
    vantor::fuzz::Broken("a car outside the catalogue is selected");
  const vantor::game::VantorCar& selected = *profile->vantorCars[static_cast<size_t>(car)];
  if (selected.CarMaterialIndex < 0 || selected.CarMaterialIndex >= static_cast<int>(selected.shopMaterials.size()))
    vantor::fuzz::Broken("the selected car wears a paint it does not offer");
  if (selected.CarWheelSmokeIndex < 0 ||
      selected.CarWheelSmokeIndex >= static_cast<int>(selected.smokeShopItems.size()))
    vantor::fuzz::Broken("the selected car smokes a colour it does not offer");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    vantor::Log::SetQuiet(true);
    return true;
  }();
  (void)quiet;
  const fs::path dir = vantor::fuzz::ScratchDir() / "store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vantor::fuzz::WriteScratch("store/settings.db", data, size);
  StartGameOn(dir);
  fs::remove_all(dir);
  fs::create_directories(dir);
  vantor::fuzz::WriteScratch("store/settings.db", data, size);

  bool kept = false;
  {
    auto store = vantor::SettingsStore::Open(dir.string());
    for (const char* key : {"PLAYER_MONEY", "PLAYER_GEMS", "a", ""}) {
      store->Peek(key);
      store->GetInt(key, -1);
      store->GetString(key, "none");
    }
    store->SetInt("PLAYER_MONEY", 1234);
    store->SetString("fuzz.text", "kept");
    store->Save();
    kept = !store->inMemory() && !store->writesPending();
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    bool aside = name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                 name.find("-shm") == std::string::npos;
    if (aside && ReadAll(entry.path()) != bytes) vantor::fuzz::Broken("the damaged file was not kept as it was");
  }
  if (kept) {
    auto again = vantor::SettingsStore::Open(dir.string());
    if (again->GetInt("PLAYER_MONEY", -1) != 1234 || again->GetString("fuzz.text") != "kept")
      vantor::fuzz::Broken("a saved value was not read back");
  }
  return 0;
}
