/*
 * Builds a tree of volume groups and lets the game set their levels by parameter name. The mixer
 * owns its groups, which are never removed while it lives, so raw parent and exposed pointers stay
 * valid. SetFloat and GetFloat look up the parameter and pass the decibels to or from its group.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace vantor {

// Goes through make_shared because Share calls shared_from_this, which needs a shared owner.
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::make_shared<AudioMixer>(Key{}, std::move(name));
}

AudioMixer::AudioMixer(Key, std::string name) : name_(std::move(name)) {
  // Master stays at the front of groups_; master() and AddGroup rely on that.
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
  if (parent && &parent->audioMixer() != this)
    throw std::invalid_argument(fmt::format("audio mixer '{}': parent '{}' belongs to another mixer", name_, parent->name()));
  // "Master" counts as taken too, as it is an ordinary entry in the list.
  if (FindGroup(name))
    throw std::invalid_argument(fmt::format("audio mixer '{}' already has a group '{}'", name_, name));
  AudioMixerGroup* parentGroup = parent ? parent.get() : groups_.front().get();
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parentGroup));
  // The result shares ownership of the whole mixer while pointing at the group.
  return Share(*groups_.back());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
  for (auto& g : groups_)
    if (g->name() == name) return Share(*g);
  return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
  if (!group || &group->audioMixer() != this)
    throw std::invalid_argument(fmt::format("audio mixer '{}': '{}' must expose a group of this mixer", name_, parameter));
  if (FindExposed(parameter))
    throw std::invalid_argument(fmt::format("audio mixer '{}' already exposes '{}'", name_, parameter));
  exposed_.push_back({std::move(parameter), group.get()});
}

// The pointer leads into exposed_, so it must not be kept across an ExposeVolume call.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
  auto it = std::find_if(exposed_.begin(), exposed_.end(), [&](const Exposed& e) { return e.parameter == parameter; });
  return it == exposed_.end() ? nullptr : &*it;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const Exposed* e = FindExposed(parameter);
  if (!e) {
    Log::Errorf("audio mixer '{}' has no exposed parameter '{}'", name_, parameter);
    return false;
  }
  return e->group->SetVolumeDecibels(decibels);
}

// An unknown parameter leaves decibels untouched and logs nothing. The level read is the clamped
// one: after setting 30 it is 20.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  decibels = e->group->volumeDecibels();
  return true;
}

}  // namespace vantor
