/*
 * Sets up the damage-number manager with four label prefabs and the look of each. NumberTemplate
 * makes the object that is spawned, a small canvas with one text label, while Look fills in the
 * settings for its prefix, colour, life, rise and scale. The two are kept apart in the manager, so
 * each kind needs both set.
 */
#include "game/scene/FloatingNumberTemplates.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingNumber.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/enemy/DamageNumbersManager.h"

namespace vantor::game {
namespace {

// A world-space canvas of 9 x 3 units with one bold, shadowed label.
Prefab NumberTemplate(const std::string& name, float fontSize) {
  return Prefab{name, [name, fontSize](World& world) {
                  Canvas* canvas = ui::CreateCanvas(world, name, RenderMode::WorldSpace, 5);
                  // At 60 pixels per unit the 9 x 3 canvas is 540 x 180 pixels, and a font size of
                  // 1.8 comes to 108 pixels.
                  canvas->worldPixelsPerUnit = 60.0f;
                  canvas->rectTransform()->SetSizeDelta({9.0f, 3.0f});
                  auto* number = canvas->gameObject().AddComponent<FloatingNumber>();
                  Text* label = ui::Create<Text>(world, "Label", &canvas->transform());
                  label->rectTransform()->Stretch();
                  label->alignment = TextAnchor::MiddleCenter;
                  // Keeps a long number on one line instead of breaking it within the canvas.
                  label->wrap = false;
                  label->fontSize = fontSize;
                  label->shadowColor = Color(0, 0, 0, 0.7f);
                  label->shadowOffset = {0.1f, -0.1f};
                  // The number component needs this pointer to reach its text, as the label sits
                  // on a child object.
                  number->label = label;
                  return &canvas->gameObject();
                }};
}

FloatingNumberSettings Look(const char* prefix, const Color& color, float lifetime, float rise, float scale) {
  FloatingNumberSettings s;
  s.prefix = prefix;
  s.color = color;
  s.lifetime = lifetime;
  s.rise = rise;
  s.scale = scale;
  return s;
}

}  // namespace

DamageNumbersManager* BuildDamageNumbers(GameObject& managers) {
  auto* numbers = managers.AddComponent<DamageNumbersManager>();
  numbers->_DamageNumber = NumberTemplate("DamageNumber", 1.8f);
  numbers->_HealNumber = NumberTemplate("HealNumber", 2.0f);
  numbers->_CashNumber = NumberTemplate("CashNumber", 2.3f);
  numbers->_GemNumber = NumberTemplate("GemNumber", 2.3f);
  // Damage gets the shortest life and smallest scale, while cash and gems stay longest (1.4
  // against 0.8) and are largest. Only damage carries a minus sign.
  numbers->_DamageNumberSettings = Look("-", Color(1.0f, 0.35f, 0.2f, 1), 0.8f, 2.0f, 1.0f);
  numbers->_HealNumberSettings = Look("+", Color(0.35f, 1.0f, 0.45f, 1), 1.1f, 2.5f, 1.1f);
  numbers->_CashNumberSettings = Look("+", Color(1.0f, 0.82f, 0.2f, 1), 1.4f, 3.0f, 1.2f);
  numbers->_GemNumberSettings = Look("+", Color(0.55f, 0.88f, 1.0f, 1), 1.4f, 3.0f, 1.2f);
  return numbers;
}

}  // namespace vantor::game
