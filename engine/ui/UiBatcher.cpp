#include "engine/ui/UiBatcher.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace vantor {

void UiBatcher::Build(const std::vector<Canvas*>& canvases, UiMesh& mesh) {
  float w = static_cast<float>(std::max(Screen::width, 1)), h = static_cast<float>(std::max(Screen::height, 1));
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    screenSpace_ = canvas->screenSpace();
    if (screenSpace_) {
      worldToClip_ = glm::ortho(0.0f, w, 0.0f, h, -100000.0f, 100000.0f);
      pixelsPerUnit_ = canvas->scaleFactor();
    } else {
      const Camera* camera = canvas->eventCamera();
      if (!camera) continue;  // a world-space canvas with no camera to be seen through
      worldToClip_ = camera->projectionMatrix() * camera->viewMatrix();
      pixelsPerUnit_ = canvas->renderMode == RenderMode::WorldSpace ? canvas->worldPixelsPerUnit : canvas->scaleFactor();
    }
    Visit(canvas->transform(), UiTree::Root(*canvas), mesh);
  }
}

void UiBatcher::Visit(const Transform& t, const UiNodeSpace& space, UiMesh& mesh) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf()) return;
  if (space.clip.x >= space.clip.z || space.clip.y >= space.clip.w) return;  // masked away entirely
  UiDrawContext context;
  context.toClip = worldToClip_ * space.world;
  context.toScreen = space.world;
  context.clip = space.clip;
  context.pixelsPerUnit = pixelsPerUnit_;
  context.screenSpace = screenSpace_;
  InputField* field = nullptr;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->Populate(mesh, context);
    else if (auto* f = dynamic_cast<InputField*>(c.get())) field = f;
  }
  if (field) field->PopulateCaret(mesh, context);
  for (const Transform* child : t.children()) Visit(*child, UiTree::Child(space, *child, screenSpace_), mesh);
}

}  // namespace vantor
