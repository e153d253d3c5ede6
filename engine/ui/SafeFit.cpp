/*
 * Sizes, places and scales its rectangle so that contentSize fits the room on the screen. Fit runs
 * on enabling, at start and in every LateUpdate, but works only when one of the inputs it
 * remembers has changed. It goes from pixels to the parent's units through the parent's width.
 */
#include "engine/ui/SafeFit.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace vantor {

namespace {
bool Same(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void SafeFit::Fit() {
  RectTransform* rect = rectTransform();
  RectTransform* parent = rect ? rect->parentRect() : nullptr;
  // Without a content size there is nothing to fit, so the rectangle stays as it was.
  if (!parent || contentSize.x <= 0.0f || contentSize.y <= 0.0f) return;
  Vec3 corners[4];
  parent->GetWorldCorners(corners);
  const Rect pixels{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  const Rect parentUnits = parent->rect();
  if (pixels.width <= 0.0f || parentUnits.width <= 0.0f) return;
  if (Screen::width == width_ && Screen::height == height_ && Same(Screen::safeArea, safe_) &&
      Same(pixels, parentPixels_) && contentSize == fittedContent_)
    return;
  width_ = Screen::width, height_ = Screen::height, safe_ = Screen::safeArea, parentPixels_ = pixels;
  fittedContent_ = contentSize;

  const float pixelsPerUnit = pixels.width / parentUnits.width;
  const Vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  const Vec2 centre = screen * 0.5f;
  const Rect& safe = Screen::safeArea;
  // Centred on the screen, the content may reach as far as the nearer safe edge on each
  // side; filling the safe area, it is centred there and may use all of it.
  const Vec2 safeCentre(safe.x + safe.width * 0.5f, safe.y + safe.height * 0.5f);
  const Vec2 room = fillSafeArea ? Vec2(safe.width, safe.height)
                                 : Vec2(2.0f * std::min(centre.x - safe.x, safe.x + safe.width - centre.x),
                                        2.0f * std::min(centre.y - safe.y, safe.y + safe.height - centre.y));
  const Vec2 needed = contentSize * pixelsPerUnit;
  // Never enlarges. On a screen 1000 wide with a safe area from 100 to 1000, the nearer edge is
  // 400 from the centre, so the room is 800; content needing 1000 pixels gets 0.8.
  scale_ = std::clamp(std::min(room.x / needed.x, room.y / needed.y), 0.05f, 1.0f);

  const Vec2 parentCentre(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f);
  // With anchors and pivot at the middle, the size delta is the size and the scaling works about
  // the centre.
  rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect->SetPivot(Vec2(0.5f));
  // Dividing by the scale cancels the local scale set below: 1000 pixels at 2 per unit and scale
  // 0.8 give 625 units, again 1000 pixels once scaled.
  rect->SetSizeDelta((fillSafeArea ? Vec2(safe.width, safe.height) : screen) / (pixelsPerUnit * scale_));
  rect->SetAnchoredPosition(((fillSafeArea ? safeCentre : centre) - parentCentre) / pixelsPerUnit);
  transform().SetLocalScale(Vec3(scale_, scale_, 1.0f));
}

}  // namespace vantor
