#pragma once
// A tree of groups under "Master", and named parameters exposed to the game,
// each the volume of one group in decibels (0 dB full level, -80 dB silent).
//
//   auto mixer = AudioMixer::Create("Main");
//   auto sfx = mixer->AddGroup("SFX");
//   mixer->ExposeVolume("SFXVolume", sfx);
//   mixer->SetFloat("SFXVolume", -80.0f);
//
// Groups are handed out as shared pointers that keep their mixer alive, so a
// source routed to a group can never outlive it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace vantor {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  struct Key {};

 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);
  AudioMixer(Key, std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }
  std::shared_ptr<AudioMixerGroup> master() { return Share(*groups_.front()); }
  // A new group under parent (Master when null). Throws std::invalid_argument
  // for a name already used in this mixer or a parent of another mixer.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);  // null when absent

  // Makes a group's volume settable by name. Throws std::invalid_argument for a
  // parameter name already exposed or a group of another mixer.
  void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
  // False, with an error line, for an unknown parameter; false for NaN.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

 private:
  struct Exposed {
    std::string parameter;
    AudioMixerGroup* group;
  };
  std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup& group) {
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), &group);
  }
  const Exposed* FindExposed(std::string_view parameter) const;

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

}  // namespace vantor
