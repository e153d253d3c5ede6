// Automation scripts with the engine's own commands (core, input, interface):
// any text either loads or is refused with a message naming the line, and a
// loaded script runs a few frames without a crash in a small world.
#include <memory>

#include "engine/app/InputScriptCommands.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/UiScriptCommands.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace {
constexpr int kFramesPerInput = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    vantor::Log::SetQuiet(true);
    return true;
  }();
  (void)quiet;
  vantor::testing::TestWorld world;
  world.Create("Canvas");
  vantor::ScriptRunner runner;
  vantor::RegisterInputCommands(runner);
  vantor::RegisterUiCommands(runner);
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!runner.LoadText(text, "fuzz.script", error)) {
    if (error.rfind("fuzz.script:", 0) != 0) std::abort();  // a refusal names the file and line
    return 0;
  }
  for (int i = 0; i < kFramesPerInput && !runner.finished(); ++i) {
    runner.Advance();
    world.StepFrames(1);
  }
  return 0;
}
