#pragma once
// The automation command `screenshot out.png`: saves the last shown frame. In a
// headless run there is no picture; the line is reported in the log and skipped.
namespace vantor {

class Platform;
class ScriptRunner;

void RegisterRenderCommands(ScriptRunner& runner, Platform& platform);

}  // namespace vantor
