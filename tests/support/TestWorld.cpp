/*
 * Builds and tears down the isolated surroundings a test runs in, and advances its world frame by
 * frame. The engine keeps global state, so statics are reset both before the world is built and
 * after it is gone, and only one fixture should be alive at a time. The settings store lives in a
 * private temporary folder and is published through a global pointer, which is cleared before the
 * store is destroyed.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>

#include <atomic>

#include "engine/app/Automation.h"
#include "engine/app/Frame.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/IconRasterizer.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiAtlas.h"

namespace vantor::testing {

// Every static the engine keeps, back to how a fresh process has it (see
// docs/decisions.md for what is kept on purpose). Time is reset by the World.
void ResetEngineStatics() {
  Log::SetQuiet(true);
  Log::SetListener(nullptr);
  Layers::Reset();
  Input::Reset();
  Screen::Reset();
  AudioListener::ResetGlobals();
  RenderSettings::Reset();
  QualitySettings::Reset();
  ParticleSystem::ResetSeeds();
  TextInput::EndCapture();
  TextInput::Clear();
  IconRasterizer::Shared().Reset();
  UiAtlas::Shared().Reset();
  Automation::Clear();
}

std::filesystem::path MakeTempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test runs apart, the counter keeps calls within one process
  // apart.
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // An earlier process with the same id may have left a folder of this name.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TestWorld::TestWorld(float frameTime, uint64_t seed) : frameTime_(frameTime) {
  ResetEngineStatics();
  Random::InitState(seed);
  dataDir_ = MakeTempDir("vantor-test");
  store_ = SettingsStore::Open(dataDir_.string());
  SettingsStore::SetCurrent(store_.get());
  world_ = std::make_unique<World>();
}

TestWorld::~TestWorld() {
  // The world goes first, while the current store still exists for anything its objects do on
  // destruction.
  world_.reset();
  SettingsStore::SetCurrent(nullptr);
  store_.reset();
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dataDir_, ec);
  ResetEngineStatics();
}

void TestWorld::StepFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame(*world_, frameTime_);
}

void TestWorld::StepSeconds(float seconds) {
  if (Time::timeScale <= 0.0f) {  // game time stands still: step the same number of frames
    // Waiting on Time::time would never finish here. Adding 0.5 rounds to the nearest frame: 0.5 s
    // at 1/60 gives 30.
    StepFrames(static_cast<int>(seconds / frameTime_ + 0.5f));
    return;
  }
  // The small tolerance in the loop keeps accumulated float error from costing an extra frame.
  float end = Time::time + seconds;
  while (Time::time < end - 1e-5f) RunFrame(*world_, frameTime_);
}

void TestWorld::StepUnscaledSeconds(float seconds) {
  float end = Time::unscaledTime + seconds;
  while (Time::unscaledTime < end - 1e-5f) RunFrame(*world_, frameTime_);
}

// The old store is destroyed before the folder is opened again, so references taken from store()
// earlier are no longer valid. The world stays alive throughout.
void TestWorld::ReopenStore() {
  SettingsStore::SetCurrent(nullptr);
  store_.reset();
  store_ = SettingsStore::Open(dataDir_.string());
  SettingsStore::SetCurrent(store_.get());
}

}  // namespace vantor::testing
