// Drawing costs of a match-sized scene: the arena floor, 40 low-poly cars with
// shadows and 500 particles at 1280x720. BM_DrawFrame needs a display (run under
// xvfb-run on Mesa's software rasteriser) and reports frames per second;
// BM_BuildDrawList measures the CPU work of collecting the frame's draws;
// BM_DrawMatch draws the game's own match with 0, 8, 32 and 128 enemy cars. All share
// one window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/BenchMatch.h"
#include "engine/app/FramePresenter.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "game/presentation/QualityManager.h"

namespace vantor {
namespace {

std::shared_ptr<Mesh> CarBody() {
  MeshBuilder b;
  b.RoundedBox({0, 0.55f, 0}, {1.9f, 0.6f, 4.0f}, 0.12f, Color(1, 1, 1, 1));
  b.Wedge({0, 1.05f, 0.9f}, {1.6f, 0.4f, 1.0f}, Color(1, 1, 1, 1), {0, 180, 0});
  b.SetPainted(false);
  b.RoundedBox({0, 1.1f, -0.4f}, {1.5f, 0.45f, 1.6f}, 0.08f, Color(0.15f, 0.2f, 0.25f, 1));
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.3f, 1.3f}) b.Cylinder({x, 0.4f, z}, 0.4f, 0.3f, 10, Color(0.08f, 0.08f, 0.08f, 1), {0, 0, 90});
  b.Cylinder({0, 1.45f, 0}, 0.3f, 0.25f, 8, Color(0.3f, 0.3f, 0.32f, 1));
  b.Box({0, 1.5f, 0.6f}, {0.15f, 0.15f, 1.2f}, Color(0.2f, 0.2f, 0.22f, 1));
  return b.Build("Car");
}

struct MatchScene {
  World world;
  Camera* camera = nullptr;

