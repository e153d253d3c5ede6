#pragma once
// Steps every playing source at the end of the frame: advances its clock by
// real frame time times pitch, works out its level and direction from the
// mixer, the listener and its transform, and lends it an output voice.
// Obtained with world.GetOrAddSystem<AudioSystem>(); sources and listeners add it.
#include <vector>

#include "engine/core/World.h"

namespace vantor {

class AudioListener;
class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  // Opens the loopback device when the application opened no output.
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void EndFrame() override;

  // The listener heard through: the one enabled last, or none (the origin).
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
  int activeSourceCount() const { return static_cast<int>(active_.size()); }  // playing or paused
  // With no sound device to hear them, sources keep their clocks (playing, paused,
  // ended) but take no voice and work out no level.
  void SetUnheard(bool unheard) { unheard_ = unheard; }

 private:
  friend class AudioSource;
  friend class AudioListener;
  struct Frame;

  void Track(AudioSource& source);
  void Forget(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  void Step(AudioSource& source, const Frame& frame);
  void EndOrWrap(AudioSource& source) const;

  std::vector<AudioSource*> active_;
  bool unheard_ = false;
  std::vector<AudioListener*> listeners_;
};

}  // namespace vantor
