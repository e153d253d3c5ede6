#pragma once
// Small builders for the interface so every panel uses one palette and one way
// of placing elements (anchor and pivot at one point, position, size).
#include <functional>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "game/content/GameIcons.h"

namespace vantor {
class Button;
class CanvasScaler;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace vantor

namespace vantor::game::ui {

namespace palette {
inline const Color kPanel{0.07f, 0.09f, 0.15f, 0.88f};
inline const Color kPanelLight{0.13f, 0.16f, 0.25f, 0.95f};
// The window of a pop-up or menu: opaque, so nothing behind it reads through.
inline const Color kWindow{0.07f, 0.09f, 0.15f, 1.0f};
inline const Color kAccent{0.16f, 0.84f, 1.0f, 1.0f};
inline const Color kPlay{1.0f, 0.55f, 0.1f, 1.0f};
inline const Color kDanger{0.93f, 0.24f, 0.27f, 1.0f};
inline const Color kCoin{1.0f, 0.8f, 0.22f, 1.0f};
inline const Color kGem{0.55f, 0.85f, 1.0f, 1.0f};
inline const Color kText{0.96f, 0.97f, 1.0f, 1.0f};
inline const Color kTextDim{0.68f, 0.73f, 0.84f, 1.0f};
inline const Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace palette

// Anchor points of the parent rectangle (also used as the pivot).
inline const Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// Every screen canvas: the landscape layout keeps its 1920x1080 units on any wider or
// squarer screen (more room, never less), an upright screen gets 1080x1920 or taller.
void ScaleForEveryScreen(CanvasScaler& scaler);
// A screen's root covering the screen, scaled down when its window (with a margin
// round it) would not fit in the safe area.
void FitOnScreen(RectTransform& root, Vec2 windowSize);
RectTransform* Element(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
RectTransform* Stretched(World& world, Transform& parent, const std::string& name);
Image* AddImage(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                const Sprite& sprite, const Color& color);
Text* AddText(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
              const std::string& text, float fontSize, const Color& color = palette::kText,
              TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a centred label; the label object is named "Label".
Button* AddButton(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  const std::string& label, const Color& color, std::function<void()> onClick, float fontSize = 44.0f);
// A round button showing an icon.
Button* AddIconButton(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      float size, Icon icon, const Color& color, std::function<void()> onClick);
// A wallet chip: a dark pill with an icon and a number label (returned), wide
// enough for the top balance, 999,999,999, on one line; roomForButton widens it
// for a button at its right end.
inline constexpr float kCurrencyChipWidth = 330.0f;
inline constexpr float kCurrencyChipButtonRoom = 70.0f;
Text* AddCurrencyChip(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Icon icon,
                      const Color& iconColor, float roomForButton = 0.0f);
InputField* AddInputField(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                          Vec2 size, int characterLimit);
// A labelled bar: the returned image's fill amount shows the value.
Image* AddStatBar(World& world, Transform& parent, const std::string& name, Vec2 position, const std::string& label,
                  const Color& color, float width = 440.0f);

}  // namespace vantor::game::ui
