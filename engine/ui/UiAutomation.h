#pragma once
// What automation scripts do with the interface: tap and drag elements with a
// synthetic pointer, type into fields, read labels and interactable flags.
// Errors come back as text naming what was wrong; empty means success.
#include <memory>
#include <string>

#include "engine/core/MathUtil.h"

namespace vantor {

class GameObject;

// A pointer pressed at a point, moved by a distance over some seconds (real
// time), then released. Poll once before each frame; true once the release
// has been through a frame.
class PointerGesture {
 public:
  PointerGesture(int pointerId, Vec2 from, Vec2 delta, float seconds);
  bool Poll();

 private:
  int id_;
  Vec2 from_, delta_;
  float seconds_;
  float start_ = 0.0f;
  int stage_ = 0;  // 0 not pressed, 1 pressed, 2 released
};

class UiAutomation {
 public:
  static constexpr int kPointerId = 900;

  // The element's centre in screen pixels.
  static std::string ScreenCenter(const GameObject* object, Vec2& out);
  // Interface units of the element's canvas to screen pixels.
  static std::string CanvasScale(const GameObject* object, float& out);
  static std::string Tap(const GameObject* object, std::unique_ptr<PointerGesture>& out);
  static std::string Drag(const GameObject* object, Vec2 deltaUnits, float seconds, std::unique_ptr<PointerGesture>& out);
  // Presses the button as the keyboard or the pad would, whatever lies over it.
  static std::string Press(GameObject* object);
  // Focuses the input field, types the text in place of what it held and submits it.
  static std::string Type(GameObject* object, const std::string& text);
  // The label of the object: its Text, its InputField's text, or the first Text below it.
  static std::string ReadText(const GameObject* object, std::string& out);
  static std::string ReadInteractable(const GameObject* object, bool& out);
};

}  // namespace vantor
