/*
 * Works out where an interface element sits and which part of the screen it may show in. Root
 * gives the space of a canvas, Child derives one level from the level above, and SpaceOf chains
 * the two for a single element. The clip is in screen pixels, so masks narrow it just on
 * screen-space canvases; elsewhere it passes down unchanged.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

namespace vantor {
namespace {

// Equals translation * rotation * scale: scaling the rotation's columns applies the scale first,
// and the position fills the last column.
Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::mat4_cast(t.localRotation());
  const Vec3& s = t.localScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(t.localPosition(), 1.0f);
  return m;
}

// Narrows the clip to a masking element's rectangle on screen.
Vec4 ApplyMask(const Vec4& clip, const Transform& t, const Mat4& world) {
  const GameObject& object = t.gameObject();
  // Few elements mask: most are passed over without a cast.
  const auto& components = object.components();
  if (std::none_of(components.begin(), components.end(), [](const auto& c) { return KindOf(*c).rectMask; }))
    return clip;
  const RectMask* mask = object.GetComponent<RectMask>();
  if (!mask || !mask->enabled()) return clip;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return clip;
  Rect r = rt->rect();
  // Starts inverted so the first corner sets both bounds. A rotated mask clips to the upright box
  // around its four corners.
  Vec2 lo(1e9f), hi(-1e9f);
  for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y), Vec2(r.x + r.width, r.y + r.height)}) {
    Vec2 p(world * Vec4(c, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Intersects the two: a clip of 0 to 100 and a mask of 50 to 200 leave 50 to 100. Without
  // overlap the minimum exceeds the maximum, and InClip then rejects every point.
  return Vec4(std::max(clip.x, lo.x), std::max(clip.y, lo.y), std::min(clip.z, hi.x), std::min(clip.w, hi.y));
}

}  // namespace

UiNodeSpace UiTree::Child(const UiNodeSpace& parent, const Transform& child, bool screenSpace) {
  UiNodeSpace s;
  s.world = parent.world * LocalMatrix(child);
  // The element's own mask is already applied here, so it clips the element as well as its
  // children.
  s.clip = screenSpace ? ApplyMask(parent.clip, child, s.world) : parent.clip;
  return s;
}

UiNodeSpace UiTree::Root(const Canvas& canvas) {
  UiNodeSpace s;
  const Transform& t = canvas.transform();
  s.world = t.localToWorldMatrix();
  if (canvas.screenSpace()) s.clip = ApplyMask(s.clip, t, s.world);
  return s;
}

UiNodeSpace UiTree::SpaceOf(const Canvas& root, const Transform& element) {
  std::vector<const Transform*> path;
  // Collected upwards without the root, whose matrix and mask Root supplies, then applied from the
  // top down.
  for (const Transform* t = &element; t && t != &root.transform(); t = t->parent()) path.push_back(t);
  UiNodeSpace s = Root(root);
  for (auto it = path.rbegin(); it != path.rend(); ++it) s = Child(s, **it, root.screenSpace());
  return s;
}

Canvas* UiTree::RootCanvasOf(const Transform& element) {
  Canvas* canvas = element.gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->rootCanvas() : nullptr;
}

bool UiTree::IsShownModal(const Transform& element) {
  // The kind is tested first because the reference cast throws on a component of another type.
  for (const auto& c : element.gameObject().components())
    if (KindOf(*c).modal && dynamic_cast<const Modal&>(*c).IsShown()) return true;
  return false;
}

}  // namespace vantor
