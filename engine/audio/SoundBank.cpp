/*
 * Turns recipes into named clips, either all at once or on demand. The first constructor shares
 * the synthesis between the calling thread and its helpers and returns when every clip is there.
 * The deferred one stores clips that hold their own recipe, and SynthesizeInBackground may then
 * make them ahead of their first use. Both give out work through an atomic index, so no recipe is
 * taken twice.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/UsableCpus.h"

namespace vantor {

SoundBank::SoundBank(const std::vector<SoundRecipe>& recipes, int threads) {
  // Names go in first, so a duplicate throws before any synthesis or thread has started.
  for (const SoundRecipe& recipe : recipes)
    if (!entries_.emplace(recipe.name, Entry{nullptr, recipe.loops}).second)
      throw std::invalid_argument(fmt::format("two sounds named '{}'", recipe.name));
  // Each recipe has its own slot in both vectors, which lets threads write without a lock and
  // keeps results in recipe order.
  std::vector<std::shared_ptr<AudioClip>> clips(recipes.size());
  std::vector<std::exception_ptr> failures(recipes.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < recipes.size(); i = next++) {
      try {
        clips[i] = recipes[i].make().ToClip(recipes[i].name);
      } catch (...) {
        // An exception leaving a std::thread would end the program, so it is kept until all have
        // joined; the first in recipe order is then thrown.
        failures[i] = std::current_exception();
      }
    }
  };
  const int count = threads > 0 ? threads : UsableCpus();
  std::vector<std::thread> workers;
  // Counting from 1 leaves a share for the calling thread: 3 recipes on 8 processors start 2
  // threads.
  for (int t = 1; t < std::min(count, static_cast<int>(recipes.size())); ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  for (size_t i = 0; i < recipes.size(); ++i) {
    names_.push_back(recipes[i].name);
    entries_.find(recipes[i].name)->second.clip = std::move(clips[i]);
  }
}

SoundBank::SoundBank(const std::vector<SoundRecipe>& recipes, Deferred) {
  for (const SoundRecipe& recipe : recipes) {
    // The lambda copies the name and the function because the caller's recipes may be gone when
    // the clip is made.
    auto clip = AudioClip::Later(recipe.name, [name = recipe.name, make = recipe.make] { return make().ToClip(name); });
    if (!entries_.emplace(recipe.name, Entry{clip, recipe.loops}).second)
      throw std::invalid_argument(fmt::format("two sounds named '{}'", recipe.name));
    names_.push_back(recipe.name);
    ordered_.push_back(std::move(clip));
  }
}

SoundBank::~SoundBank() {
  // Workers look at the flag between clips, so the join waits for the clips in progress but not
  // for the rest.
  stopping_ = true;
  for (std::thread& w : workers_) w.join();
}

void SoundBank::SynthesizeInBackground(int threads) const {
  // The check takes no lock, so calls must not overlap. A bank built eagerly has an empty ordered_
  // and starts no thread.
  if (!workers_.empty()) return;
  const int count = std::max(1, threads);
  for (int t = 0; t < std::min(count, static_cast<int>(ordered_.size())); ++t)
    workers_.emplace_back([this] {
      for (size_t i = next_++; i < ordered_.size() && !stopping_; i = next_++) {
        try {
          ordered_[i]->Make();
        } catch (...) {
          // kept by the clip for whoever reads it
        }
      }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
      // Synthesis leaves large freed buffers in the heap while the game builds
      // beside it; give them back rather than keep them for the whole run. (The
      // address sanitizer's heap is its own: glibc's trim there finds an arena never
      // set up, and two workers trimming at once could crash in it.)
      malloc_trim(0);
#endif
    });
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

}  // namespace vantor
