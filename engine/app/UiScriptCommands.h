#pragma once
// Automation commands on interface elements, found by their object paths:
//   tap Canvas/GaragePanel/PlayButton          pointer down and up at its centre
//   press Canvas/GaragePanel/PlayButton        its click, as the keyboard gives it (whatever lies over it)
//   drag Canvas/Stick 0 120 0.5                from its centre by (DX, DY) interface units over seconds
//   type Canvas/Nick/InputField "Neo"          focus, replace the text, submit
//   expect-text Canvas/KillText "KILL COUNT: 1"
//   expect-interactable Canvas/SpinButton false
//   check-ui                                   the interface check (engine/ui/UiCheck.h) on what is shown
// tap, drag and type finish once their events have gone through the frames.
namespace vantor {

class ScriptRunner;

void RegisterUiCommands(ScriptRunner& runner);

}  // namespace vantor
