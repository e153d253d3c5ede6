/*
 * Turns the car state delivered by `input` into the volume and pitch of seven looping audio
 * sources. Update copies the input, and when the engine may sound, VehicleSound creates the
 * sources on first use, matches their clips to the engine index, takes the levels from Mix and
 * starts the loops that are silent. Otherwise VehicleSoundOff stops the loops but keeps the
 * sources. Components with nearestOnly set also need a slot from EngineSoundSlots, requested while
 * controlled and given up once uncontrolled, disabled or destroyed.
 */
#include "game/car/VantorEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "game/sound/EngineSoundSlots.h"
#include "game/sound/GameSounds.h"

namespace vantor::game {

void VantorEngineSound::Awake() {
  // The field registry holds one owner per field: the player's engine.
  if (!nearestOnly) RegisterAutomation();
}

void VantorEngineSound::Update() {
  if (!input) return;
  const EngineSoundInput in = input();
  EngineSoundIndex = in.engineIndex;
  currentSpeed = in.speed;
  throttle = math::Clamp01(in.throttle);
  if (!in.controlled) ReleaseSlot();
  // The slot request comes second so that an uncontrolled car never asks for one. A refused car is
  // silenced but asks again next frame.
  if (in.controlled && MayPlay())
    VehicleSound();
  else
    VehicleSoundOff();
}

void VantorEngineSound::OnDisable() { ReleaseSlot(); }
void VantorEngineSound::OnDestroy() { ReleaseSlot(); }

bool VantorEngineSound::MayPlay() { return !nearestOnly || EngineSoundSlots::Of(world()).Request(*this); }

void VantorEngineSound::ReleaseSlot() {
  if (!nearestOnly) return;
  // This is reached on each uncontrolled frame and again on disable and destroy, so Release has to
  // accept a component that holds no slot.
  if (auto* slots = world().GetSystem<EngineSoundSlots>()) slots->Release(*this);
}

// Speed over circumference gives turns per second, and 60 makes that per minute: 10 units/s on a
// radius of 0.5 is about 191 rpm.
float VantorEngineSound::VelocityToRPM(float speed, float radius) {
  return speed / (2.0f * math::kPi * radius) * 60.0f;
}

EngineSoundMix VantorEngineSound::Mix(float speed) const {
  EngineSoundMix m;
  m.rpm = idleRPM + speedScale * VelocityToRPM(speed, radius);
  // A standing car gives 0/0, which is NaN, and a moving one infinity; either would otherwise
  // reach the volumes and pitch.
  if (!std::isfinite(m.rpm)) m.rpm = idleRPM;  // a wheel radius of 0
  // Without a top engine speed the engine counts as flat out rather than dividing by zero.
  const float r01 = maxVehicleRPM > 0.0f ? math::Clamp01(m.rpm / maxVehicleRPM) : 1.0f;
  // With the default fields a speed of 10 gives 1191 rpm, so x is 0.60 and r01 0.30: low 0.60,
  // medium 0.39, high clamped from -0.40 to 0, pitch 1.05. At 3000 rpm the other branch gives low
  // 0.44, medium 0.63 and high 0.50. These levels are then scaled by maxEngineSoundVolume.
  if (m.rpm < 0.5f * maxVehicleRPM) {
    const float x = math::Clamp01(m.rpm / (0.5f * maxVehicleRPM));
    m.low = x;
    m.medium = -0.5f + 1.5f * x;
  } else {
    m.low = 1.0f - 0.75f * r01;
    m.medium = 1.0f - 0.5f * r01;
  }
  m.high = -1.0f + 2.0f * r01;
  m.low = math::Clamp01(m.low) * maxEngineSoundVolume;
  m.medium = math::Clamp01(m.medium) * maxEngineSoundVolume;
  m.high = math::Clamp01(m.high) * maxEngineSoundVolume;
  m.idle = idleEngineSoundVolume * (1.0f - r01);
  m.pitch = minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) * r01;
  return m;
}

std::vector<AudioSource*> VantorEngineSound::sources() const {
  return {engineLowOn, engineMedOn, engineHighOn, engineLowOff, engineMedOff, engineHighOff, engineSoundIdle};
}

AudioSource* VantorEngineSound::CreateEngineSound(const std::shared_ptr<AudioClip>& audioClip,
                                                  const std::shared_ptr<AudioMixerGroup>& audioMixerGroup,
                                                  const std::string& name, Transform& parent) {
  GameObject* o = world().CreateObject(name, &parent);
  o->transform().SetLocalPosition(Vec3(0.0f));
  auto* source = o->AddComponent<AudioSource>();
  source->clip = audioClip;
  source->loop = true;
  source->spatialBlend = 0.99f;
  source->minDistance = fullLevelDistance;
  source->playOnAwake = false;
  source->outputAudioMixerGroup = audioMixerGroup;
  return source;
}

// An index outside the list falls back to the first clip, so index 7 in a list of three gives clip
// 0. An empty list gives a null clip, which VehicleSound does not start.
const std::shared_ptr<AudioClip>& VantorEngineSound::ClipOf(const Clips& clips, int index) const {
  static const std::shared_ptr<AudioClip> kNone;
  if (index >= 0 && static_cast<size_t>(index) < clips.size()) return clips[static_cast<size_t>(index)];
  return clips.empty() ? kNone : clips.front();
}

