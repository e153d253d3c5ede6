/*
 * Changes an object's state and tells the world where the world has to act on it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace vantor {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Set before the call, which is given only the object and not the new flag.
  activeSelf_ = active;
  world_.RefreshActivation(*this);
}

void GameObject::SetLayerRecursively(int newLayer) {
  layer = newLayer;
  for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(newLayer);
}

std::string GameObject::path() const {
  std::string p = name;
  // Walks up, putting each parent in front: "c" becomes "b/c", then "a/b/c".
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and ownership are in place before the world learns of the component.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  world_.RegisterComponent(raw);
}

}  // namespace vantor
