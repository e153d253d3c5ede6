#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vantor {

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (!root->screenSpace()) return 1.0f;
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(Vec2(Screen::width, Screen::height)) : 1.0f;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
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

void Canvas::UpdateLayout() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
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
  } else {
    rt->ClearDriven();
  }
  rt->Relayout();
}

void Canvas::OnEnable() { world().GetOrAddSystem<UiSystem>().AddCanvas(this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace vantor
