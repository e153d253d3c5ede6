/*
 * Lists each sound of the game as a name, a loop flag and a function that makes it, and serves the
 * clips from one shared bank. GameSounds builds the bank from that list on first use, and the
 * other calls go through it. Clips are looked up by name, so a name changed in the list must
 * change wherever it is requested.
 */
#include "game/sound/GameSounds.h"

#include <fmt/format.h>

#include "engine/audio/SynthRandom.h"
#include "game/sound/SynthJingles.h"
#include "game/sound/SynthMusic.h"
#include "game/sound/SynthVehicleLoops.h"
#include "game/sound/SynthWeapons.h"

namespace vantor::game {

std::vector<SoundRecipe> GameSoundRecipes() {
  std::vector<SoundRecipe> list;
  list.push_back({"menu_theme", true, SynthesizeMenuTheme});
  list.push_back({"battle_theme", true, SynthesizeBattleTheme});
  const auto& engines = SynthStockEngines();
  for (int i = 0; i < static_cast<int>(engines.size()); ++i)
    for (SynthEngineLayer layer : kSynthEngineLayers) {
      std::string name = EngineClipName(i, layer);
      // The hash is taken before the name is moved into the recipe. Seeding from the name gives
      // each loop its own seed, the same on every run.
      const uint64_t seed = SynthRandom::Hash(name);
      // The recipe runs after this loop has ended, so it copies the index, layer and seed; the
      // engine table is held by reference and must outlive the bank.
      list.push_back({std::move(name), true, [&engines, i, layer, seed] {
                        return SynthesizeEngineLoop(engines[static_cast<size_t>(i)], layer, seed);
                      }});
    }
  list.push_back({"boost", true, SynthesizeBoostLoop});
  list.push_back({"drift", true, SynthesizeDriftLoop});
  for (int k = 0; k < kSynthShotCount; ++k) list.push_back({fmt::format("shot_{}", k), false, [k] { return SynthesizeShot(k); }});
  for (int k = 0; k < kSynthHitCount; ++k) list.push_back({fmt::format("hit_{}", k), false, [k] { return SynthesizeHit(k); }});
  list.push_back({"explosion", false, SynthesizeExplosion});
  for (SynthPickUp kind : kSynthPickUps)
    list.push_back({fmt::format("pickup_{}", ToString(kind)), false, [kind] { return SynthesizePickUp(kind); }});
  list.push_back({"level_up", false, SynthesizeLevelUp});
  list.push_back({"click", false, SynthesizeClick});
  list.push_back({"buy", false, SynthesizeBuy});
  list.push_back({"spin", false, SynthesizeSpin});
  list.push_back({"win", false, SynthesizeWin});
  list.push_back({"lose", false, SynthesizeLose});
  return list;
}

const SoundBank& GameSounds() {
  static const SoundBank bank(GameSoundRecipes(), SoundBank::Deferred{});
  return bank;
}

void SynthesizeGameSounds() { GameSounds().SynthesizeInBackground(); }

std::shared_ptr<AudioClip> GameSound(std::string_view name) { return GameSounds().Get(name); }

int EngineSoundCount() { return static_cast<int>(SynthStockEngines().size()); }

// The list above uses this too, so engine 0 is spelled the same when stored and when looked up.
std::string EngineClipName(int engine, SynthEngineLayer layer) {
  return fmt::format("engine_{}_{}", engine, ToString(layer));
}

}  // namespace vantor::game
