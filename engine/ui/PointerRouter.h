#pragma once
// Turns the frame's pointers into interface events. Each pointer is routed on
// its own (a thumb on the stick and another on the boost button): down to the
// topmost hit-testable element under it, up to whatever took the down, click
// when released over that same element, and begin-drag / drag / end-drag once
// it has moved past the drag threshold.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiComponent.h"

namespace vantor {

class Canvas;
class Graphic;
class Modal;

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;  // the canvas's camera; none for screen space
  explicit operator bool() const { return graphic != nullptr; }
};

class PointerRouter {
 public:
  float dragThreshold = 10.0f;  // pixels
  // Called at each pointer down with the element hit (or none), before the down event.
  std::function<void(GameObject*)> onPress;

  // Canvases topmost first. With a shown screen on top (`modal`), its canvas offers
  // nothing but that screen: what lies behind it cannot be hit.
  void Route(const std::vector<Canvas*>& canvases, const std::vector<Pointer>& pointers, const Modal* modal = nullptr);
  static UiHit Raycast(const std::vector<Canvas*>& canvases, Vec2 screen, const Modal* modal = nullptr);
  // The first object from `start` upwards with an enabled component taking the event.
  static GameObject* HandlerFor(GameObject* start, PointerEventKind kind);
  // Calls the event on every enabled component of the object that takes it.
  static void Deliver(GameObject* target, PointerEventKind kind, PointerEventData& data);

  // The element a held pointer went down on (none when it went down on nothing).
  GameObject* PressedBy(int pointerId) const;
  bool IsPointerOverElement(int pointerId) const;
  void Reset() { states_.clear(); }

 private:
  struct State {
    PointerEventData data;
    Ref<GameObject> press, drag;
    bool overElement = false;
  };
  void Release(State& s, const std::vector<Canvas*>& canvases, const Modal* modal);
  std::map<int, State> states_;
};

}  // namespace vantor
