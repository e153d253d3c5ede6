#pragma once
// The running scene: owns every object, runs the frame in its fixed order and
// hosts the engine systems (physics, navigation, audio, drawing, interface).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace vantor {

// An engine service stepped by the world at its moments of the frame.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame() {}            // 1: platform events become input state
  // 3: before the frame's fixed steps, how many there will be (none on a short frame)
  virtual void BeginFixedSteps(int /*count*/) {}
  virtual void FixedStep(float /*dt*/) {} // 3: after every FixedUpdate of one step
  virtual void RoutePointers() {}         // 4: interface pointer events
  virtual void EndFrame() {}              // 9: after destructions (sound, drawing)
  // Systems run in ascending order, then in the order they were added.
  virtual int order() const { return 0; }
};

// A small number of its own for each system type asked for, to index World's answers by.
size_t NextSystemTypeSlot();
template <class T>
size_t SystemTypeSlot() {
  static const size_t slot = NextSystemTypeSlot();
  return slot;
}

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);

  // One frame; realDeltaTime is clamped to Time::kMaxFrameTime.
  void Step(float realDeltaTime);
  int frameCount() const { return frame_; }

  // Roots in creation order (sibling order may be changed).
  const std::vector<Transform*>& roots() const { return roots_; }
  std::vector<Transform*>& mutableRoots() { return roots_; }
  // A path of names from a root, '/'-separated; inactive objects included.
  GameObject* Find(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same for several tags in one pass over the objects: found[i] for tags[i].
  void FindGameObjectsWithTags(std::span<const std::string> tags, std::vector<std::vector<GameObject*>>& found) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
    return out;
  }

  template <class T>
  T& GetOrAddSystem() {
    if (T* existing = GetSystem<T>()) return *existing;
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    AddSystem(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    // Asked for many times a frame (the main camera, the physics of every query):
    // each type's answer is kept until a system is added (not while the world goes).
    const size_t type = SystemTypeSlot<T>();
    if (type < systemByType_.size() && systemByType_[type]) return static_cast<T*>(systemByType_[type]);
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (tearingDown_) return t;
        if (type >= systemByType_.size()) systemByType_.resize(type + 1, nullptr);
        systemByType_[type] = t;
        return t;
      }
    return nullptr;
  }
  void AddSystem(std::unique_ptr<WorldSystem> system);

  // While building (templates, the authored scene), new components wait for
  // EndBuild before their Awake and OnEnable run.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  RoutineScheduler& routines() { return routines_; }
  long long completedFixedSteps() const { return fixedSteps_; }

  // Tells every live component that the window gained or lost the focus.
  void BroadcastApplicationFocus(bool hasFocus);

  // Delayed calls by name (the component's registered operations).
  void ScheduleInvoke(Component* owner, std::string name, float delay, float repeat);
  void CancelInvokes(Component* owner, std::string_view name);  // empty name: all
  bool IsInvoking(const Component* owner, std::string_view name) const;

  // Internal, used by GameObject, Transform and Component.
  void RegisterComponent(Component* component);
  void OnParentChanged(GameObject& object, bool wasRoot);
  // After the move and its pose: tells the object's components.
  void TellParentChanged(GameObject& object);
  void RefreshActivation(GameObject& object);
  void SetComponentEnabled(Component& component, bool enabled);

 private:
  struct PendingInvoke {
    Ref<Component> owner;
    std::string name;
    double due;
    float repeat;
    int frame;
    uint64_t sequence;
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double due;
  };

  void RunStarts();
  void RunInvokes();
  void RunDestructions();
  void DestroyNow(GameObject& object);
  void ReleaseComponent(Component& component, bool callMoments);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void CollectActivation(GameObject& object, bool parentActive, std::vector<Component*>& on,
                         std::vector<Component*>& off);
  template <class F>
  void ForEachLive(F&& f);
  template <class F>
  void ForEachIn(int moment, F&& f);
  template <class F>
  void ForEachSystem(F&& f);

  std::vector<Transform*> roots_;
  // In creation order, with holes where entries left (see CompactWhenSparse).
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // Per frame moment, the components that may do something in it.
  std::vector<Component*> momentLists_[Component::kFrameMoments];
  size_t objectHoles_ = 0, componentHoles_ = 0, momentHoles_[Component::kFrameMoments] = {};
  std::vector<GameObject*> releasedObjects_;  // destroyed this frame, deleted at its end
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> pendingBuild_;
  std::vector<PendingInvoke> invokes_;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  mutable std::vector<void*> systemByType_;  // by SystemTypeSlot, what GetSystem found
  RoutineScheduler routines_;
  double gameTime_ = 0.0, realTime_ = 0.0, fixedTime_ = 0.0, fixedAccumulator_ = 0.0;
  long long fixedSteps_ = 0;
  int frame_ = 0;
  int buildDepth_ = 0;
  uint64_t invokeSequence_ = 0;
  bool tearingDown_ = false;
  World* previous_ = nullptr;
};

inline void Destroy(GameObject* object, float delaySeconds = 0.0f) {
  if (object) object->world().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
  if (component) component->world().Destroy(component);
}

// Scope guard for World::BeginBuild / EndBuild.
class BuildScope {
 public:
  explicit BuildScope(World& w) : world_(w) { world_.BeginBuild(); }
  ~BuildScope() { world_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& world_;
};

}  // namespace vantor
