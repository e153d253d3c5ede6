#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthJingles.h"
#include "engine/audio/SynthMusic.h"
#include "engine/audio/SynthRandom.h"
#include "engine/audio/SynthVehicleLoops.h"
#include "engine/audio/SynthWeapons.h"

namespace vantor {
namespace {

struct Recipe {
  std::string name;
  bool loops;
  std::function<SynthBuffer()> make;
};

// Longest first, so the music starts at once and the short sounds fill the other cores.
std::vector<Recipe> Catalogue() {
  std::vector<Recipe> list;
  list.push_back({"menu_theme", true, SynthesizeMenuTheme});
  list.push_back({"battle_theme", true, SynthesizeBattleTheme});
  const auto& engines = SynthStockEngines();
  for (int i = 0; i < static_cast<int>(engines.size()); ++i)
    for (SynthEngineLayer layer : kSynthEngineLayers) {
      std::string name = SoundBank::EngineClipName(i, layer);
      const uint64_t seed = SynthRandom::Hash(name);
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

}  // namespace

SoundBank::SoundBank(int threads) {
  const std::vector<Recipe> recipes = Catalogue();
  std::vector<std::shared_ptr<AudioClip>> clips(recipes.size());
  std::vector<std::exception_ptr> failures(recipes.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < recipes.size(); i = next++) {
      try {
        clips[i] = recipes[i].make().ToClip(recipes[i].name);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  const int count = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (int t = 1; t < std::min(count, static_cast<int>(recipes.size())); ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  for (size_t i = 0; i < recipes.size(); ++i) {
    names_.push_back(recipes[i].name);
    entries_.emplace(recipes[i].name, Entry{std::move(clips[i]), recipes[i].loops});
  }
}

const SoundBank& SoundBank::Shared() {
  static const SoundBank bank;
  return bank;
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) const {
  if (auto clip = Find(name)) return clip;
  throw std::out_of_range(fmt::format("no synthesised sound named '{}'", name));
}

std::shared_ptr<AudioClip> SoundBank::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.clip;
}

bool SoundBank::Loops(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.loops;
}

int SoundBank::engineCount() { return static_cast<int>(SynthStockEngines().size()); }

std::string SoundBank::EngineClipName(int engine, SynthEngineLayer layer) {
  return fmt::format("engine_{}_{}", engine, ToString(layer));
}

}  // namespace vantor
