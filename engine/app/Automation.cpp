/*
 * Lets scripts call operations on live components and read named fields by class name. Calls
 * search the current world's components, while reads go through a process-wide list of getters
 * filled by RegisterField. The script commands are built on Call and Get; those that may have to
 * wait return a condition and a message function that share state through a shared_ptr.
 */
#include "engine/app/Automation.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Component.h"
#include "engine/core/TextValue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vantor {
namespace {

struct FieldEntry {
  std::string className, name;
  Ref<Component> owner;
  Automation::Getter getter;
};

// A function-local static is built on first use, so registration doesn't depend on the order in
// which globals are initialised.
std::vector<FieldEntry>& Fields() {
  static std::vector<FieldEntry> fields;
  return fields;
}
// The unqualified class name of a component, as scripts write it.
std::string ClassName(const Component& c) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free. On failure the mangled name is
  // used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  std::string_view full = status == 0 ? name.get() : typeid(c).name();
  // Keeps what follows the last "::", so vantor::World would give "World"; classes of the same
  // name in different namespaces are not told apart.
  auto colon = full.rfind("::");
  return std::string(colon == std::string_view::npos ? full : full.substr(colon + 2));
}

template <class Entry>
void Replace(std::vector<Entry>& list, Entry entry) {
  // Besides the entry being replaced, this drops those whose owner is gone, so the list doesn't
  // fill with dead ones. With several owners of one class, the last to register a field is the one
  // Get reads.
  std::erase_if(list, [&](const Entry& e) { return !e.owner || (e.className == entry.className && e.name == entry.name); });
  list.push_back(std::move(entry));
}

// A number compares by value so "1" matches "1.0"; anything else as text.
bool SameValue(const std::string& wanted, const std::string& found) {
  if (wanted == found) return true;
  double w = 0.0, f = 0.0;
  if (!ParseDouble(wanted, w) || !ParseDouble(found, f)) return false;
  // The tolerance is relative above 1 and absolute below: wanting 1000 accepts a difference of
  // 0.1, wanting 0.5 one of 0.0001.
  return std::abs(w - f) <= 1e-4 * std::max(1.0, std::abs(w));
}

}  // namespace

std::string Automation::FormatFloat(float v) { return fmt::format("{:.4f}", v); }

void Automation::RegisterField(std::string className, std::string field, Component* owner, Getter getter) {
  Replace(Fields(), FieldEntry{std::move(className), std::move(field), Ref<Component>(owner), std::move(getter)});
}

// An empty string means success, anything else is the error text. Only the first component with a
// matching class and operation is called, and only std::invalid_argument is turned into text;
// other exceptions pass through.
std::string Automation::Call(std::string_view className, std::string_view operation,
                             const std::vector<std::string>& args) {
  World* world = World::Current();
  if (!world) return "no world is running";
  // Singletons and scene references are claimed on the first frame.
  if (!SceneReady()) return "the scene is not ready: its first frame has not run yet";
  for (Component* c : world->FindObjectsOfType<Component>(true)) {
    if (ClassName(*c) != className || !c->HasOperation(operation)) continue;
    try {
      c->CallOperation(operation, args);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return {};
  }
  return fmt::format("no live {} with an operation {}", Quoted(className), Quoted(operation));
}

bool Automation::Get(std::string_view className, std::string_view field, std::string& value, std::string& error) {
  for (const auto& e : Fields()) {
    if (e.className != className || e.name != field || !e.owner) continue;
    value = e.getter();
    return true;
  }
  error = fmt::format("no live {} with a field {}", Quoted(className), Quoted(field));
  return false;
}

bool Automation::SceneReady() {
  World* world = World::Current();
  return world && world->frameCount() > 0;
}

void Automation::Clear() {
  Fields().clear();
}

void Automation::AddScriptCommands(ScriptRunner& runner) {
  using Result = ScriptRunner::Result;
  // A call on the first line waits for the scene's first frame, then runs.
  runner.RegisterCommand("call", 2, 3, [](const ScriptRunner::Args& a) {
    // The arguments are captured by copy because these lambdas may run after the command has
    // returned.
    auto failure = [a](const std::string& error) { return "call " + Printable(a[0]) + " " + Printable(a[1]) + ": " + error; };
    auto call = [a] { return Call(a[0], a[1], std::vector<std::string>(a.begin() + 2, a.end())); };
    // Without a world there is no first frame to wait for, so the call is made at once and reports
    // that error.
    if (SceneReady() || !World::Current()) {
      std::string error = call();
      return error.empty() ? Result::Ok() : Result::Fail(failure(error));
    }
    // Unset until a call has been made, which lets the message function tell still waiting (empty
    // text) from a call that failed.
    auto error = std::make_shared<std::optional<std::string>>();
    return Result::Until(
        [call, error] {
          if (!SceneReady()) return false;
          *error = call();
          return (*error)->empty();
        },
        [failure, error] { return *error ? failure(**error) : std::string(); });
  });
  runner.RegisterCommand("get", 2, 2, [](const ScriptRunner::Args& a) {
    std::string value, error;
    if (!Get(a[0], a[1], value, error)) return Result::Fail("get: " + error);
    std::printf("%s.%s = %s\n", a[0].c_str(), a[1].c_str(), value.c_str());
    // Piped output is block-buffered; flushing makes the value appear as soon as it is read.
    std::fflush(stdout);
    return Result::Ok();
  });
  runner.RegisterCommand("expect", 3, 3, [](const ScriptRunner::Args& a) {
    std::string value, error;
    if (!Get(a[0], a[1], value, error)) return Result::Fail("expect: " + error);
    if (!SameValue(a[2], value))
      return Result::Fail("expect " + a[0] + " " + a[1] + ": wanted " + Printable(a[2]) + ", found " + Printable(value));
    return Result::Ok();
  });
  // For what a busy machine makes late but must come: the value within so many seconds.
  runner.RegisterCommand("expect-within", 4, 4, [](const ScriptRunner::Args& a) {
    double seconds = 0.0;
    if (auto error = ParseNumber(a[0], 0.0, kScriptMaxSeconds, "a number of seconds", seconds); !error.empty())
      return Result::Fail("expect-within: " + error);
    // The deadline is in unscaled time, so slowing or pausing the game doesn't stretch it.
    const double until = Time::unscaledTime + seconds;
    // Holds the last value read, so the message can show what was found; it stays empty if no read
    // succeeded.
    auto found = std::make_shared<std::string>();
    return Result::Until(
        [a, found] {
          std::string error;
          return Get(a[1], a[2], *found, error) && SameValue(a[3], *found);
        },
        [a, found, until] {
          if (Time::unscaledTime < until - 1e-6) return std::string();
          return "expect-within " + a[0] + " " + a[1] + " " + a[2] + ": wanted " + Printable(a[3]) + ", found " +
                 (found->empty() ? "no value" : Printable(*found));
        });
  });
}

}  // namespace vantor
