// The autopilot in the real game, headless: it plays from the title through the
// garage into matches, watches the revive ad, replays, visits the garage after the
// second match, prints one JSON line per match and quits after --matches. A script stands in for the enemies: it
// destroys the player's car every 40 s of game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/app/GameRun.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {
namespace fs = std::filesystem;

std::vector<nlohmann::json> MatchLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("{\"match\":")) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

testing::GameRun Autoplay(const fs::path& dir, const std::string& seed) {
  std::string script;
  for (int i = 0; i < 12; ++i) script += "wait 40\ncall VantorPlayerEntity TakeDamage 100000\n";
  fs::create_directories(dir);
  return testing::RunGame({"--headless", "--mute", "--seed", seed, "--data-dir", (dir / "data").string(), "--autoplay",
                           "--enemies", "0", "--matches", "3", "--script", testing::WriteScript(dir.string(), script)});
}

TEST(AutopilotRun, PlaysMatchesReportsEachAndQuits) {
  const fs::path dir = testing::MakeTempDir("vantor-autoplay");
  testing::GameRun run = Autoplay(dir / "a", "11");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto matches = MatchLines(run.output);
  ASSERT_EQ(matches.size(), 3u) << run.output;  // it quit after the third, before the script's end
  int coins = 0;
  for (size_t i = 0; i < matches.size(); ++i) {
    const auto& m = matches[i];
    SCOPED_TRACE(m.dump());
    EXPECT_EQ(m["match"], i + 1);
    // The third match follows a garage visit, which may have bought a car.
    if (i < 2) {
      EXPECT_EQ(m["car"], "Scout");
    }
    // Destroyed once, revived by the watched ad, destroyed again.
    EXPECT_EQ(m["revived"], true);
    int deaths = 0;
    for (const auto& [cause, count] : m["deathsByCause"].items()) deaths += count.get<int>();
    EXPECT_EQ(deaths, 2);
    EXPECT_GT(m["survivedSeconds"].get<double>(), 40.0);
    EXPECT_GE(m["kills"].get<int>(), 0);
    coins += m["coins"].get<int>();
  }
  EXPECT_GT(coins, 0);
  // The same seed plays the same matches.
  testing::GameRun again = Autoplay(dir / "b", "11");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(MatchLines(again.output), matches);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vantor::game
