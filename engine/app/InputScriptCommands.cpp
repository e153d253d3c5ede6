#include "engine/app/InputScriptCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/input/Input.h"

namespace vantor {
namespace {

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(out);
}

bool ParseId(const std::string& text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < -1 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

void RegisterInputCommands(ScriptRunner& runner) {
  using Result = ScriptRunner::Result;
  runner.RegisterCommand("key", 2, 2, [](const ScriptRunner::Args& a) {
    if (a[0] != "down" && a[0] != "up") return Result::Fail("key needs down or up, found " + a[0]);
    Key key = Input::KeyFromName(a[1]);
    if (key == Key::Unknown) return Result::Fail("key: unknown key name '" + a[1] + "'");
    Input::QueueKey(key, a[0] == "down");
    return Result::Ok();
  });
  runner.RegisterCommand("pointer", 3, 4, [](const ScriptRunner::Args& a) {
    float x = 0, y = 0;
    int id = Input::kMousePointerId;
    if (!ParseFloat(a[1], x) || !ParseFloat(a[2], y))
      return Result::Fail("pointer needs pixel numbers X Y, found " + a[1] + " " + a[2]);
    if (a.size() > 3 && !ParseId(a[3], id)) return Result::Fail("pointer: the id must be -1 or a whole number, found " + a[3]);
    if (a[0] == "down")
      Input::QueuePointerDown(id, {x, y});
    else if (a[0] == "move")
      Input::QueuePointerMove(id, {x, y});
    else if (a[0] == "up")
      Input::QueuePointerUp(id, {x, y});
    else
      return Result::Fail("pointer needs down, move or up, found " + a[0]);
    return Result::Ok();
  });
}

}  // namespace vantor
