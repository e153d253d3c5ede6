/*
 * Shares a limited number of engine sounds among all engines that ask, favouring those nearest the
 * listener. Request records a claim and answers from the last ranking; BeginFrame alone hands out
 * slots, so a new claim stays silent until the next one. Release drops the claim at once, but its
 * slot goes to another engine only at the next ranking.
 */
#include "game/sound/EngineSoundSlots.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace vantor::game {

bool EngineSoundSlots::Request(Component& engine) {
  auto [it, added] = claims_.try_emplace(&engine);
  // A claim whose engine is gone (an address used again) starts afresh.
  if (added || !it->second.engine) it->second = Claim{Ref<Component>(&engine), nextOrder_++};
  return it->second.audible;
}

void EngineSoundSlots::Release(const Component& engine) { claims_.erase(&engine); }

bool EngineSoundSlots::holds(const Component& engine) const {
  const auto it = claims_.find(&engine);
  return it != claims_.end() && it->second.audible;
}

int EngineSoundSlots::capacity() const {
  const int wanted = std::max(0, maxAudible);
  // Without an output there are no voices to share: the limit is the wanted one.
  const int voices = AudioDevice::maxVoices();
  if (voices <= 0) return wanted;
  // With maxAudible at 4, an output of 53 voices leaves 21 after the reserve, enough for 3
  // engines; 38 voices leave 6, enough for none.
  return std::min(wanted, std::max(0, voices - kReservedVoices) / kVoicesPerEngine);
}

int EngineSoundSlots::audibleCount() const {
  return static_cast<int>(std::count_if(claims_.begin(), claims_.end(), [](const auto& c) { return c.second.audible; }));
}

Vec3 EngineSoundSlots::ListenerPosition() const {
  const auto* audio = world_.GetSystem<AudioSystem>();
  const AudioListener* listener = audio ? audio->listener() : nullptr;
  return listener ? listener->transform().position() : Vec3(0.0f);
}

void EngineSoundSlots::BeginFrame() {
  // Dead engines go first, since the loop below reads each engine's position.
  std::erase_if(claims_, [](const auto& c) { return !c.second.engine; });
  if (claims_.empty()) return;
  const Vec3 ears = ListenerPosition();
  ranking_.clear();
  for (auto& [key, c] : claims_) {
    const float distance = glm::distance(ears, c.engine->transform().position());
    // Uses last frame's audible flag, so it must come before the reset. A holder at 50 ranks as 40
    // and keeps its slot against a newcomer at 41.
    c.rank = c.audible ? distance * kKeepFactor : distance;
    c.audible = false;
    ranking_.push_back(&c);
  }
  const size_t slots = std::min(ranking_.size(), static_cast<size_t>(capacity()));
  const auto nearer = [](const Claim* a, const Claim* b) {
    return a->rank < b->rank || (a->rank == b->rank && a->order < b->order);
  };
  // Only the split matters, not the order within it, so a full sort is not needed.
  std::nth_element(ranking_.begin(), ranking_.begin() + static_cast<std::ptrdiff_t>(slots), ranking_.end(), nearer);
  for (size_t i = 0; i < slots; ++i) ranking_[i]->audible = true;
}

}  // namespace vantor::game
