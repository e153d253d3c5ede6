/*
 * Passes a component's requests for routines, delayed calls and enabling on to the world, reached
 * through the owning object, and keeps a table of named operations of its own. The owner is set
 * only when the object attaches the component, so a constructor must not call anything that needs
 * the world. Registering and calling operations touch the table alone and work before that.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include <fmt/format.h>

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
  // An inactive object gets a logged error and an empty handle, not an exception.
  if (!gameObject_->activeInHierarchy()) {
    Log::Errorf("routine not started: object \"{}\" is inactive", gameObject_->path());
    return {};
  }
  return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  world().routines().Stop(handle);
  // Only the caller's handle is cleared; other copies of it keep their old value.
  handle = {};
}

void Component::StopAllRoutines() { world().routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return world().routines().IsRunning(handle); }

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  // The wrapper drops its arguments, since CallOperation has already checked that there are none.
  AddOperation(std::move(name), Operation{0, [op = std::move(operation)](OperationArgs) { op(); }});
}

// Registering a name again replaces the earlier operation.
void Component::AddOperation(std::string name, Operation operation) { operations_[std::move(name)] = std::move(operation); }

bool Component::HasOperation(std::string_view name) const { return operations_.contains(std::string(name)); }

int Component::OperationArgCount(std::string_view name) const {
  auto it = operations_.find(std::string(name));
  return it == operations_.end() ? -1 : it->second.argCount;
}

void Component::CallOperation(std::string_view name, OperationArgs args) {
  auto it = operations_.find(std::string(name));
  if (it == operations_.end()) throw std::invalid_argument("no operation named " + Quoted(name));
  if (static_cast<int>(args.size()) != it->second.argCount)
    throw std::invalid_argument(fmt::format("{} takes {} argument(s), found {}", name, it->second.argCount, args.size()));
  // Running the table's own entry would destroy the function in mid-call if it registered its name
  // anew.
  auto operation = it->second.run;  // the call may re-register
  operation(args);
}

void Component::Invoke(std::string_view name, float delaySeconds) {
  // One test refuses both cases: an unknown name counts as -1 and an operation with an argument as
  // 1.
  if (OperationArgCount(name) != 0)
    throw std::invalid_argument("Invoke of unregistered or argument-taking operation \"" + std::string(name) + "\"");
  world().ScheduleInvoke(this, std::string(name), delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
  if (OperationArgCount(name) != 0)
    throw std::invalid_argument("InvokeRepeating of unregistered or argument-taking operation \"" + std::string(name) +
                                "\"");
  world().ScheduleInvoke(this, std::string(name), delaySeconds, repeatSeconds);
}

bool Component::IsInvoking(std::string_view name) const { return world().IsInvoking(this, name); }
void Component::CancelInvoke() { world().CancelInvokes(this, {}); }
void Component::CancelInvoke(std::string_view name) {
  // An empty name is dropped, so it cannot be taken for the {} that the overload above passes.
  if (!name.empty()) world().CancelInvokes(this, name);
}

}  // namespace vantor