  MatchScene() {
    Input::Reset();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 20, -25});
    cam->transform().LookAt({0, 0, 10});
    camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 300;
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    MeshBuilder floor;
    floor.Panel({0, 0, 0}, {150, 170}, Color(0.55f, 0.58f, 0.5f, 1));
    for (int i = 0; i < 4; ++i) {
      float s = i % 2 ? 1.0f : -1.0f;
      Vec3 at = i < 2 ? Vec3(s * 75, 1.5f, 0) : Vec3(0, 1.5f, s * 85);
      Vec3 size = i < 2 ? Vec3(2, 3, 170) : Vec3(150, 3, 2);
      floor.Box(at, size, Color(0.4f, 0.42f, 0.48f, 1));
    }
    GameObject* arena = Add("Arena", floor.Build("Arena"), Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1)), {0, 0, 0});
    arena->GetComponent<MeshRenderer>()->castShadows = false;  // a floor has nothing below to shade

    auto body = CarBody();
    for (int i = 0; i < 40; ++i) {
      Vec3 at{static_cast<float>(i % 8) * 8.0f - 28.0f, 0, static_cast<float>(i / 8) * 9.0f - 6.0f};
      GameObject* car = Add("Car", body, Material::Create(ShaderKind::Lit, Color(0.9f, 0.2f + 0.015f * i, 0.1f, 1)), at);
      car->transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    }
    for (int i = 0; i < 10; ++i) {
      auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
      ps->transform().SetPosition({static_cast<float>(i) * 6.0f - 27.0f, 0.5f, 5.0f});
      ps->transform().SetEulerAngles({-90, 0, 0});
      ps->main.startLifetime = 2.0f;
      ps->main.startSpeed = 2.0f;
      ps->main.startSize = MinMaxFloat(0.4f, 0.9f);
      ps->main.startColor = Color(0.8f, 0.8f, 0.85f, 0.5f);
      ps->emission.rateOverTime = 25.0f;  // 50 alive each, 500 in all
      ps->overLifetime.endColor = Color(1, 1, 1, 0);
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // fill the emitters
  }

  GameObject* Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>(std::move(mesh));
    o->AddComponent<MeshRenderer>(std::move(m));
    return o;
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Screen::SetSize(1280, 720);
  MatchScene scene;
  RenderSystem& system = RenderSystem::Of(scene.world);
  DrawList list;
  std::vector<DrawItem> casters;
  Mat4 lightBox = glm::ortho(-80.0f, 80.0f, -80.0f, 80.0f, 0.1f, 400.0f) *
                  glm::lookAt(Vec3(0, 100, -60), Vec3(0, 0, 10), Vec3(0, 1, 0));
  for (auto _ : state) {
    system.AdvanceEffects(1.0f / 60.0f, 0.0f);
    system.CollectShadowCasters(lightBox, casters);
    system.BuildDrawList(*scene.camera, list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["draws"] = static_cast<double>(list.opaque.size() + casters.size());
  state.counters["particles"] = static_cast<double>(list.effectVertices.size() / 4);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The process's one window (a second one would fall back to SDL's offscreen driver),
// opened on first use; null (the benchmark skipped) without a display.
GlWindow* BenchWindow(benchmark::State& state) {
  static std::string error;
  static std::unique_ptr<GlWindow> window = [] {
    if (!std::getenv("DISPLAY")) {
      error = "no display: run under xvfb-run";
      return std::unique_ptr<GlWindow>();
    }
    WindowSettings settings;
    settings.vsync = false;
    return GlWindow::Open(settings, error);
  }();
  if (!window) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  Screen::SetSize(w, h);
  return window.get();
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameCosts {
  double wallMs = 0.0;  // a frame, start to swap
  double cpuMs = 0.0;   // of this thread: the game's, which hands GL calls to the driver's thread
};

// Draws `world` into `window` once per benchmark iteration, `step` advancing it one
// frame, and reports frames per second, the frame's wall and this thread's processor
// milliseconds and the last frame's draw calls.
FrameCosts DrawFrames(benchmark::State& state, GlWindow& window, World& world, const std::function<void()>& step) {
  int w = 0, h = 0;
  window.DrawableSize(w, h);
  GlRenderer renderer;
  RenderSystem::Of(world).SetDevice(&renderer);
  for (int i = 0; i < 5; ++i) step();  // uploads meshes and the text atlas before timing
  int frames = 0;
  auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadSeconds();
  FramePresenter presenter(window, renderer);  // as the game shows its frames
  for (auto _ : state) {
    step();
    presenter.Present(w, h);
    ++frames;
  }
  presenter.ShowPending();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  FrameCosts costs{seconds * 1e3 / frames, (ThreadSeconds() - cpuStart) * 1e3 / frames};
  state.counters["fps"] = frames / seconds;
  state.counters["frame_ms"] = costs.wallMs;
  state.counters["cpu_ms"] = costs.cpuMs;
  state.counters["gl_draws"] = renderer.lastDrawCalls();
  state.counters["still_shadow_draws"] = renderer.stillShadowDraws();
  RenderSystem::Of(world).SetDevice(nullptr);
  return costs;
}

void BM_DrawFrame(benchmark::State& state) {
  GlWindow* window = BenchWindow(state);
  if (!window) return;
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  state.SetLabel(QualitySettings::current().name);
  {
    MatchScene scene;
    DrawFrames(state, *window, scene.world, [&] { scene.world.Step(1.0f / 60.0f); });
  }
  QualitySettings::Reset();
}
// Argument: the quality level (shadow map size and filtering).
BENCHMARK(BM_DrawFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The game's own match at the default quality with N enemy cars (0: the empty
// arena with the player alone), drawn from the match camera, with the far cars'
// simpler levels of detail (second argument 1) or without them (0). The match
// settles undrawn; the quality stepper is switched off, as the fixed frame time
// would read as a fast machine and climb to the highest level.
void BM_DrawMatch(benchmark::State& state) {
  GlWindow* window = BenchWindow(state);
  if (!window) return;
  QualitySettings::Reset();
  const bool levels = state.range(1) != 0;
  state.SetLabel(std::string(QualitySettings::current().name) + (levels ? ", levels of detail" : ", full detail"));
  bench::BenchMatch match(static_cast<int>(state.range(0)), 4.0f);
  for (game::QualityManager* stepper : match.world->FindObjectsOfType<game::QualityManager>(true))
    stepper->SetEnabled(false);
  RenderSystem& render = RenderSystem::Of(*match.world);
  render.SetLevelsOfDetail(levels);
  render.SetNeverDrawn(false);  // the match was built as a headless run
  FrameCosts costs = DrawFrames(state, *window, *match.world, [&] { RunFrame(*match.world, bench::kFrame); });
  const std::vector<LodGroup*> groups = match.world->FindObjectsOfType<LodGroup>(true);
  state.counters["simpler"] = static_cast<double>(
      std::count_if(groups.begin(), groups.end(), [](const LodGroup* g) { return g->simpler(); }));
  state.counters["coarse"] = static_cast<double>(std::count_if(
      groups.begin(), groups.end(), [](const LodGroup* g) { return g->level() == LodGroup::Level::Coarse; }));
  // The empty arena runs first; every count after it is set beside it, same run and
  // same setting.
  static double emptyWallMs[2] = {0.0, 0.0};
  if (state.range(0) == 0) emptyWallMs[levels] = costs.wallMs;
  if (emptyWallMs[levels] > 0.0) state.counters["vs_empty"] = costs.wallMs / emptyWallMs[levels];
}
// A fixed number of frames, so that every run draws the same four seconds of play.
BENCHMARK(BM_DrawMatch)
    ->ArgsProduct({{0, 8, 32, 128}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();

}  // namespace
}  // namespace vantor
