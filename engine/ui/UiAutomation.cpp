/*
 * Finds interface elements and acts on them for scripts, either through a synthetic pointer or
 * directly on the component. Tap and Drag only build a PointerGesture aimed at the element's
 * centre; no input is queued until the caller polls it. Type, Press and the read methods need no
 * gesture. Out parameters are written only on success, so after an error they keep their old
 * value.
 */
#include "engine/ui/UiAutomation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace vantor {

// A negative duration becomes zero. With zero, Poll goes straight from the press to the release
// and never divides by seconds_.
PointerGesture::PointerGesture(int pointerId, Vec2 from, Vec2 delta, float seconds)
    : id_(pointerId), from_(from), delta_(delta), seconds_(std::max(seconds, 0.0f)) {}

// Each call does one stage, so press and release fall in separate polls. A tap queues the press on
// the first call, the final move and release on the second, and returns true on the third.
bool PointerGesture::Poll() {
  switch (stage_) {
    case 0:
      Input::QueuePointerDown(id_, from_);
      // Timed from the press rather than from construction, so a delay before the first poll does
      // not shorten the gesture.
      start_ = Time::unscaledTime;
      stage_ = 1;
      return false;
    case 1: {
      float t = Time::unscaledTime - start_;
      // The small margin lets a time that rounding left just short of the duration count as
      // finished.
      if (t < seconds_ - 1e-6f) {
        Input::QueuePointerMove(id_, from_ + delta_ * (t / seconds_));
        return false;
      }
      // Frame times seldom land exactly on the duration, so the pointer is moved to the exact end
      // point before it is released there.
      Input::QueuePointerMove(id_, from_ + delta_);
      Input::QueuePointerUp(id_, from_ + delta_);
      stage_ = 2;
      return false;
    }
    default: return true;
  }
}

namespace {

// Accepts a null object, which lets CanvasScale pass one on without a check of its own.
std::string Missing(const GameObject* object, const char* what) {
  return object ? object->path() + " " + what : std::string("no such object");
}

}  // namespace

std::string UiAutomation::ScreenCenter(const GameObject* object, Vec2& out) {
  if (!object) return "no such object";
  if (!object->activeInHierarchy()) return object->path() + " is not active";
  const RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt) return Missing(object, "is not an interface element");
  const Canvas* canvas = object->GetComponentInParent<Canvas>();
  if (!canvas) return Missing(object, "is not on a canvas");
  const Camera* camera = canvas->eventCamera();
  // Only a screen-space root canvas may go without a camera; the null camera is then passed on to
  // the conversion below.
  if (!canvas->rootCanvas()->screenSpace() && !camera) return Missing(object, "is on a canvas no camera shows");
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  // Corners 0 and 2 are taken as opposite, so their midpoint is the centre wherever the pivot
  // lies.
  out = RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
  return {};
}

std::string UiAutomation::CanvasScale(const GameObject* object, float& out) {
  const Canvas* canvas = object ? object->GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return Missing(object, "is not on a canvas");
  out = canvas->scaleFactor();
  return {};
}

std::string UiAutomation::Tap(const GameObject* object, std::unique_ptr<PointerGesture>& out) {
  Vec2 centre;
  if (std::string error = ScreenCenter(object, centre); !error.empty()) return error;
  out = std::make_unique<PointerGesture>(kPointerId, centre, Vec2(0.0f), 0.0f);
  return {};
}

std::string UiAutomation::Drag(const GameObject* object, Vec2 deltaUnits, float seconds,
                               std::unique_ptr<PointerGesture>& out) {
  Vec2 centre;
  float scale = 1.0f;
  if (std::string error = ScreenCenter(object, centre); !error.empty()) return error;
  if (std::string error = CanvasScale(object, scale); !error.empty()) return error;
  if (seconds < 0.0f) return "a drag needs a duration of zero seconds or more";
  // The gesture works in screen pixels: a drag of 100 units on a canvas with scale 1.5 moves the
  // pointer 150 pixels.
  out = std::make_unique<PointerGesture>(kPointerId, centre, deltaUnits * scale, seconds);
  return {};
}

std::string UiAutomation::Type(GameObject* object, const std::string& text) {
  if (!object) return "no such object";
  auto* field = object->GetComponent<InputField>();
  if (!field) return Missing(object, "has no input field");
  if (!field->isActiveAndEnabled()) return object->path() + " is not active";
  if (!field->interactable) return object->path() + " is not interactable";
  // Queued edits name no target, so the field must have focus before they are queued. The text
  // goes in ahead of the submit key because the queue is read oldest first.
  field->ActivateInputField();
  TextInput::QueueText(text);
  TextInput::QueueKey(EditKey::Submit);
  return {};
}

std::string UiAutomation::ReadText(const GameObject* object, std::string& out) {
  if (!object) return "no such object";
  // The order matters: an object with an input field reports what the field holds, even if it also
  // has a Text on itself or below.
  if (const auto* field = object->GetComponent<InputField>()) {
    out = field->text();
    return {};
  }
  if (const auto* label = object->GetComponent<Text>()) {
    out = label->text;
    return {};
  }
  if (const auto* label = object->GetComponentInChildren<Text>(true)) {
    out = label->text;
    return {};
  }
  return Missing(object, "has no text");
}

std::string UiAutomation::Press(GameObject* object) {
  if (!object) return "no such object";
  if (!object->activeInHierarchy()) return object->path() + " is not active";
  auto* button = object->GetComponent<Button>();
  if (!button) return Missing(object, "is not a button");
  if (!button->interactable) return Missing(object, "is not interactable");
  // No screen position is worked out, so unlike Tap this needs neither a canvas nor a camera.
  button->Press();
  return {};
}

std::string UiAutomation::ReadInteractable(const GameObject* object, bool& out) {
  if (!object) return "no such object";
  const auto* control = object->GetComponent<Selectable>();
  if (!control) return Missing(object, "has no button or input field");
  // Reports the control's own flag; an inactive object is not refused here.
  out = control->interactable;
  return {};
}

}  // namespace vantor
