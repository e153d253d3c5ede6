// The arena layout: any bytes either load into an arena whose spawn points lie on
// open ground, or stop with a DataError naming the file; nothing else escapes.
#include "game/content/DataFile.h"
#include "game/scene/ArenaLayout.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = vantor::fuzz::WriteScratch("arena.json", data, size);
  try {
    vantor::game::ArenaLayout arena = vantor::game::LoadArenaLayout(path);
    for (const auto& p : arena.spawnPoints)
      if (!arena.IsOpenGround(p.x, p.z, 0.0f)) vantor::fuzz::Broken("a spawn point off open ground was accepted");
  } catch (const vantor::game::DataError&) {
  }
  return 0;
}
