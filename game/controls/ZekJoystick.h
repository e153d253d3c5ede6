#pragma once
// The on-screen stick: a round background with a knob (the handle). Dragging
// inside the stick's own rectangle moves the knob and gives a reading with each
// axis in -1..1; the keyboard (and a controller's stick) can stand in for the
// finger. The variants only differ in where the background shows.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Camera;
class Canvas;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class ZekJoystick : public Component {
 public:
  float handleRange = 1.0f;  // handle travel, in background radii
  float deadZone = 0.0f;     // readings at or below this length are zero
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false, snapY = false;
  bool keyboardEnable = false;
  RectTransform* background = nullptr;
  RectTransform* handle = nullptr;

 protected:
  RectTransform* baseRect = nullptr;  // the touch area: this object's rectangle
  Canvas* canvas = nullptr;
  Camera* cam = nullptr;
  Vec2 input{0.0f};

 public:
  bool isControl = true;
  bool pointerDown = false;

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value);
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value);
  AxisOptions GetAxisOptions() const { return axisOptions; }
  void SetAxisOptions(AxisOptions value) { axisOptions = value; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool value) { snapX = value; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool value) { snapY = value; }

  void Start() override;
  void Update() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) final;
  void OnPointerUp(PointerEventData& eventData) override;
  // The drag computation for a screen point (the keyboard fallback's finger).
  void OnDragKeyboard(Vec2 screenPoint);
  void ResetHandlePosition();

 protected:
  virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera);
  // Where the background's anchored position must be for it to sit under a touch.
  Vec2 ScreenPointToAnchoredPosition(Vec2 screenPosition) const;
  float SnapFloat(float value, AxisOptions snapAxis) const;

  // Shared by the floating and dynamic behaviours.
  void ShowBackgroundAt(Vec2 screenPosition);
  void SetBackgroundVisible(bool visible);
  void DragBackgroundAlong(float magnitude, Vec2 normalised, Vec2 radius, float threshold);

 private:
  void Drag(Vec2 screenPoint);
  void FormatInput();
  bool ReadKeyboard();
};

}  // namespace vantor::game
