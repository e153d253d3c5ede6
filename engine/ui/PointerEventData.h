#pragma once
// What a pointer handler learns about one pointer: where it is, where it went
// down, which objects took the press and the drag, and the canvas camera.
#include "engine/core/MathUtil.h"

namespace vantor {

class Camera;  // engine/render
class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vec2 position{0.0f};       // screen pixels, origin bottom-left
  Vec2 delta{0.0f};          // movement since the last event of this pointer
  Vec2 pressPosition{0.0f};
  GameObject* pointerPress = nullptr;   // took the pointer down
  GameObject* pointerDrag = nullptr;    // takes the drag events
  GameObject* pointerCurrent = nullptr; // topmost hit element now
  // The camera of the canvas under the pointer; none for overlay canvases.
  Camera* pressEventCamera = nullptr;
  Camera* enterEventCamera = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;

  void Use() { used = true; }
};

}  // namespace vantor