// Call this once only: a second call would add seven more objects and overwrite the pointers to
// the first ones.
void VantorEngineSound::CreateEngineSounds(int index) {
  Transform& parent = AudioParent ? *AudioParent : transform();
  const auto make = [&](const Clips& clips, const char* name) {
    return CreateEngineSound(ClipOf(clips, index), EngineMixerGroup, name, parent);
  };
  engineHighOn = make(engineHighOnClips, "engineHighOn");
  engineHighOff = make(engineHighOffClips, "engineHighOff");
  engineMedOn = make(engineMedOnClips, "engineMedOn");
  engineMedOff = make(engineMedOffClips, "engineMedOff");
  engineLowOn = make(engineLowOnClips, "engineLowOn");
  engineLowOff = make(engineLowOffClips, "engineLowOff");
  engineSoundIdle = make(engineSoundIdleClips, "EngineIdle");
  clipIndex_ = index;
  isCreatedEngineSound = true;
}

// A match in another car brings that car's engine: the loops take the clips of
// the index in use whenever it changes.
void VantorEngineSound::UseClips(int index) {
  if (index == clipIndex_) return;
  // Must keep the order of sources(), because the loop below pairs the two by position.
  const Clips* lists[] = {&engineLowOnClips,  &engineMedOnClips,  &engineHighOnClips,   &engineLowOffClips,
                          &engineMedOffClips, &engineHighOffClips, &engineSoundIdleClips};
  const std::vector<AudioSource*> all = sources();
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i]) continue;
    all[i]->Stop();  // started again below with the new clip, in the same frame
    all[i]->clip = ClipOf(*lists[i], index);
  }
  clipIndex_ = index;
}

void VantorEngineSound::VehicleSound() {
  if (!isCreatedEngineSound) CreateEngineSounds(EngineSoundIndex);
  UseClips(EngineSoundIndex);
  const EngineSoundMix m = Mix(currentSpeed);
  vehicleRPM = m.rpm;
  // Throttle divides each band between its on and off loops: a level of 0.8 at throttle 0.25 gives
  // 0.2 on and 0.6 off.
  const auto set = [&m](AudioSource* source, float volume) {
    if (!source) return;
    source->volume = volume;
    source->pitch = m.pitch;
  };
  set(engineHighOn, m.high * throttle);
  set(engineMedOn, m.medium * throttle);
  set(engineLowOn, m.low * throttle);
  set(engineHighOff, m.high * (1.0f - throttle));
  set(engineMedOff, m.medium * (1.0f - throttle));
  set(engineLowOff, m.low * (1.0f - throttle));
  set(engineSoundIdle, m.idle);
  for (AudioSource* source : sources())
    if (source && source->clip && !source->isPlaying()) source->Play();
}

void VantorEngineSound::VehicleSoundOff() {
  if (!isCreatedEngineSound) return;
  for (AudioSource* source : sources())
    if (source && source->isPlaying()) source->Stop();
}

// Entry i of each list belongs to engine i, so one index selects all seven clips. Fill the lists
// before the sources are created, since UseClips assigns clips again only when the index changes.
void VantorEngineSound::UseGameEngines() {
  const auto clips = [](SynthEngineLayer layer) {
    Clips list;
    for (int i = 0; i < EngineSoundCount(); ++i) list.push_back(GameSound(EngineClipName(i, layer)));
    return list;
  };
  engineHighOnClips = clips(SynthEngineLayer::HighOn);
  engineHighOffClips = clips(SynthEngineLayer::HighOff);
  engineMedOnClips = clips(SynthEngineLayer::MediumOn);
  engineMedOffClips = clips(SynthEngineLayer::MediumOff);
  engineLowOnClips = clips(SynthEngineLayer::LowOn);
  engineLowOffClips = clips(SynthEngineLayer::LowOff);
  engineSoundIdleClips = clips(SynthEngineLayer::Idle);
}

void VantorEngineSound::RegisterAutomation() {
  const std::string cls = "VantorEngineSound";
  Automation::RegisterField(cls, "vehicleRPM", this, [this] { return Automation::FormatFloat(std::round(vehicleRPM)); });
  Automation::RegisterField(cls, "EngineSoundIndex", this, [this] { return std::to_string(EngineSoundIndex); });
  Automation::RegisterField(cls, "isCreatedEngineSound", this,
                            [this] { return Automation::FormatBool(isCreatedEngineSound); });
  Automation::RegisterField(cls, "isPlaying", this, [this] {
    return Automation::FormatBool(engineSoundIdle && engineSoundIdle->isPlaying());
  });
  // Reads -1 until the sources have been created.
  Automation::RegisterField(cls, "playingEngine", this, [this] { return std::to_string(clipIndex_); });
  Automation::RegisterField(cls, "audibleEnemyEngines", this, [this] {
    const auto* slots = world().GetSystem<EngineSoundSlots>();
    return std::to_string(slots ? slots->audibleCount() : 0);
  });
}

}  // namespace vantor::game
