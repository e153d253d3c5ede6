#pragma once
// Checks that a loader rejects spoiled copies of a shipped content file with the
// message naming the file, the field and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/DataFile.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {

struct SpoiledCase {
  std::function<void(nlohmann::json&)> spoil;
  std::string message;  // what follows "<file>: " in the error
};

inline void ExpectRejected(const std::string& shippedFile, const std::vector<SpoiledCase>& cases,
                           const std::function<void(const std::string&)>& load) {
  auto dir = testing::MakeTempDir("vantor-spoiled");
  const nlohmann::json good = nlohmann::json::parse(std::ifstream(AssetsDir() + "/" + shippedFile));
  const std::string path = (dir / shippedFile).string();
  for (const auto& c : cases) {
    nlohmann::json j = good;
    c.spoil(j);
    std::ofstream(path) << j.dump();
    try {
      load(path);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(path + ": " + c.message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace vantor::game
