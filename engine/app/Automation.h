#pragma once
// Lets automation scripts read fields and call operations of live components by
// class name:  get MasterManager timePassed / expect MasterManager countTime true /
// call MasterManager PlayerIsDead false. Components register the fields scripts may
// read (an entry whose owner is gone reads as absent); `call` reaches the operations
// a component registered for itself (Component::RegisterOperation), found by the
// component's class name among the current world's components.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace vantor {

class Component;
class ScriptRunner;

class Automation {
 public:
  using Getter = std::function<std::string()>;

  static void RegisterField(std::string className, std::string field, Component* owner, Getter getter);

  // Arguments as written in the script. Empty string result means done; otherwise the text is an error.
  static std::string Call(std::string_view className, std::string_view operation,
                          const std::vector<std::string>& args);
  static bool Get(std::string_view className, std::string_view field, std::string& value, std::string& error);
  // The current world has run its first frame: its components have started.
  static bool SceneReady();
  static void Clear();

  // Adds the commands call, get and expect to a script runner.
  static void AddScriptCommands(ScriptRunner& runner);

  static std::string FormatFloat(float v);
  static std::string FormatBool(bool v) { return v ? "true" : "false"; }
};

}  // namespace vantor
