#pragma once
// Lets automation scripts read fields and call operations of live components by
// class name:  get MasterManager timePassed / expect MasterManager countTime true /
// call MasterManager PlayerIsDead false. Components register what scripts may
// reach; an entry whose owner is gone reads as absent.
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
  // Arguments as written in the script (none, or one bool for the operations that take one).
  using Operation = std::function<std::string(const std::vector<std::string>& args)>;

  static void RegisterField(std::string className, std::string field, Component* owner, Getter getter);
  static void RegisterOperation(std::string className, std::string operation, Component* owner, int argCount,
                                Operation op);
  // Convenience for the two common forms.
  static void RegisterCall(std::string className, std::string operation, Component* owner, std::function<void()> f);
  static void RegisterBoolCall(std::string className, std::string operation, Component* owner,
                               std::function<void(bool)> f);

  // Empty string result means done; otherwise the text is an error.
  static std::string Call(std::string_view className, std::string_view operation,
                          const std::vector<std::string>& args);
  static bool Get(std::string_view className, std::string_view field, std::string& value, std::string& error);
  static void Clear();

  // Adds the commands call, get and expect to a script runner.
  static void AddScriptCommands(ScriptRunner& runner);

  static std::string FormatFloat(float v);
  static std::string FormatBool(bool v) { return v ? "true" : "false"; }
};

}  // namespace vantor
