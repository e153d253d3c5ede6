#pragma once
// The layered engine sound of a car: three load bands (low, medium, high), each
// recorded under load ("on") and coasting ("off"), plus an idle loop. All seven
// loop at once; the car's speed sets a simulated engine speed that cross-fades
// the bands and raises the pitch, and the throttle picks "on" or "off".
//
// The car it belongs to is read through `input`, so the player's drives and the
// enemies share it: whether the engine runs, the speed, the throttle and the
// engine index of the car in use.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vantor {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Transform;
}  // namespace vantor

namespace vantor::game {

struct EngineSoundInput {
  bool controlled = false;  // false: every loop stops (they stay for the next drive)
  float speed = 0.0f;       // units per second
  float throttle = 0.0f;    // 0 coasting .. 1 under load
  int engineIndex = 0;      // the car's clip in every clip list
};

// Levels (already times the full band volume) and pitch of one moment.
struct EngineSoundMix {
  float rpm = 0.0f;
  float high = 0.0f, medium = 0.0f, low = 0.0f;
  float idle = 0.0f;
  float pitch = 1.0f;
};

class VantorEngineSound : public Component {
 public:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;

  float idleRPM = 1000.0f;
  float vehicleRPM = 0.0f;
  float maxVehicleRPM = 4000.0f;
  float radius = 0.5f;
  float speedScale = 1.0f;
  int EngineSoundIndex = 0;
  Transform* AudioParent = nullptr;  // none: this component's own object
  std::shared_ptr<AudioMixerGroup> EngineMixerGroup;
  Clips engineHighOnClips;
  AudioSource* engineHighOn = nullptr;
  Clips engineHighOffClips;
  AudioSource* engineHighOff = nullptr;
  Clips engineMedOnClips;
  AudioSource* engineMedOn = nullptr;
  Clips engineMedOffClips;
  AudioSource* engineMedOff = nullptr;
  Clips engineLowOnClips;
  AudioSource* engineLowOn = nullptr;
  Clips engineLowOffClips;
  AudioSource* engineLowOff = nullptr;
  Clips engineSoundIdleClips;
  AudioSource* engineSoundIdle = nullptr;
  float minEngineSoundPitch = 0.75f;
  float maxEngineSoundPitch = 1.75f;
  float maxEngineSoundVolume = 0.85f;
  float idleEngineSoundVolume = 0.85f;
  bool isCreatedEngineSound = false;
  // Distance up to which the loops play at full level; farther cars are quieter.
  float fullLevelDistance = 35.0f;
  // One of many (the enemies' cars): plays only while among the engines nearest
  // the listener (EngineSoundSlots), and leaves the scripts' fields to the player's.
  bool nearestOnly = false;
  std::function<EngineSoundInput()> input;

  // Last values read from `input`.
  float currentSpeed = 0.0f;
  float throttle = 0.0f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void CreateEngineSounds(int index);
  AudioSource* CreateEngineSound(const std::shared_ptr<AudioClip>& audioClip,
                                 const std::shared_ptr<AudioMixerGroup>& audioMixerGroup, const std::string& name,
                                 Transform& parent);
  void VehicleSound();
  void VehicleSoundOff();
  // The seven clip lists of every engine in the game's sound set.
  void UseGameEngines();

  static float VelocityToRPM(float speed, float radius);
  EngineSoundMix Mix(float speed) const;
  // The seven sources in their starting order: low on, medium on, high on, low
  // off, medium off, high off, idle.
  std::vector<AudioSource*> sources() const;

 private:
  void UseClips(int index);
  const std::shared_ptr<AudioClip>& ClipOf(const Clips& clips, int index) const;
  void RegisterAutomation();
  bool MayPlay();
  void ReleaseSlot();

  int clipIndex_ = -1;  // the engine whose clips the sources hold
};

}  // namespace vantor::game
