#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vantor {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool on) { world().SetComponentEnabled(*this, on); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !pendingBuild_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Errorf("routine not started: object \"{}\" is inactive", gameObject_->path());
    return {};
  }
  return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  world().routines().Stop(handle);
  handle = {};
}

void Component::StopAllRoutines() { world().routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return world().routines().IsRunning(handle); }

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

bool Component::HasOperation(std::string_view name) const { return operations_.contains(std::string(name)); }

void Component::CallOperation(std::string_view name) {
  auto it = operations_.find(std::string(name));
  if (it == operations_.end()) throw std::invalid_argument("no operation named \"" + std::string(name) + "\"");
  auto operation = it->second;  // the call may re-register
  operation();
}

void Component::Invoke(std::string_view name, float delaySeconds) {
  if (!HasOperation(name)) throw std::invalid_argument("Invoke of unregistered operation \"" + std::string(name) + "\"");
  world().ScheduleInvoke(this, std::string(name), delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
  if (!HasOperation(name))
    throw std::invalid_argument("InvokeRepeating of unregistered operation \"" + std::string(name) + "\"");
  world().ScheduleInvoke(this, std::string(name), delaySeconds, repeatSeconds);
}

bool Component::IsInvoking(std::string_view name) const { return world().IsInvoking(this, name); }
void Component::CancelInvoke() { world().CancelInvokes(this, {}); }
void Component::CancelInvoke(std::string_view name) {
  if (!name.empty()) world().CancelInvokes(this, name);
}

}  // namespace vantor
