// CPU cost of one interface frame: laying out and batching a screen of 300
// elements carrying about 2,000 glyphs (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameIcons.h"

namespace vantor {
namespace {

// 100 rows of a panel, a label and an icon: 300 elements; labels of 20 characters.
struct Screen300 {
  World world;
  UiSystem* ui = nullptr;
  std::vector<Text*> labels;

  Screen300() {
    Log::SetQuiet(true);
    Canvas* canvas = ui::CreateCanvas(world, "Canvas");
    for (int i = 0; i < 100; ++i) {
      auto* panel = ui::Create<Image>(world, "Row", &canvas->transform());
      panel->rectTransform()->Place({0, 1}, {20.0f + (i % 4) * 470.0f, -20.0f - (i / 4) * 42.0f}, {460, 40});
      panel->rectTransform()->SetPivot({0, 1});
      panel->sprite = Sprite::Panel(10, 2, {1, 1, 1, 1});
      auto* label = ui::Create<Text>(world, "Label", &panel->transform());
      label->rectTransform()->Stretch({44, 2}, {4, 2});
      label->fontSize = 26;
      label->alignment = TextAnchor::MiddleLeft;
      label->text = "Player" + std::to_string(1000 + i) + " 123,456 pts";  // 20 glyphs
      labels.push_back(label);
      auto* icon = ui::Create<Image>(world, "Icon", &panel->transform());
      icon->rectTransform()->Place({0, 0.5f}, {20, 0}, {32, 32});
      icon->sprite = game::IconSprite(static_cast<game::Icon>(i % static_cast<int>(game::Icon::Count)));
    }
    ui = world.GetSystem<UiSystem>();
    ui->BuildMesh();  // glyphs and icons rasterised once, as after the first frame
  }
};

void BM_LayoutAndBatch(benchmark::State& state) {
  Screen300 screen;
  size_t glyphs = 0;
  for (auto _ : state) {
    const UiMesh& mesh = screen.ui->BuildMesh();
    glyphs = mesh.quadCount() - 200;  // less the panels and icons
    benchmark::DoNotOptimize(mesh.vertices().data());
  }
  state.counters["elements"] = 300;
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_LayoutAndBatch)->Unit(benchmark::kMicrosecond);

// The same with every label's text changing each frame (counters, clocks).
void BM_LayoutAndBatchChangingText(benchmark::State& state) {
  Screen300 screen;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < screen.labels.size(); ++i)
      screen.labels[i]->text = "Player" + std::to_string(1000 + i) + " " + std::to_string(100000 + frame % 800000) + " pts";
    benchmark::DoNotOptimize(screen.ui->BuildMesh().vertices().data());
  }
}
BENCHMARK(BM_LayoutAndBatchChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
