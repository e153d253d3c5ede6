#include "engine/ui/UiBatcher.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKinds.h"

namespace vantor {
namespace {

// A world-space canvas wholly outside the view, with room to spare for content
// spilling over its rectangle: with a bar over every car most are off screen.
bool OutsideView(const Canvas& canvas, const UiNodeSpace& space, const Mat4& worldToClip) {
  const RectTransform* rt = canvas.rectTransform();
  if (!rt) return false;
  const Rect r = rt->rect();
  const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const Vec2 reach = Vec2(std::fabs(r.width), std::fabs(r.height)) * 1.5f;
  const Mat4 toClip = worldToClip * space.world;
  int beyond[6] = {};
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const Vec4 p = toClip * Vec4(centre.x + sx * reach.x, centre.y + sy * reach.y, 0.0f, 1.0f);
      beyond[0] += p.x < -p.w;
      beyond[1] += p.x > p.w;
      beyond[2] += p.y < -p.w;
      beyond[3] += p.y > p.w;
      beyond[4] += p.z < -p.w;
      beyond[5] += p.z > p.w;
    }
  for (int n : beyond)
    if (n == 4) return true;
  return false;
}

}  // namespace

void UiBatcher::Build(const std::vector<Canvas*>& canvases, UiMesh& mesh) {
  float w = static_cast<float>(std::max(Screen::width, 1)), h = static_cast<float>(std::max(Screen::height, 1));
  // Most world-space canvases (a bar over every car) share the main camera: its matrix once a frame.
  const Camera* lastCamera = nullptr;
  Mat4 lastCameraToClip{1.0f};
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    screenSpace_ = canvas->screenSpace();
    if (screenSpace_) {
      worldToClip_ = glm::ortho(0.0f, w, 0.0f, h, -100000.0f, 100000.0f);
      pixelsPerUnit_ = canvas->scaleFactor();
    } else {
      const Camera* camera = canvas->eventCamera();
      if (!camera) continue;  // a world-space canvas with no camera to be seen through
      if (camera != lastCamera) {
        lastCamera = camera;
        lastCameraToClip = camera->projectionMatrix() * camera->viewMatrix();
      }
      worldToClip_ = lastCameraToClip;
      pixelsPerUnit_ = canvas->renderMode == RenderMode::WorldSpace ? canvas->worldPixelsPerUnit : canvas->scaleFactor();
    }
    const UiNodeSpace root = UiTree::Root(*canvas);
    if (canvas->renderMode == RenderMode::WorldSpace && OutsideView(*canvas, root, worldToClip_)) continue;
    DrawLayer({&canvas->transform(), root}, mesh);
  }
}

// The layer's own elements, then each shown screen found in it with its own screens after it.
void UiBatcher::DrawLayer(const Layer& layer, UiMesh& mesh) {
  std::vector<Layer> above;
  Visit(*layer.root, layer.space, mesh, *layer.root, above);
  for (const Layer& l : above) DrawLayer(l, mesh);
}

void UiBatcher::Visit(const Transform& t, const UiNodeSpace& space, UiMesh& mesh, const Transform& layerRoot,
                      std::vector<Layer>& above) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf()) return;
  if (screenSpace_ && &t != &layerRoot && UiTree::IsShownModal(t)) {
    above.push_back({&t, space});
    return;
  }
  if (space.clip.x >= space.clip.z || space.clip.y >= space.clip.w) return;  // masked away entirely
  const auto& components = object.components();
  kinds_.clear();
  bool draws = false;
  for (const auto& c : components) {
    const UiKind kind = c->isActiveAndEnabled() ? KindOf(*c) : UiKind{};
    kinds_.push_back(kind);
    draws = draws || kind.graphic || kind.inputField;
  }
  if (draws) Draw(components, space, mesh);
  for (const Transform* child : t.children())
    Visit(*child, UiTree::Child(space, *child, screenSpace_), mesh, layerRoot, above);
}

// The element's own graphics: a shown screen's dim first, under its own panel, then the
// graphics in component order, then an input field's caret.
void UiBatcher::Draw(const std::vector<std::unique_ptr<Component>>& components, const UiNodeSpace& space,
                     UiMesh& mesh) {
  UiDrawContext context;
  context.toClip = worldToClip_ * space.world;
  context.toScreen = space.world;
  context.clip = space.clip;
  context.pixelsPerUnit = pixelsPerUnit_;
  context.screenSpace = screenSpace_;
  const size_t count = std::min(kinds_.size(), components.size());
  bool modal = false;
  for (size_t i = 0; i < count; ++i)
    if (kinds_[i].modal) {
      dynamic_cast<Modal&>(*components[i]).Populate(mesh, context);
      modal = true;
    }
  InputField* field = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const UiKind kind = kinds_[i];
    if (kind.graphic) {
      if (!modal || !kind.modal) dynamic_cast<Graphic&>(*components[i]).Populate(mesh, context);
    } else if (kind.inputField) {
      field = &dynamic_cast<InputField&>(*components[i]);
    }
  }
  if (field) field->PopulateCaret(mesh, context);
}

}  // namespace vantor
