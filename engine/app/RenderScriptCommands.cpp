/*
 * Registers the screenshot command, whose handler keeps a reference to the platform, so the
 * platform must outlive the runner's use of it.
 */
#include "engine/app/RenderScriptCommands.h"

#include "engine/app/Platform.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/TextValue.h"

namespace vantor {

void RegisterRenderCommands(ScriptRunner& runner, Platform& platform) {
  runner.RegisterCommand("screenshot", 1, 1, [&platform](const ScriptRunner::Args& a) {
    // Returning Ok here lets one script pass with or without a window.
    if (platform.headless()) {
      Log::Warning("screenshot " + Printable(a[0]) + " skipped: a headless run draws nothing");
      return ScriptRunner::Result::Ok();
    }
    if (!platform.SaveScreenshot(a[0])) return ScriptRunner::Result::Fail("screenshot " + Quoted(a[0]) + " could not be saved");
    return ScriptRunner::Result::Ok();
  });
}

}  // namespace vantor
