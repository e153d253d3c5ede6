#pragma once
// Procedural sprites: shapes computed per pixel when drawn, so they stay crisp
// at any size. Panels, circles and rings are evaluated on the GPU; icons are
// rasterised once per pixel size into the interface atlas.
#include "engine/core/MathUtil.h"

namespace vantor {

// An icon registered with the IconRasterizer; -1 is none (drawn as nothing).
using IconId = int;

struct Sprite {
  enum class Shape { Rect, RoundedRect, Circle, Ring, Icon };
  enum class Direction { Vertical, Horizontal };

  Shape shape = Shape::Rect;
  float cornerRadius = 0.0f;  // interface units (rounded rectangles)
  float borderWidth = 0.0f;   // units; for rings the ring's thickness
  Color borderColor{0, 0, 0, 1};
  // Multiplied with the image colour: `from` at the bottom (or left), `to` at the top (or right).
  Color gradientFrom{1, 1, 1, 1};
  Color gradientTo{1, 1, 1, 1};
  Direction gradientDirection = Direction::Vertical;
  IconId icon = -1;

  static Sprite Panel(float radius, float border = 0.0f, Color borderColor = {0, 0, 0, 1}) {
    Sprite s;
    s.shape = Shape::RoundedRect;
    s.cornerRadius = radius;
    s.borderWidth = border;
    s.borderColor = borderColor;
    return s;
  }
  static Sprite CircleShape(float border = 0.0f, Color borderColor = {0, 0, 0, 1}) {
    Sprite s;
    s.shape = Shape::Circle;
    s.borderWidth = border;
    s.borderColor = borderColor;
    return s;
  }
  static Sprite RingShape(float thickness) {
    Sprite s;
    s.shape = Shape::Ring;
    s.borderWidth = thickness;
    return s;
  }
  static Sprite IconShape(IconId icon) {
    Sprite s;
    s.shape = Shape::Icon;
    s.icon = icon;
    return s;
  }
  Sprite WithGradient(Color from, Color to, Direction direction = Direction::Vertical) const {
    Sprite s = *this;
    s.gradientFrom = from;
    s.gradientTo = to;
    s.gradientDirection = direction;
    return s;
  }
};

}  // namespace vantor
