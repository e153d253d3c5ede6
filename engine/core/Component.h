#pragma once
// One behaviour attached to a GameObject, called by the world at fixed moments.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TextValue.h"

namespace vantor {

class GameObject;
class Transform;
class World;
struct Collision;      // engine/physics
class Collider;        // engine/physics
struct PointerEventData;  // engine/ui

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Moments, called by the world. A component that leaves one of the three per-frame
  // moments to these empty ones is not called for it again (the world drops it from
  // that moment's list), so an override must never call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { leftToBase_ |= 1u << kFixedUpdateMoment; }
  virtual void Update() { leftToBase_ |= 1u << kUpdateMoment; }
  virtual void LateUpdate() { leftToBase_ |= 1u << kLateUpdateMoment; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  // This object was moved under another parent (its world pose already kept or not).
  virtual void OnTransformParentChanged() {}
  // The game's window gained or lost the input focus (never when headless).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}

  // Timed routines; they stop when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Operations by name, for delayed calls and automation scripts alike. Names must
  // be registered first: an unknown name throws std::invalid_argument, so a typo
  // never goes silently unnoticed. An operation may take one argument, given as
  // text and read strictly (bool, int, float or text); delayed calls take none.
  using OperationArgs = std::span<const std::string>;
  void RegisterOperation(std::string name, std::function<void()> operation);
  template <class Arg, class F>
  void RegisterOperation(std::string name, F operation);
  bool HasOperation(std::string_view name) const;
  int OperationArgCount(std::string_view name) const;  // -1 when there is none
  void CallOperation(std::string_view name, OperationArgs args = {});
  void Invoke(std::string_view name, float delaySeconds);
  void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  bool IsInvoking(std::string_view name) const;
  void CancelInvoke();
  void CancelInvoke(std::string_view name);

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  static constexpr int kFixedUpdateMoment = 0, kUpdateMoment = 1, kLateUpdateMoment = 2, kFrameMoments = 3;
  GameObject* gameObject_ = nullptr;
  size_t slot_ = 0;                        // place in the world's component list
  size_t momentSlot_[kFrameMoments] = {};  // and in its list of each per-frame moment
  unsigned leftToBase_ = 0;                // bits of the moments this component does nothing in
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool pendingBuild_ = false;
  bool destroying_ = false;
  bool scheduled_ = false;  // has started a routine or an invoke: only then is there any to stop
  struct Operation {
    int argCount = 0;
    std::function<void(OperationArgs)> run;
  };
  void AddOperation(std::string name, Operation operation);
  std::unordered_map<std::string, Operation> operations_;
};

namespace detail {
template <class Arg>
Arg ReadOperationArg(const std::string& text) {
  Arg value{};
  bool ok;
  if constexpr (std::is_same_v<Arg, bool>) ok = ParseBool(text, value);
  else if constexpr (std::is_same_v<Arg, int>) ok = ParseInt(text, value);
  else if constexpr (std::is_same_v<Arg, float>) ok = ParseFloat(text, value);
  else if constexpr (std::is_same_v<Arg, std::string>) ok = (value = text, true);
  else static_assert(sizeof(Arg) == 0, "operation arguments are bool, int, float or text");
  if (!ok) throw std::invalid_argument("not a valid argument: " + Quoted(text));
  return value;
}
}  // namespace detail

template <class Arg, class F>
void Component::RegisterOperation(std::string name, F operation) {
  AddOperation(std::move(name), Operation{1, [op = std::move(operation)](OperationArgs args) {
                                           op(detail::ReadOperationArg<Arg>(args[0]));
                                         }});
}

}  // namespace vantor
