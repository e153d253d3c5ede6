// Numbers a content file cannot mean: each stops start-up with a DataError naming
// the file and field, never an escaping library error or a value wrapped into range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/DataFile.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

TEST(DataFile, NumbersBeyondTheirTypeAreDataErrors) {
  const auto dir = testing::MakeTempDir("vantor-datafile");
  const std::string path = (dir / "data.json").string();
  struct Case {
    const char* json;
    bool integer;
    const char* error;
  } cases[] = {
      {R"({"n": 4e400})", false, "not valid JSON"},                                  // beyond a double: the parser's range error
      {R"({"n": 1e39})", false, "n: expected a number a float holds"},
      {R"({"n": -1e39})", false, "n: expected a number a float holds"},
      {R"({"n": 4294967297})", true, "n: expected a 32-bit whole number, found 4294967297"},  // would wrap to 1
      {R"({"n": -2147483649})", true, "n: expected a 32-bit whole number"},
      {R"({"n": 18446744073709551615})", true, "n: expected a 32-bit whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::ofstream(path, std::ios::trunc) << c.json;
    try {
      DataFile file(path);
      if (c.integer)
        file.root()["n"].Integer(0, 10);
      else
        file.root()["n"].Number();
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(path, 0), 0u) << e.what();
    }
  }
  std::ofstream(path, std::ios::trunc) << R"({"i": 2147483647, "f": 3.0e38})";
  DataFile file(path);
  EXPECT_EQ(file.root()["i"].Integer(), 2147483647);
  EXPECT_FLOAT_EQ(file.root()["f"].Number(), 3.0e38f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantor::game
