/*
 * Turns a finger position into a stick vector and moves the handle to match. Touches, keys and
 * controller axes all end in Drag, which measures the point from the background's centre in radii,
 * drops the unused axis, applies the dead zone and the limit of length 1, and then places the
 * handle. Keyboard and controller input is fed in as an imaginary finger. Start must run first, as
 * Drag does nothing without the canvas it looks up.
 */
#include "game/controls/ZekJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/KeyBindings.h"

namespace vantor::game {
namespace {

// Distance of the imaginary finger from the centre at full axis: an axis value of 1 puts it 128
// pixels away.
constexpr float kKeyboardFingerPixels = 128.0f;
constexpr KeyBindings::Action kStickActions[] = {KeyBindings::DriveUp, KeyBindings::DriveDown, KeyBindings::DriveLeft,
                                                KeyBindings::DriveRight};

// Degrees between two 2D vectors, 0..180.
float AngleBetween(Vec2 a, Vec2 b) {
  float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would return NaN.
  return std::acos(math::Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * math::kRad2Deg;
}

}  // namespace

// Snapping is applied on reading only; input itself keeps the analogue value that the handle and
// the angle test use.
float ZekJoystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
float ZekJoystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
void ZekJoystick::SetHandleRange(float value) { handleRange = std::abs(value); }
void ZekJoystick::SetDeadZone(float value) { deadZone = std::abs(value); }

void ZekJoystick::Start() {
  // Passing the fields through their setters turns a negative value written straight into them
  // positive.
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect = GetComponent<RectTransform>();
  canvas = GetComponentInParent<Canvas>();
  // With the pivot in the middle, the background's position is its centre, which Drag relies on.
  if (background) background->SetPivot(Vec2(0.5f));
  if (handle) {
    handle->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    handle->SetPivot(Vec2(0.5f));
    handle->SetAnchoredPosition(Vec2(0.0f));
  }
}

void ZekJoystick::Update() {
  if (!isControl || !keyboardEnable) return;
  // A finger resting on the stick sends no keyboard input, so without the pointerDown test the
  // handle would jump back to the centre under it.
  if (!ReadKeyboard() && !pointerDown) ResetHandlePosition();
}

// A drive key held, or a controller's stick off centre (it feeds the same axes).
bool ZekJoystick::ReadKeyboard() {
  bool held = false;
  for (KeyBindings::Action action : kStickActions) held = held || KeyBindings::Held(action);
  const Vec2 axes(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
  // Held keys count even when the axes read zero, as they may when opposite keys cancel out.
  if (!held && axes == Vec2(0.0f)) return false;
  if (!background) return true;
  const Vec3 centre = background->transform().position();
  OnDragKeyboard(Vec2(centre.x, centre.y) + kKeyboardFingerPixels * axes);
  return true;
}

void ZekJoystick::OnPointerDown(PointerEventData& eventData) {
  pointerDown = true;
  OnDrag(eventData);
}

void ZekJoystick::OnDrag(PointerEventData& eventData) { Drag(eventData.position); }
void ZekJoystick::OnDragKeyboard(Vec2 screenPoint) { Drag(screenPoint); }

void ZekJoystick::Drag(Vec2 point) {
  if (!canvas || !background) return;
  cam = canvas->renderMode == RenderMode::ScreenSpaceCamera ? canvas->worldCamera : nullptr;
  const Vec3 world = background->transform().position();
  const Vec2 centre = cam ? Vec2(cam->WorldToScreenPoint(world)) : Vec2(world);
  const Vec2 radius = background->size() * 0.5f;
  // The radius is in canvas units and the point in pixels, hence the scale: 50 pixels from the
  // centre with a radius of 100 and a scale of 0.5 gives 50 / (100 * 0.5) = 1.
  input = (point - centre) / (radius * canvas->scaleFactor());
  FormatInput();
  // The length passed on is not yet limited, so an override can tell how far beyond the edge the
  // finger is.
  HandleInput(glm::length(input), math::Normalize(input), radius, cam);
  if (handle) handle->SetAnchoredPosition(handleRange * radius * input);
}

void ZekJoystick::FormatInput() {
  if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
  else if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
}

void ZekJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/, Camera* /*camera*/) {
  // Input is not rescaled past the dead zone: with a dead zone of 0.2, a length of 0.2 reads as
  // zero and 0.21 stays 0.21.
  if (magnitude > deadZone) {
    if (magnitude > 1.0f) input = normalised;
  } else {
    input = Vec2(0.0f);
  }
}

void ZekJoystick::OnPointerUp(PointerEventData& /*eventData*/) {
  pointerDown = false;
  ResetHandlePosition();
}

void ZekJoystick::ResetHandlePosition() {
  input = Vec2(0.0f);
  if (handle) handle->SetAnchoredPosition(Vec2(0.0f));
}

float ZekJoystick::SnapFloat(float value, AxisOptions snapAxis) const {
  if (value == 0.0f) return 0.0f;
  const float sign = value > 0.0f ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  // The angle is measured from straight up. An input of (0.3, 0.9) lies about 18 degrees off, so
  // horizontal snaps to 0 and vertical to 1; at 45 degrees both snap to 1.
  const float angle = AngleBetween(input, Vec2(0.0f, 1.0f));
  if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
  if (snapAxis == AxisOptions::Vertical) return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
  return value;
}

Vec2 ZekJoystick::ScreenPointToAnchoredPosition(Vec2 screenPosition) const {
  if (!baseRect || !background) return Vec2(0.0f);
  const Transform& area = baseRect->transform();
  Vec3 onPlane(screenPosition, 0.0f);
  if (cam) {
    // Through the canvas camera onto the plane of the touch area.
    const Ray ray = cam->ScreenPointToRay(Vec3(screenPosition, 0.0f));
    const Vec3 normal = area.forward();
    const float facing = glm::dot(ray.direction, normal);
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::abs(facing) < 1e-6f) return Vec2(0.0f);
    onPlane = ray.origin + ray.direction * (glm::dot(area.position() - ray.origin, normal) / facing);
  }
  const Vec2 local(area.InverseTransformPoint(onPlane));
  const Vec2 size = baseRect->size();
  // Moves the origin from the area's pivot to the background's anchor. In an area of 200 by 200
  // with its pivot at 0.5 and the anchor at 0, the local point (0, 0) becomes (100, 100).
  return local - background->anchorMax() * size + baseRect->pivot() * size;
}

void ZekJoystick::SetBackgroundVisible(bool visible) {
  if (background) background->gameObject().SetActive(visible);
}

void ZekJoystick::ShowBackgroundAt(Vec2 screenPosition) {
  if (!background) return;
  background->SetAnchoredPosition(ScreenPointToAnchoredPosition(screenPosition));
  SetBackgroundVisible(true);
}

// The background follows a finger that pulls beyond the threshold; the reading of
// this event still measures from where the background was.
void ZekJoystick::DragBackgroundAlong(float magnitude, Vec2 normalised, Vec2 radius, float threshold) {
  if (!background || magnitude <= threshold) return;
  // Only the excess is moved: a length of 1.5 with a threshold of 1 shifts the background by half
  // a radius towards the finger.
  background->SetAnchoredPosition(background->anchoredPosition() + normalised * (magnitude - threshold) * radius);
}

}  // namespace vantor::game
