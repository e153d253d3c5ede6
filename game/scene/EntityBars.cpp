/*
 * Lays out the bars that float over a car on a world-space canvas, and wraps them as the enemies'
 * prefab. BuildEntityBars stacks an optional nick and three strips from the top down and returns
 * pointers to the parts. The prefab passes those pointers to an EnemyCarEntityCanvas, which can
 * then drive the bars.
 */
#include "game/scene/EntityBars.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/enemy/BarDistanceFade.h"
#include "game/enemy/EnemyCarEntityCanvas.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {

// Canvas units are world units here; text is rasterised at this many pixels per unit.
constexpr float kPixelsPerUnit = 120.0f;
constexpr float kWidth = 4.4f;
// The match camera looks down at about this pitch, so the bars face it squarely.
constexpr float kCameraPitch = 38.7f;

// Makes a dark track and, after it, the coloured fill, so the fill is drawn on top. The fill is
// 0.1 smaller in both directions, which leaves some track visible. Only the fill is returned, as
// the track doesn't change.
Image* Strip(World& world, Transform& parent, const char* name, float y, float height, const Color& color) {
  using namespace game::ui;
  AddImage(world, parent, std::string(name) + "Track", kTop, {0, y}, {kWidth, height}, Sprite{},
           Color(0.02f, 0.03f, 0.06f, 0.75f));
  Image* fill = AddImage(world, parent, name, kTop, {0, y}, {kWidth - 0.1f, height - 0.1f}, Sprite{}, color);
  fill->fillMethod = FillMethod::Horizontal;
  fill->raycastTarget = false;
  return fill;
}

}  // namespace

EntityBars BuildEntityBars(World& world, const std::string& name, bool withNick) {
  EntityBars bars;
  bars.canvas = vantor::ui::CreateCanvas(world, name, RenderMode::WorldSpace);
  bars.canvas->worldPixelsPerUnit = kPixelsPerUnit;
  // Without a nick this is zero, so the strips move up and the canvas shrinks by the same amount.
  const float nickHeight = withNick ? 0.7f : 0.0f;
  bars.canvas->rectTransform()->SetSizeDelta({kWidth, 1.0f + nickHeight});
  bars.canvas->transform().SetRotation(math::Euler(kCameraPitch, 0, 0));
  Transform& root = bars.canvas->transform();
  if (withNick) {
    // The font size is in world units as well: 0.6 at 120 pixels per unit is rasterised at 72
    // pixels.
    bars.nick = game::ui::AddText(world, root, "Nick", ui::kTop, {0, 0}, {kWidth, nickHeight}, "", 0.6f, ui::palette::kText);
    bars.nick->shadowOffset = {0.04f, -0.04f};  // in world units here
  }
  // Each strip starts 0.02 below the end of the one above. With a nick, health covers 0.70 to 1.12
  // from the top, armour 1.14 to 1.46 and skill 1.48 to 1.70, exactly the canvas height; changing
  // one height means moving the strips below it.
  bars.health = Strip(world, root, "HealthBar", -nickHeight, 0.42f, Color(0.3f, 0.9f, 0.35f, 1.0f));
  bars.armor = Strip(world, root, "ArmorBar", -nickHeight - 0.44f, 0.32f, Color(0.35f, 0.7f, 1.0f, 1.0f));
  bars.skill = Strip(world, root, "SkillBar", -nickHeight - 0.78f, 0.22f, Color(1, 1, 1, 1));
  // Starts empty, as a new car has no power-up running.
  bars.skill->fillAmount = 0.0f;
  return bars;
}

Prefab EnemyCarEntityCanvasPrefab() {
  return Prefab{"EnemyCarEntityCanvas", [](World& world) {
                  EntityBars bars = BuildEntityBars(world, "EnemyCarEntityCanvas", true);
                  auto* canvas = bars.canvas->gameObject().AddComponent<EnemyCarEntityCanvas>();
                  canvas->rectTransform = bars.canvas->rectTransform();
                  canvas->HealthBar = bars.health;
                  canvas->ArmorBar = bars.armor;
                  canvas->SkillBar = bars.skill;
                  canvas->nickText = bars.nick;
                  bars.canvas->gameObject().AddComponent<BarDistanceFade>();
                  return &bars.canvas->gameObject();
                }};
}

}  // namespace vantor::game
