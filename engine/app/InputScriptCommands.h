#pragma once
// Automation commands that feed input as a player would:
//   key down Space          key up W
//   pointer down 960 540    pointer move 980 540    pointer up 980 540 [ID]
// Pointer positions are screen pixels, origin bottom-left; without an ID the
// pointer is the mouse. Events apply at the start of the next frame.
namespace vantor {

class ScriptRunner;

void RegisterInputCommands(ScriptRunner& runner);

}  // namespace vantor
