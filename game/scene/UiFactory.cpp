/*
 * Builds interface objects in layers: Element and Stretched create a bare rectangle, AddImage and
 * AddText put one graphic on an Element, and the remaining Add functions combine those into
 * buttons, chips, fields and bars. Each Add function returns the component its caller will want to
 * change or listen to later, which for a chip or stat bar is an inner part rather than the outer
 * object. Parts that only decorate have raycastTarget switched off, so that taps land on the
 * control behind them.
 */
#include "game/scene/UiFactory.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeFit.h"
#include "engine/ui/Text.h"

namespace vantor::game::ui {

void ScaleForEveryScreen(CanvasScaler& scaler) {
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  scaler.followOrientation = true;
}

// The margin counts on both sides, so a 1000 by 800 window asks for room of 1096 by 896.
void FitOnScreen(RectTransform& root, Vec2 windowSize) {
  constexpr float kMargin = 48.0f;
  root.gameObject().AddComponent<SafeFit>()->contentSize = windowSize + Vec2(2.0f * kMargin);
}

// The anchor serves as the pivot too, so position is the offset between matching points of parent
// and child: kBottomRight with {-40, 24} leaves 40 units to the right and 24 below.
RectTransform* Element(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                       Vec2 size) {
  GameObject* o = world.CreateObject(name, &parent);
  o->layer = 5;
  auto* rect = o->AddComponent<RectTransform>();
  rect->Place(anchor, position, size);
  return rect;
}

RectTransform* Stretched(World& world, Transform& parent, const std::string& name) {
  GameObject* o = world.CreateObject(name, &parent);
  o->layer = 5;
  auto* rect = o->AddComponent<RectTransform>();
  rect->Stretch();
  return rect;
}

Image* AddImage(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                const Sprite& sprite, const Color& color) {
  auto* image = Element(world, parent, name, anchor, position, size)->gameObject().AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Text* AddText(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
              const std::string& text, float fontSize, const Color& color, TextAnchor alignment) {
  auto* label = Element(world, parent, name, anchor, position, size)->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // Text laid over a button or field must not catch the taps meant for the background under it.
  label->raycastTarget = false;
  label->shadowColor = palette::kShadow;
  return label;
}

Button* AddButton(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  const std::string& label, const Color& color, std::function<void()> onClick, float fontSize) {
  // The corner value follows the height, so buttons of different sizes keep the same look: a
  // height of 84 gives about 23.5.
  Image* background = AddImage(world, parent, name, anchor, position, size,
                               Sprite::Panel(size.y * 0.28f, 4.0f, Color(1, 1, 1, 0.35f))
                                   .WithGradient(Color(1.1f, 1.1f, 1.1f, 1), Color(0.82f, 0.82f, 0.82f, 1)),
                               color);
  auto* button = background->gameObject().AddComponent<Button>();
  // An empty function is not added, because calling one would throw std::bad_function_call.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  AddText(world, background->transform(), "Label", kCenter, Vec2(0.0f), size, label, fontSize);
  return button;
}

Button* AddIconButton(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      float size, Icon icon, const Color& color, std::function<void()> onClick) {
  Image* background = AddImage(world, parent, name, anchor, position, Vec2(size),
                               Sprite::CircleShape(3.0f, Color(1, 1, 1, 0.3f)), palette::kPanelLight);
  auto* button = background->gameObject().AddComponent<Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The icon takes 58 percent of the diameter, so a button of 100 holds an icon of 58.
  AddImage(world, background->transform(), "Icon", kCenter, Vec2(0.0f), Vec2(size * 0.58f), IconSprite(icon), color)
      ->raycastTarget = false;
  return button;
}

Text* AddCurrencyChip(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Icon icon,
                      const Color& iconColor, float roomForButton) {
  // The extra room only lengthens the pill on its right. Icon and amount are placed from the left
  // edge, so they sit the same with or without a button.
  Image* chip = AddImage(world, parent, name, anchor, position, {kCurrencyChipWidth + roomForButton, 76},
                         Sprite::Panel(38, 3, Color(1, 1, 1, 0.12f)), palette::kPanel);
  chip->raycastTarget = false;
  AddImage(world, chip->transform(), "Icon", kLeft, {10, 0}, {58, 58}, IconSprite(icon), iconColor)->raycastTarget =
      false;
  // The number starts at 84, past the icon that ends at 68, and is 330 - 94 = 236 wide. It
  // therefore ends at 320, which leaves 10 units before the button's room.
  Text* amount = AddText(world, chip->transform(), "Amount", kLeft, {84, 0}, {kCurrencyChipWidth - 94, 70}, "0", 36,
                         palette::kText, TextAnchor::MiddleLeft);
  amount->wrap = false;
  return amount;
}

InputField* AddInputField(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                          Vec2 size, int characterLimit) {
  Image* background = AddImage(world, parent, name, anchor, position, size,
                               Sprite::Panel(16, 3, Color(1, 1, 1, 0.25f)), palette::kPanelLight);
  // The text box is 40 narrower and 8 lower than the background, which leaves 20 units at each
  // side and 4 above and below: a 400 by 80 field has 360 by 72 for its text.
  Text* text = AddText(world, background->transform(), "Text", kLeft, {20, 0}, size - Vec2(40, 8), "", 38,
                       palette::kText, TextAnchor::MiddleLeft);
  text->wrap = false;
  auto* field = background->gameObject().AddComponent<InputField>();
  field->textComponent = Ref<Text>(text);
  field->characterLimit = characterLimit;
  return field;
}

Image* AddStatBar(World& world, Transform& parent, const std::string& name, Vec2 position, const std::string& label,
                  const Color& color, float width) {
  // Within the 64 units of height the caption takes the top 30 and the track lies from 4 to 24, so
  // 10 units stay free between them.
  RectTransform* row = Element(world, parent, name, kTopLeft, position, {width, 64});
  AddText(world, row->transform(), "Caption", kTopLeft, {0, 0}, {width, 30}, label, 26, palette::kTextDim,
          TextAnchor::MiddleLeft);
  Image* track = AddImage(world, row->transform(), "Track", kBottomLeft, {0, 4}, {width, 20}, Sprite::Panel(10),
                          Color(1, 1, 1, 0.12f));
  track->raycastTarget = false;
  // The fill is as large as the track and is cut off by its fill amount, so callers set that
  // amount and leave the width alone.
  Image* fill = AddImage(world, track->transform(), "Fill", kLeft, {0, 0}, {width, 20}, Sprite::Panel(10), color);
  fill->fillMethod = FillMethod::Horizontal;
  fill->raycastTarget = false;
  return fill;
}

}  // namespace vantor::game::ui
