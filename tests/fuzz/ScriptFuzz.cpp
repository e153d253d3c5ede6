// Automation scripts with every command the game's binary knows (core, input,
// interface, ads, and `call`/`get`/`expect` on the game's own components): any
// text either loads or is refused with a message naming the line, and a loaded
// script runs a few frames in the whole game scene without a crash. The script's
// first line runs before the first frame, as it does in the game.
#include "engine/app/InputScriptCommands.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/UiScriptCommands.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace {
constexpr int kFramesPerInput = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::ScriptRunner runner;
  vantor::game::RegisterGameScriptCommands(runner);
  vantor::RegisterInputCommands(runner);
  vantor::RegisterUiCommands(runner);
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!runner.LoadText(text, "fuzz.script", error)) {
    if (error.rfind("fuzz.script:", 0) != 0) std::abort();  // a refusal names the file and line
    return 0;
  }
  vantor::testing::TestWorld world;
  vantor::game::BuildGameScene(world.world(), 0);
  for (int i = 0; i < kFramesPerInput && !runner.finished(); ++i) {
    runner.Advance();
    world.StepFrames(1);
  }
  return 0;
}
