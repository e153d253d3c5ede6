// Costs of the core model: per-frame dispatch, routine resumption, settings writes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace vantor {
namespace {

class Spinner : public Component {
 public:
  float angle = 0.0f;
  // One addition per object keeps the body tiny, so the measured time is mostly the cost of
  // reaching each Update.
  void Update() override { angle += Time::deltaTime; }
};

void BM_UpdateDispatch10k(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  for (int i = 0; i < 10000; ++i) world.CreateObject("o")->AddComponent<Spinner>();
  // An untimed first step, so what a component does only on its first frame stays out of the
  // figure.
  world.Step(0.001f);
  for (auto _ : state) world.Step(0.001f);  // below one fixed step: the frame is the Update stages alone
  state.SetLabel("one frame, 10,000 objects");
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
 public:
  long long resumes = 0;
  Routine Loop() {
    while (true) {
      // Counts, then suspends again without ever finishing, so all 10,000 routines are waiting
      // once more at the next pass.
      ++resumes;
      co_await NextFrame();
    }
  }
};

void BM_Resume10kRoutines(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  for (int i = 0; i < 10000; ++i) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->SetEnabled(false);  // measure the routines, not Update dispatch
    w->StartRoutine(w->Loop());
  }
  // The pre-increment stores the new frame number and passes it on, so each pass counts as a later
  // frame than the one the routines suspended in.
  for (auto _ : state) world.routines().ResumeFrameWaits(0, 0, ++world.routines().frame);
  state.SetLabel("10,000 routines waiting a frame");
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

void BM_StoreWrites(benchmark::State& state) {
  Log::SetQuiet(true);
  auto dir = std::filesystem::temp_directory_path() / "vantor-bench-store";
  std::filesystem::remove_all(dir);
  auto store = SettingsStore::Open(dir.string());
  int n = 0;
  for (auto _ : state) {
    // 50 keys, each written 20 times per iteration; n carries on across iterations, so a key gets
    // a new value every time.
    for (int i = 0; i < 1000; ++i) store->SetInt("KEY_" + std::to_string(i % 50), n++);
    store->Save();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetLabel("1,000 writes and one flush per iteration");
  // Closed before its folder is deleted, because closing writes whatever still waits.
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
