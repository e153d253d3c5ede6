#include "game/sound/EngineSoundSlots.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace vantor::game {

bool EngineSoundSlots::Request(Component& engine) {
  for (const Claim& c : claims_)
    if (c.engine == &engine) return c.audible;
  claims_.push_back({Ref<Component>(&engine)});
  return false;
}

void EngineSoundSlots::Release(const Component& engine) {
  std::erase_if(claims_, [&](const Claim& c) { return c.engine == &engine; });
}

bool EngineSoundSlots::holds(const Component& engine) const {
  return std::any_of(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.engine == &engine && c.audible; });
}

int EngineSoundSlots::capacity() const {
  const int wanted = std::max(0, maxAudible);
  // Without an output there are no voices to share: the limit is the wanted one.
  const int voices = AudioDevice::maxVoices();
  if (voices <= 0) return wanted;
  return std::min(wanted, std::max(0, voices - kReservedVoices) / kVoicesPerEngine);
}

int EngineSoundSlots::audibleCount() const {
  return static_cast<int>(std::count_if(claims_.begin(), claims_.end(), [](const Claim& c) { return c.audible; }));
}

Vec3 EngineSoundSlots::ListenerPosition() const {
  const auto* audio = world_.GetSystem<AudioSystem>();
  const AudioListener* listener = audio ? audio->listener() : nullptr;
  return listener ? listener->transform().position() : Vec3(0.0f);
}

void EngineSoundSlots::BeginFrame() {
  std::erase_if(claims_, [](const Claim& c) { return !c.engine; });
  if (claims_.empty()) return;
  const Vec3 ears = ListenerPosition();
  for (Claim& c : claims_) {
    const float distance = glm::distance(ears, c.engine->transform().position());
    c.rank = c.audible ? distance * kKeepFactor : distance;
  }
  std::vector<Claim*> order;
  for (Claim& c : claims_) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), [](const Claim* a, const Claim* b) { return a->rank < b->rank; });
  const size_t slots = static_cast<size_t>(capacity());
  for (size_t i = 0; i < order.size(); ++i) order[i]->audible = i < slots;
}

}  // namespace vantor::game
