// Vantor Arena: command-line entry.
#include <chrono>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InputScriptCommands.h"
#include "engine/app/Monkey.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/RenderScriptCommands.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/UiScriptCommands.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Font.h"
#include "game/ads/HouseAdService.h"
#include "game/autoplay/Autopilot.h"
#include "game/autoplay/MonkeyRules.h"
#include "game/content/DataFile.h"
#include "game/scene/ArenaLayout.h"
#include "game/scene/GameScene.h"
#include "game/sound/GameSounds.h"

int main(int argc, char** argv) {
  using namespace vantor;
#if defined(__GLIBC__)
  // glibc gives every thread its own heap and keeps what it freed there: the start-up
  // sound synthesis and a software rasteriser's threads would hold tens of megabytes.
  mallopt(M_ARENA_MAX, 2);
  // Blocks of 1 MB and up get pages of their own, given back whole when freed. Left to
  // itself glibc raises that bound to the largest block freed so far (up to 32 MB): after
  // the music's synthesis buffers, the clips, the sound device's copies and the driver's
  // targets all landed inside the heaps, whose freed space is never returned. The driver's
  // per-frame buffers stay below it, so no frame pays for fresh pages.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
  CLI::App cli{"Vantor Arena: arena car combat"};
  cli.name("vantor-arena");
  AppOptions options;
  AddEngineOptions(cli, options);
  std::string adsMode = "house";
  cli.add_option("--ads", adsMode, "Ad service for the run: house (default), no-fill, init-fail or off")
      ->check(CLI::IsMember(game::AdServiceModeNames()));
  int enemies = -1;
  cli.add_option("--enemies", enemies, "Enemy cars kept alive in a match, instead of the arena's wantedEnemyCount")
      ->check(CLI::Range(0, game::kMaxEnemies));
  bool autoplay = false;
  int matches = 0;
  cli.add_flag("--autoplay", autoplay, "Let the autopilot play, through the player's inputs; one JSON line per match");
  cli.add_option("--matches", matches, "With --autoplay: quit after this many matches (default: play on)")
      ->check(CLI::Range(1, 1000000));
  if (int code = ParseCommandLine(cli, argc, argv); code >= 0) return code;
  game::HouseAdService::runMode = *game::ParseAdServiceMode(adsMode);
  Log::SetVerbose(options.verbose);
  // From here on a termination signal is a quit: everything below unwinds as at a normal end.
  QuitSignals::Install();

  const std::string dataDir = ResolveDataDir(options);
  // Before anything is written: a second copy would overwrite the first one's progress.
  DataFolderLock lock(dataDir);
  if (lock.state() == DataFolderLock::State::HeldByAnother) {
    Log::Errorf("vantor-arena is already running on the data folder {}", dataDir);
    return 3;
  }
  if (lock.state() == DataFolderLock::State::Unavailable)
    Log::Warning(fmt::format("cannot lock the data folder {} ({}); a second copy would not be stopped", dataDir,
                             lock.problem()));
  auto store = SettingsStore::Open(dataDir);
  SettingsStore::SetCurrent(store.get());
  if (!store->inMemory() && !Log::OpenFile(dataDir + "/vantor-arena.log"))
    Log::Errorf("cannot write the log file in {}", dataDir);
  Log::Infof("vantor-arena {} starting on the data folder {}", VANTOR_VERSION, dataDir);
  const uint64_t seed =
      options.seed ? *options.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);

  // Found on a worker while the window opens; the first frame's text needs it.
  if (!options.headless) Font::FindDefaultInBackground();
  auto platform = CreatePlatform(options);
  Screen::safeAreaSource = [options] { return ResolveSafeArea(options); };
  Screen::safeArea = Screen::safeAreaSource();
  AudioDevice::Open(platform->headless(), options.mute);

  ScriptRunner runner;
  game::RegisterGameScriptCommands(runner);
  RegisterInputCommands(runner);
  RegisterUiCommands(runner);
  RegisterRenderCommands(runner, *platform);
  if (!options.script.empty()) {
    std::string error;
    if (!runner.LoadFile(options.script, error)) {
      std::cerr << "vantor-arena: " << error << "\n";
      return 2;
    }
  }

  int code = 1;
  try {
    World world;
    // Without a window nothing is drawn and without a sound device nothing heard:
    // their per-frame work is skipped; the game decides the same either way.
    RenderSystem::Of(world).SetNeverDrawn(platform->headless());
    world.GetOrAddSystem<AudioSystem>().SetUnheard(AudioDevice::output() != AudioOutput::Device);
    game::BuildGameScene(world, enemies);
    if (autoplay) world.CreateObject("Autopilot")->AddComponent<game::Autopilot>()->matchesWanted = matches;
    Application app(options, *platform);
    // Heard sounds are synthesised on a worker once the first frame is up (a score's notes
    // spread over every processor, which held that frame back); a sound asked for
    // earlier starts when its clip is made. Unheard ones never are (only a one-shot's
    // length, when one plays, for its clock).
    if (AudioDevice::output() == AudioOutput::Device) app.afterFirstFrame = game::SynthesizeGameSounds;
    if (options.monkeySeconds > 0.0f) {
      Monkey monkey(seed, options.monkeySeconds, *platform);
      game::AddGameMonkeyRules(monkey);
      code = app.Run(world, nullptr, &monkey);
      store->onSave = nullptr;
      if (monkey.failed()) std::cerr << "vantor-arena: monkey: " << monkey.verdict() << "\n";
    } else {
      code = app.Run(world, options.script.empty() ? nullptr : &runner);
    }
  } catch (const game::DataError& e) {
    Log::Error(e.what());
    code = 1;
  }
  AudioDevice::Close();
  SettingsStore::SetCurrent(nullptr);
  store.reset();  // writes what waits; its last lines still reach the log file
  Log::CloseFile();
  return code;
}
