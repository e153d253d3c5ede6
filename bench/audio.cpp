// Costs of sound: the per-frame update of playing sources, and synthesising
// the whole sound set at start-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/sound/GameSounds.h"

namespace vantor {
namespace {

// 64 looping sources as a match has them: engines and effects on moving cars
// (positional, routed through nested groups) and a few flat ones.
void BM_Update64PlayingSources(benchmark::State& state) {
  Log::SetQuiet(true);
  AudioDevice::Open(true, false);
  World world;
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX");
  auto inGame = mixer->AddGroup("InGame", sfx);
  const SoundBank& bank = game::GameSounds();
  world.CreateObject("camera")->AddComponent<AudioListener>()->transform().SetPosition({0, 20, -10});
  std::vector<GameObject*> cars;
  for (int i = 0; i < 64; ++i) {
    GameObject* car = world.CreateObject("car");
    auto* source = car->AddComponent<AudioSource>();
    source->clip = bank.Get(game::EngineClipName(i % 3, game::kSynthEngineLayers[i % 7]));
    source->loop = true;
    source->spatialBlend = i % 8 == 0 ? 0.0f : 0.99f;
    source->outputAudioMixerGroup = inGame;
    source->Play();
    cars.push_back(car);
  }
  AudioSystem& system = world.GetOrAddSystem<AudioSystem>();
  Time::unscaledDeltaTime = 1.0f / 60.0f;
  system.EndFrame();
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    if (state.range(0))  // the cars drive about, the engines change pitch and level
      for (size_t i = 0; i < cars.size(); ++i) {
        cars[i]->transform().SetPosition({30.0f * std::sin(t + i), 0.0f, 30.0f * std::cos(t * 0.7f + i)});
        auto* source = cars[i]->GetComponent<AudioSource>();
        source->pitch = 1.0f + 0.5f * std::sin(t * 2.0f + i);
        source->volume = 0.5f + 0.4f * std::cos(t + i);
      }
    system.EndFrame();
  }
  state.SetLabel(state.range(0) ? "64 sources, all moving and changing" : "64 sources, at rest");
  AudioDevice::Close();
}
BENCHMARK(BM_Update64PlayingSources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank(game::GameSoundRecipes(), static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(bank.names().data());
  }
  state.SetLabel(state.range(0) ? "one worker for the set (long pieces still share out their notes)" : "one worker per core");
}
BENCHMARK(BM_SynthesizeSoundBank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace vantor
