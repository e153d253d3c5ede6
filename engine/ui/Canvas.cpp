#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vantor {

namespace {

bool HasCanvasBelow(const Transform& t) {
  for (const Transform* child : t.children())
    if (child->gameObject().GetComponent<Canvas>() || HasCanvasBelow(*child)) return true;
  return false;
}

}  // namespace

uint64_t Canvas::changes_ = 1;

// Only the canvases below this one can stop or start being roots.
void Canvas::NoteChange() const {
  if (HasCanvasBelow(transform())) ++changes_;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(Vec2(Screen::width, Screen::height)) : 1.0f;
}

bool Canvas::isRootCanvas() const {
  // Asked for every canvas several times a frame: walking the parents is cheap,
  // looking for a canvas on each of them is not.
  size_t depth = 0;
  bool samePath = rootCheckChanges_ == changes_;
  for (const Transform* t = transform().parent(); t && samePath; t = t->parent(), ++depth)
    samePath = depth < rootCheckPath_.size() && rootCheckPath_[depth] == t;
  if (samePath && depth == rootCheckPath_.size()) return root_;
  rootCheckChanges_ = changes_;
  rootCheckPath_.clear();
  root_ = true;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    rootCheckPath_.push_back(t);
    if (t->gameObject().GetComponent<Canvas>()) root_ = false;
  }
  return root_;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

bool Canvas::screenSpace() const {
  return renderMode == RenderMode::ScreenSpaceOverlay ||
         (renderMode == RenderMode::ScreenSpaceCamera && worldCamera == nullptr);
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera;
  return root->worldCamera ? root->worldCamera : Camera::main();
}

void Canvas::UpdateLayout() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  // A world-space canvas sizes itself: once laid out, only its own setters change it, and
  // they lay it out at once (a bar over every car, asked twice a frame).
  if (renderMode == RenderMode::WorldSpace && laidOut_ && !rt->driven()) return;
  const Rect before = rt->rect();
  const bool wasDriven = rt->driven();
  if (screenSpace()) {
    float scale = scaleFactor();
    Vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    rt->SetDrivenSize(screen / scale);
    if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
    Transform& t = transform();
    Vec3 position(screen * 0.5f, 0.0f);
    if (t.position() != position) t.SetPosition(position);
    if (t.localScale() != Vec3(scale, scale, 1.0f)) t.SetLocalScale(Vec3(scale, scale, 1.0f));
    if (t.rotation() != Quat(1, 0, 0, 0)) t.SetRotation(Quat(1, 0, 0, 0));
  } else if (renderMode == RenderMode::ScreenSpaceCamera) {
    // In front of the camera at the plane distance, sized to fill its view exactly.
    float scale = scaleFactor();
    const Camera& cam = *worldCamera;
    Vec2 screen(static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1)));
    rt->SetDrivenSize(screen / scale);
    if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
    float viewHeight = cam.orthographic ? 2.0f * cam.orthographicSize
                                        : 2.0f * planeDistance * std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
    float worldPerUnit = viewHeight / screen.y * scale;
    const Transform& ct = cam.transform();
    Transform& t = transform();
    t.SetPositionAndRotation(ct.position() + ct.forward() * planeDistance, ct.rotation());
    t.SetLocalScale(Vec3(worldPerUnit, worldPerUnit, worldPerUnit));
  } else {
    rt->ClearDriven();
  }
  // The rectangles below change only with the root's size; their own changes lay
  // them out at once.
  if (!laidOut_ || rt->rect() != before || rt->driven() != wasDriven) rt->Relayout();
  laidOut_ = true;
}

void Canvas::OnEnable() {
  NoteChange();
  world().GetOrAddSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  NoteChange();
  if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() { NoteChange(); }

}  // namespace vantor
