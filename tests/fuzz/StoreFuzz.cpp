// The store's open path with the settings file given as bytes. Whatever the file
// holds, the store opens; a file it calls damaged is kept aside byte for byte; and
// a value set and saved after opening is read back by the next run.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
