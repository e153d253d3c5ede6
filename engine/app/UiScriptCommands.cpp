/*
 * Registers the script commands that drive and check the interface. Except for check-ui, each
 * handler looks up its object by path in the current world and passes it to UiAutomation, whose
 * non-empty error text fails the line. Commands that act return a wait, so the script goes on only
 * after later frames have run; commands that check read the present state once and answer at once.
 */
#include "engine/app/UiScriptCommands.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/ScriptRunner.h"
#include "engine/core/TextValue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiSystem.h"

namespace vantor {
namespace {

using Result = ScriptRunner::Result;

// Null both when no world is current and when the path matches nothing; the handlers pass it on
// without a check of their own.
GameObject* FindObject(const std::string& path) {
  World* world = World::Current();
  return world ? world->Find(path) : nullptr;
}

// Advance first polls a returned wait in its next call, so without this Poll the gesture would
// start one frame later. The gesture is shared because std::function needs a copyable callable,
// which a captured unique_ptr would prevent.
Result Run(std::shared_ptr<PointerGesture> gesture) {
  gesture->Poll();  // the press goes out with the next frame
  return Result::Until([gesture] { return gesture->Poll(); });
}

// The script line goes on after the frame that applies the queued edits.
Result AfterOneFrame() {
  // Begun in frame 41, the wait ends at the first poll that sees 42 or more.
  int frame = Time::frameCount;
  return Result::Until([frame] { return Time::frameCount > frame; });
}

}  // namespace

void RegisterUiCommands(ScriptRunner& runner) {
  runner.RegisterCommand("tap", 1, 1, [](const ScriptRunner::Args& a) {
    std::unique_ptr<PointerGesture> gesture;
    if (std::string error = UiAutomation::Tap(FindObject(a[0]), gesture); !error.empty())
      return Result::Fail("tap " + Quoted(a[0]) + ": " + error);
    return Run(std::move(gesture));
  });
  runner.RegisterCommand("press", 1, 1, [](const ScriptRunner::Args& a) {
    if (std::string error = UiAutomation::Press(FindObject(a[0])); !error.empty())
      return Result::Fail("press " + a[0] + ": " + error);
    return AfterOneFrame();
  });
  runner.RegisterCommand("drag", 4, 4, [](const ScriptRunner::Args& a) {
    double dx = 0.0, dy = 0.0, seconds = 0.0;
    // Both offsets go through one check, reached by pointers to the word and its target; the first
    // bad word fails the line before any gesture is made.
    for (auto [word, out] : {std::pair{&a[1], &dx}, std::pair{&a[2], &dy}})
      if (auto error = ParseNumber(*word, -kScriptMaxDistance, kScriptMaxDistance, "a distance in interface units", *out);
          !error.empty())
        return Result::Fail("drag: " + error);
    if (auto error = ParseNumber(a[3], 0.0, kScriptMaxSeconds, "a number of seconds", seconds); !error.empty())
      return Result::Fail("drag: " + error);
    std::unique_ptr<PointerGesture> gesture;
    const Vec2 delta(static_cast<float>(dx), static_cast<float>(dy));
    if (std::string error = UiAutomation::Drag(FindObject(a[0]), delta, static_cast<float>(seconds), gesture);
        !error.empty())
      return Result::Fail("drag " + Quoted(a[0]) + ": " + error);
    return Run(std::move(gesture));
  });
  runner.RegisterCommand("type", 2, 2, [](const ScriptRunner::Args& a) {
    if (std::string error = UiAutomation::Type(FindObject(a[0]), a[1]); !error.empty())
      return Result::Fail("type " + Quoted(a[0]) + ": " + error);
    return AfterOneFrame();
  });
  runner.RegisterCommand("expect-text", 2, 2, [](const ScriptRunner::Args& a) {
    std::string found;
    if (std::string error = UiAutomation::ReadText(FindObject(a[0]), found); !error.empty())
      return Result::Fail("expect-text " + Quoted(a[0]) + ": " + error);
    // The comparison is exact, so case and spaces count.
    if (found != a[1])
      return Result::Fail("expect-text " + Printable(a[0]) + ": wanted " + Quoted(a[1]) + ", found " + Quoted(found));
    return Result::Ok();
  });
  // The interface check on what is shown now; a failure names every fault, one a line.
  runner.RegisterCommand("check-ui", 0, 0, [](const ScriptRunner::Args&) {
    World* world = World::Current();
    UiSystem* ui = world ? world->GetSystem<UiSystem>() : nullptr;
    // Without this check a world that has no interface could not be told from one without faults.
    if (!ui) return Result::Fail("check-ui: no interface is shown");
    const std::vector<UiFault> faults = UiCheck::Run(*ui);
    if (faults.empty()) return Result::Ok();
    return Result::Fail("check-ui: " + std::to_string(faults.size()) + " faults\n" + UiCheck::Describe(faults));
  });
  runner.RegisterCommand("expect-interactable", 2, 2, [](const ScriptRunner::Args& a) {
    bool wanted, found;
    if (!ParseBool(a[1], wanted)) return Result::Fail("expect-interactable needs true or false, found " + Quoted(a[1]));
    // found has no initial value; it is read only once ReadInteractable has reported no error.
    if (std::string error = UiAutomation::ReadInteractable(FindObject(a[0]), found); !error.empty())
      return Result::Fail("expect-interactable " + Quoted(a[0]) + ": " + error);
    if (found != wanted)
      return Result::Fail("expect-interactable " + Printable(a[0]) + ": wanted " + a[1] + ", found " +
                          (found ? "true" : "false"));
    return Result::Ok();
  });
}

}  // namespace vantor
