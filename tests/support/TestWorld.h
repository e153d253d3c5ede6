#pragma once
// A fresh headless world for one test: fixed frame time, seeded random, a
// temporary settings store and the engine's statics reset; everything is torn
// down with the fixture.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace vantor::testing {

class TestWorld {
 public:
  explicit TestWorld(float frameTime = 1.0f / 60.0f, uint64_t seed = 1);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& world() { return *world_; }
  SettingsStore& store() { return *store_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  float frameTime() const { return frameTime_; }
  void SetFrameTime(float dt) { frameTime_ = dt; }

  GameObject* Create(const std::string& name, Transform* parent = nullptr) {
    return world_->CreateObject(name, parent);
  }
  void StepFrames(int count);
  // Steps whole frames until at least this much game time has passed.
  void StepSeconds(float seconds);
  void StepUnscaledSeconds(float seconds);
  // Closes and reopens the store from its file, as a new run would.
  void ReopenStore();

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<World> world_;
  float frameTime_;
};

// Puts every static the engine keeps back as a fresh process has it; each
// TestWorld does so when it starts and when it ends.
void ResetEngineStatics();

// A unique empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace vantor::testing
