/*
 * Holds an object's components and finds them by type, on the object itself, down through its
 * children or up through its parents. AddComponent builds a component and hands it to Attach,
 * which stores it and registers it with the world. Searches down the tree can skip inactive
 * objects, while the search upwards pays no heed to activity.
 */
#pragma once
// An object of the scene: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace vantor {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string objectName);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Sets the layer of this object and all of its children.
  void SetLayerRecursively(int newLayer);
  // Path from the root, names joined with '/'.
  std::string path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // The component's constructor runs before it has an owner, so it cannot reach its object or
    // the world yet.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    // The object keeps ownership; the caller must not delete this pointer.
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // The cast also matches classes derived from T. The earliest attached match wins, and
    // components being destroyed are passed over.
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole branch, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // The object's own component comes first, then each child's branch is searched to the bottom
    // before the next child.
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Results are appended, so one vector gathers the whole tree and whatever the caller already
    // had in it stays.
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, so a component of its own is found before a parent's.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> component);

  World& world_;
  // Held by value and not listed in components_, so the searches by type do not look at it.
  Transform transform_;
  bool activeSelf_ = true;
  // Kept apart from activeSelf_, which is this object's own switch; SetActive changes only that
  // one and leaves the rest to the world.
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  size_t slot_ = 0;  // place in the world's object list
  std::vector<std::unique_ptr<Component>> components_;
};

// These bodies need the full GameObject, which Component.h only declares, so code that calls them
// must include this header.
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace vantor
