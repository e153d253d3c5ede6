#pragma once
// Short ways to build interface objects in code (the authored scene, tests).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vantor {

class World;

namespace ui {

// An object with a RectTransform under `parent` (a root when none).
RectTransform* CreateElement(World& world, std::string name, Transform* parent = nullptr);
// A root canvas with a scaler to the 1920x1080 reference, matching width and height by half.
Canvas* CreateCanvas(World& world, std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                     int sortingOrder = 0);
// Adds a component to a new element and returns it.
template <class T>
T* Create(World& world, std::string name, Transform* parent) {
  return CreateElement(world, std::move(name), parent)->gameObject().template AddComponent<T>();
}

}  // namespace ui
}  // namespace vantor
