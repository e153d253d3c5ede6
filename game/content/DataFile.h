#pragma once
// Reading the game's content files: every field is looked up with its path, so a
// missing or malformed value stops start-up with one line naming the file, the
// field and what was expected.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"

namespace vantor::game {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataField {
 public:
  DataField(const nlohmann::json& value, std::string file, std::string path)
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

  DataField operator[](std::string_view key) const;  // the key must exist
  bool Has(std::string_view key) const;
  DataField At(size_t index) const;
  size_t Size() const;  // the field must be an array

  float Number() const;
  float Number(float min, float max) const;  // also range-checked
  int Integer() const;
  int Integer(int min, int max) const;
  bool Bool() const;
  std::string String() const;  // non-empty
  Vec3 Vector3() const;        // [x, y, z]
  Color ColorValue() const;    // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1

  [[noreturn]] void Fail(const std::string& expected) const;
  const std::string& path() const { return path_; }

 private:
  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

// Owns a parsed file; root() reads it. Throws DataError for an unreadable or invalid file.
class DataFile {
 public:
  explicit DataFile(const std::string& path);
  DataField root() const { return DataField(json_, path_, ""); }

 private:
  std::string path_;
  nlohmann::json json_;
};

// Folder of the content files: VANTOR_ASSETS_DIR from the environment, else the installed
// folder beside the running binary (bin/../share/vantor-arena/assets), else the build's source folder.
std::string AssetsDir();

}  // namespace vantor::game
