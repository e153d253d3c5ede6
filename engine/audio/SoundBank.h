#pragma once
// Named clips synthesised in code at start-up from the recipes the application
// hands in, and looked up by name. The recipes build on fixed seeds, so the set
// is the same on every run, however many threads share the work.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/SynthBuffer.h"

namespace vantor {

class AudioClip;

struct SoundRecipe {
  std::string name;
  bool loops = false;  // made to be played looping
  std::function<SynthBuffer()> make;
};

class SoundBank {
 public:
  // Builds every recipe; threads 0: one per processor this process may use. A recipe that throws
  // fails the whole bank; a name given twice throws std::invalid_argument.
  explicit SoundBank(const std::vector<SoundRecipe>& recipes, int threads = 0);
  // Builds nothing yet: every clip is made when first needed, or earlier by
  // SynthesizeInBackground. A recipe that throws fails that clip's readers.
  struct Deferred {};
  SoundBank(const std::vector<SoundRecipe>& recipes, Deferred);
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Makes every clip not made yet on worker threads, in recipe order; once only.
  // One is the default: a score already shares its notes out over the processors,
  // and each worker more holds its own large buffers at the same time.
  void SynthesizeInBackground(int threads = 1) const;

  // Throws std::out_of_range naming the sound when there is none of that name.
  std::shared_ptr<AudioClip> Get(std::string_view name) const;
  std::shared_ptr<AudioClip> Find(std::string_view name) const;  // null when absent
  bool Loops(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }  // in recipe order

 private:
  struct Entry {
    std::shared_ptr<AudioClip> clip;
    bool loops;
  };
  std::vector<std::string> names_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::shared_ptr<AudioClip>> ordered_;  // in recipe order, for the workers
  mutable std::vector<std::thread> workers_;
  mutable std::atomic<size_t> next_{0};
  mutable std::atomic<bool> stopping_{false};
};

}  // namespace vantor
