// Vantor Arena: command-line entry.
#include <chrono>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/scene/GameScene.h"

int main(int argc, char** argv) {
  using namespace vantor;
  CLI::App cli{"Vantor Arena: arena car combat"};
  cli.name("vantor-arena");
  AppOptions options;
  AddEngineOptions(cli, options);
  if (int code = ParseCommandLine(cli, argc, argv); code >= 0) return code;

  const std::string dataDir = ResolveDataDir(options);
  auto store = SettingsStore::Open(dataDir);
  SettingsStore::SetCurrent(store.get());
  if (!store->inMemory() && !Log::OpenFile(dataDir + "/vantor-arena.log"))
    Log::Errorf("cannot write the log file in {}", dataDir);
  Random::InitState(options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  ScriptRunner runner;
  game::RegisterGameScriptCommands(runner);
  if (!options.script.empty()) {
    std::string error;
    if (!runner.LoadFile(options.script, error)) {
      std::cerr << "vantor-arena: " << error << "\n";
      return 2;
    }
  }

  auto platform = CreatePlatform(options);
  int code;
  {
    World world;
    game::BuildGameScene(world);
    Application app(options, *platform);
    code = app.Run(world, options.script.empty() ? nullptr : &runner);
  }
  store->Save();
  SettingsStore::SetCurrent(nullptr);
  Log::CloseFile();
  return code;
}
