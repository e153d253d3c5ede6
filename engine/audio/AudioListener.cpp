/*
 * Enabling adds the listener to its world's audio system, created if needed; disabling removes it
 * if that system exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace vantor {

void AudioListener::OnEnable() { world().GetOrAddSystem<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (auto* system = world().GetSystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace vantor
