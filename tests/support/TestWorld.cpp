#include "tests/support/TestWorld.h"

#include <unistd.h>

#include <atomic>

#include "engine/app/Frame.h"

namespace vantor::testing {

std::filesystem::path MakeTempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TestWorld::TestWorld(float frameTime, uint64_t seed) : frameTime_(frameTime) {
  Log::SetQuiet(true);
  Layers::Reset();
  Input::Reset();
  Random::InitState(seed);
  dataDir_ = MakeTempDir("vantor-test");
  store_ = SettingsStore::Open(dataDir_.string());
  SettingsStore::SetCurrent(store_.get());
  world_ = std::make_unique<World>();
}

TestWorld::~TestWorld() {
  world_.reset();
  SettingsStore::SetCurrent(nullptr);
  store_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  Layers::Reset();
  Screen::SetSize(1920, 1080);
  Log::SetListener(nullptr);
}

void TestWorld::StepFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame(*world_, frameTime_);
}

void TestWorld::StepSeconds(float seconds) {
  if (Time::timeScale <= 0.0f) {  // game time stands still: step the same number of frames
    StepFrames(static_cast<int>(seconds / frameTime_ + 0.5f));
    return;
  }
  float end = Time::time + seconds;
  while (Time::time < end - 1e-5f) RunFrame(*world_, frameTime_);
}

void TestWorld::StepUnscaledSeconds(float seconds) {
  float end = Time::unscaledTime + seconds;
  while (Time::unscaledTime < end - 1e-5f) RunFrame(*world_, frameTime_);
}

void TestWorld::ReopenStore() {
  SettingsStore::SetCurrent(nullptr);
  store_.reset();
  store_ = SettingsStore::Open(dataDir_.string());
  SettingsStore::SetCurrent(store_.get());
}

}  // namespace vantor::testing
