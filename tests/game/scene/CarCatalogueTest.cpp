/*
 * Loads the shipped car catalogue, then spoils it one field at a time and expects errors that name
 * the field and what belongs there. A file that is not JSON at all is tried separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/DataFile.h"
#include "game/economy/CarCatalogue.h"
#include "tests/game/scene/SpoiledFiles.h"

namespace vantor::game {
namespace {

// Its counts and the first car's ownership are the loader's own checks.
TEST(CarCatalogue, TheShippedCatalogueLoads) {
  EXPECT_NO_THROW(LoadCarCatalogue(AssetsDir() + "/catalogue.json"));
}

TEST(CarCatalogue, BadFilesNameTheFileTheFieldAndWhatWasExpected) {
  // The edits reach by index into the shipped file, which therefore needs at least five cars and
  // two paints.
  ExpectRejected("catalogue.json", {
      {[](auto& j) { j["cars"][2].erase("maxSpeed"); }, "cars[2].maxSpeed: expected a value, found nothing"},
      {[](auto& j) { j["cars"][1]["maxHealth"] = "lots"; }, "cars[1].maxHealth: expected a number"},
      {[](auto& j) { j["cars"][0]["ownedByDefault"] = false; }, "cars[0].ownedByDefault: expected true for the first car"},
      {[](auto& j) { j["cars"][3]["name"] = j["cars"][0]["name"]; }, "cars[3].name: expected a name no other car has"},
      {[](auto& j) { j["paints"][1]["color"] = "blue"; }, "paints[1].color: expected a colour"},
      {[](auto& j) { j["cars"][4]["body"]["style"] = "boat"; }, "cars[4].body.style: expected one of"},
  }, [](const std::string& path) { LoadCarCatalogue(path); });
  auto dir = testing::MakeTempDir("vantor-catalogue");
  std::ofstream(dir / "broken.json") << "{ not json";
  // A syntax error has to arrive as DataError too; the JSON parser's own exception type would fail
  // here.
  EXPECT_THROW(LoadCarCatalogue((dir / "broken.json").string()), DataError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantor::game
