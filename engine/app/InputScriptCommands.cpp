/*
 * Adds the script commands key, pad and pointer, which turn words into calls on Input. Each
 * handler checks its words first and touches Input only when all of them are valid, so a failed
 * command has no effect on the game. Failures go back as a Result whose text names the command and
 * the problem.
 */
#include "engine/app/InputScriptCommands.h"

#include <string>
#include <utility>

#include "engine/app/ScriptRunner.h"
#include "engine/core/TextValue.h"
#include "engine/input/Input.h"

namespace vantor {

void RegisterInputCommands(ScriptRunner& runner) {
  using Result = ScriptRunner::Result;
  // The two numbers bound the argument count, which is why a[0] and a[1] are read without a size
  // check.
  runner.RegisterCommand("key", 2, 2, [](const ScriptRunner::Args& a) {
    if (a[0] != "down" && a[0] != "up") return Result::Fail("key needs down or up, found " + Quoted(a[0]));
    Key key = Input::KeyFromName(a[1]);
    if (key == Key::Unknown) return Result::Fail("key: unknown key name " + Quoted(a[1]));
    Input::QueueKey(key, a[0] == "down");
    return Result::Ok();
  });
  // "pad down|up BUTTON", or "pad stick X Y" to hold the left stick there (-1..1 each; "pad stick 0 0" lets go).
  runner.RegisterCommand("pad", 2, 3, [](const ScriptRunner::Args& a) {
    // The stick form takes three words and the button form two, so each branch checks the size
    // itself: "pad stick 0.5" fails here, and "pad down" with two more words fails below.
    if (a[0] == "stick") {
      if (a.size() != 3) return Result::Fail("pad stick needs X and Y");
      double x = 0.0, y = 0.0;
      // Each pair couples a word with the variable it fills; the first bad number ends the command
      // before the axes are set.
      for (auto [word, out] : {std::pair{&a[1], &x}, std::pair{&a[2], &y}})
        if (auto error = ParseNumber(*word, -1.0, 1.0, "a stick position", *out); !error.empty())
          return Result::Fail("pad stick: " + error);
      Input::SetControllerAxes(Vec2(static_cast<float>(x), static_cast<float>(y)));
      return Result::Ok();
    }
    if ((a[0] != "down" && a[0] != "up") || a.size() != 2)
      return Result::Fail("pad needs down BUTTON, up BUTTON or stick X Y, found " + Quoted(a[0]));
    PadButton button = Input::PadButtonFromName(a[1]);
    if (button == PadButton::Count) return Result::Fail("pad: unknown button name " + Quoted(a[1]));
    Input::QueuePadButton(button, a[0] == "down");
    return Result::Ok();
  });
  runner.RegisterCommand("pointer", 3, 4, [](const ScriptRunner::Args& a) {
    double x = 0.0, y = 0.0;
    // Stands when no fourth word is given.
    int id = Input::kMousePointerId;
    for (auto [word, out] : {std::pair{&a[1], &x}, std::pair{&a[2], &y}})
      if (auto error = ParseNumber(*word, -kScriptMaxDistance, kScriptMaxDistance, "a pixel position", *out);
          !error.empty())
        return Result::Fail("pointer: " + error);
    if (a.size() > 3)
      if (auto error = ParseWholeNumber(a[3], -1, 1000000, "a pointer id (-1: the mouse)", id); !error.empty())
        return Result::Fail("pointer: " + error);
    const Vec2 at(static_cast<float>(x), static_cast<float>(y));
    // The action word is checked last, so a command with both a bad action and a bad position
    // reports the position.
    if (a[0] == "down")
      Input::QueuePointerDown(id, at);
    else if (a[0] == "move")
      Input::QueuePointerMove(id, at);
    else if (a[0] == "up")
      Input::QueuePointerUp(id, at);
    else
      return Result::Fail("pointer needs down, move or up, found " + Quoted(a[0]));
    return Result::Ok();
  });
}

}  // namespace vantor
