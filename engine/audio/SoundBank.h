#pragma once
// The game's sound set, synthesised in code at start-up and looked up by name:
//
//   engine_<i>_<layer>   seven loops per engine (high_on, high_off, medium_on,
//                        medium_off, low_on, low_off, idle), i < engineCount()
//   boost, drift         loops
//   shot_0 .. shot_4     light gun, machine gun, cannon, blaster, rocket
//   hit_0 .. hit_2       metal clank, dull thud, ricochet
//   explosion
//   pickup_health, pickup_shield, pickup_attack_range, pickup_attack_damage, pickup_attack_speed
//   level_up, click, buy, spin, win, lose
//   menu_theme, battle_theme   stereo loops of more than 30 s
//
// Every clip is made from fixed seeds, so the set is the same on every run,
// however many threads share the work.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SynthEngineLoop.h"

namespace vantor {

class AudioClip;

class SoundBank {
 public:
  // threads 0: one per processor core.
  explicit SoundBank(int threads = 0);
  // Built on first use and kept for the whole process.
  static const SoundBank& Shared();

  // Throws std::out_of_range naming the sound when there is none of that name.
  std::shared_ptr<AudioClip> Get(std::string_view name) const;
  std::shared_ptr<AudioClip> Find(std::string_view name) const;  // null when absent
  bool Loops(std::string_view name) const;                        // made to be played looping
  const std::vector<std::string>& names() const { return names_; }  // in catalogue order

  static int engineCount();
  static std::string EngineClipName(int engine, SynthEngineLayer layer);

 private:
  struct Entry {
    std::shared_ptr<AudioClip> clip;
    bool loops;
  };
  std::vector<std::string> names_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace vantor
