/*
 * Builds interface objects by creating a world object and adding the components it needs, with a
 * canvas put together inside a build scope.
 */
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
  // Declared outside the block, because the scope must close before the canvas is handed back.
  Canvas* canvas = nullptr;
  {
    BuildScope scope(world);  // the canvas is enabled once its mode is set
    GameObject* object = world.CreateObject(std::move(name));
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasScaler>();
    canvas = object->AddComponent<Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
  }
  return canvas;
}

}  // namespace vantor::ui
