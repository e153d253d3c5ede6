// Renders the engine sound of a scripted drive to a 16-bit stereo WAV file, the
// way the game mixes it (the real engine-sound component, sources, mixer and
// OpenAL Soft's loopback device), to listen to it or check it with other tools:
//
//   vantor-render-engine-drive <file.wav> [engine index]
//
// The drive: 2 s idle, 3 s full throttle from standstill to 28 units a second,
// 3 s coasting down to 6. Each phase is printed with its start time.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "game/sound/GameSounds.h"
#include "engine/core/World.h"
#include "game/car/VantorEngineSound.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kIdleEnd = 2.0f, kThrottleEnd = 5.0f, kCoastEnd = 8.0f;
constexpr float kTopSpeed = 28.0f, kCoastSpeed = 6.0f;

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteStereoWav(const std::string& path, const std::vector<float>& frames, int rate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto dataBytes = static_cast<uint32_t>(frames.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, static_cast<uint32_t>(rate), 4);
  PutLittleEndian(out, static_cast<uint32_t>(rate) * 4, 4);
  PutLittleEndian(out, 4, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : frames)
    PutLittleEndian(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)), 2);
  return static_cast<bool>(out);
}

vantor::game::EngineSoundInput DriveAt(float t) {
  vantor::game::EngineSoundInput in;
  in.controlled = true;
  if (t < kIdleEnd) return in;
  if (t < kThrottleEnd) {
    in.throttle = 1.0f;
    in.speed = kTopSpeed * (t - kIdleEnd) / (kThrottleEnd - kIdleEnd);
    return in;
  }
  in.speed = kTopSpeed + (kCoastSpeed - kTopSpeed) * std::min((t - kThrottleEnd) / (kCoastEnd - kThrottleEnd), 1.0f);
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantor;
  if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: vantor-render-engine-drive <file.wav> [engine index]\n";
    return argc >= 2 ? 0 : 2;
  }
  const int engine = argc == 3 ? std::atoi(argv[2]) : 0;
  if (AudioDevice::Open(true, false) != AudioOutput::Loopback) {
    std::cerr << "vantor-render-engine-drive: OpenAL Soft's loopback device is not available\n";
    return 1;
  }
  const int rate = AudioDevice::frequency();
  std::vector<float> mix;
  {
    World world;
    world.CreateObject("Listener")->AddComponent<AudioListener>();
    GameObject* car = world.CreateObject("Car");
    car->transform().SetPosition({0, 0, 10});
    auto* sound = car->AddComponent<game::VantorEngineSound>();
    const auto clips = [](game::SynthEngineLayer layer) {
      game::VantorEngineSound::Clips list;
      for (int i = 0; i < game::EngineSoundCount(); ++i) list.push_back(game::GameSound(game::EngineClipName(i, layer)));
      return list;
    };
    sound->engineHighOnClips = clips(game::SynthEngineLayer::HighOn);
    sound->engineHighOffClips = clips(game::SynthEngineLayer::HighOff);
    sound->engineMedOnClips = clips(game::SynthEngineLayer::MediumOn);
    sound->engineMedOffClips = clips(game::SynthEngineLayer::MediumOff);
    sound->engineLowOnClips = clips(game::SynthEngineLayer::LowOn);
    sound->engineLowOffClips = clips(game::SynthEngineLayer::LowOff);
    sound->engineSoundIdleClips = clips(game::SynthEngineLayer::Idle);
    // The player car's tuning in the game scene.
    sound->maxVehicleRPM = 4000.0f;
    sound->speedScale = 5.5f;
    float t = 0.0f;
    sound->input = [&t, engine] {
      auto in = DriveAt(t);
      in.engineIndex = engine;
      return in;
    };
    std::printf("idle 0.0 s, full throttle %.1f s, coast %.1f s, end %.1f s\n", kIdleEnd, kThrottleEnd, kCoastEnd);
    std::vector<float> block;
    double due = 0.0;
    while (t < kCoastEnd) {
      RunFrame(world, kFrame);
      t += kFrame;
      // The frame's share of output, kept exact over the whole run.
      due += static_cast<double>(rate) * kFrame;
      const auto frames = static_cast<size_t>(due);
      due -= static_cast<double>(frames);
      block.assign(frames * 2, 0.0f);
      AudioDevice::RenderLoopback(block);
      mix.insert(mix.end(), block.begin(), block.end());
    }
  }
  AudioDevice::Close();
  if (!WriteStereoWav(argv[1], mix, rate)) {
    std::cerr << "vantor-render-engine-drive: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::printf("%s: %.2f s at %d Hz, engine %d\n", argv[1], static_cast<double>(mix.size() / 2) / rate, rate, engine);
  return 0;
}
