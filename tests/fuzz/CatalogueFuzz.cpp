// The car catalogue and the player's guns, both read from catalogue.json: any
// bytes either load or stop with a DataError naming the file; nothing else escapes.
#include "game/content/DataFile.h"
#include "game/economy/CarCatalogue.h"
#include "game/scene/PlayerGuns.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = vantor::fuzz::WriteScratch("catalogue.json", data, size);
  try {
    vantor::game::CarCatalogue catalogue = vantor::game::LoadCarCatalogue(path);
    if (catalogue.cars.empty()) vantor::fuzz::Broken("a catalogue without cars was accepted");
  } catch (const vantor::game::DataError&) {
  }
  try {
    auto guns = vantor::game::LoadPlayerGuns(path);
    if (guns.empty() || guns[0].requiredKillCount != 0) vantor::fuzz::Broken("gun levels without a first level at 0 kills");
  } catch (const vantor::game::DataError&) {
  }
  return 0;
}
