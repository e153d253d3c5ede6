#include "engine/ui/UiObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"

namespace vantor::ui {

RectTransform* CreateElement(World& world, std::string name, Transform* parent) {
  GameObject* object = world.CreateObject(std::move(name), parent);
  return object->AddComponent<RectTransform>();
}

Canvas* CreateCanvas(World& world, std::string name, RenderMode mode, int sortingOrder) {
  GameObject* object = world.CreateObject(std::move(name));
  object->AddComponent<RectTransform>();
  object->AddComponent<CanvasScaler>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->renderMode = mode;
  canvas->sortingOrder = sortingOrder;
  canvas->UpdateLayout();
  return canvas;
}

}  // namespace vantor::ui
