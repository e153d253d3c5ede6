/*
 * Parses a JSON content file once and hands out small views that convert its fields to checked C++
 * values. A view holds a pointer into the parsed tree, the file name and the path walked so far;
 * indexing by key or position makes a new view with a longer path. Readers test the JSON type,
 * then any range, and report a mismatch by throwing with that path. Views own no JSON, so the
 * DataFile must outlive them.
 */
#include "game/content/DataFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <fmt/format.h>

namespace vantor::game {
namespace {
// The top level has an empty path and adds no dot: "cars" stays "cars", and a "speed" below it
// becomes "cars.speed".
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Reads two hex digits, so "80" gives 128 / 255, about 0.502. The caller must have checked the
// digits, as std::stoi throws an error of its own that names no field.
float Channel(const std::string& hex, size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; }
}  // namespace

void DataField::Fail(const std::string& expected) const {
  throw DataError(fmt::format("{}: {}: expected {}", file_, path_.empty() ? "(top level)" : path_, expected));
}

DataField DataField::operator[](std::string_view key) const {
  if (!value_->is_object()) Fail("an object");
  auto it = value_->find(key);
  // The error is raised from a view of the missing child, so its path names the absent field and
  // not the parent.
  if (it == value_->end()) DataField(*value_, file_, Join(path_, key)).Fail("a value, found nothing");
  return DataField(*it, file_, Join(path_, key));
}

bool DataField::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

DataField DataField::At(size_t index) const {
  if (!value_->is_array()) Fail("a list");
  // Index 2 in a list of two entries asks for "at least 3 entries".
  if (index >= value_->size()) Fail(fmt::format("at least {} entries", index + 1));
  return DataField((*value_)[index], file_, fmt::format("{}[{}]", path_, index));
}

size_t DataField::Size() const {
  if (!value_->is_array()) Fail("a list");
  return value_->size();
}

float DataField::Number() const {
  if (!value_->is_number()) Fail("a number");
  const double v = value_->get<double>();
  // A double such as 1e39 is beyond a float's range and must be refused before the cast. Negating
  // the comparison makes a NaN fail as well.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) Fail(fmt::format("a number a float holds, found {}", v));
  return static_cast<float>(v);
}

float DataField::Number(float min, float max) const {
  float v = Number();
  if (v < min || v > max) Fail(fmt::format("a number from {} to {}, found {}", min, max, v));
  return v;
}

int DataField::Integer() const {
  // The test is on the stored JSON type, so 3.0 is refused although its value is whole.
  if (!value_->is_number_integer()) Fail("a whole number");
  // Beyond 32 bits the value would wrap into another, possibly in-range one.
  const bool fits = value_->is_number_unsigned()
                        ? value_->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : value_->get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value_->get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) Fail(fmt::format("a 32-bit whole number, found {}", value_->dump()));
  return static_cast<int>(value_->get<int64_t>());
}

int DataField::Integer(int min, int max) const {
  int v = Integer();
  if (v < min || v > max) Fail(fmt::format("a whole number from {} to {}, found {}", min, max, v));
  return v;
}

bool DataField::Bool() const {
  if (!value_->is_boolean()) Fail("true or false");
  return value_->get<bool>();
}

std::string DataField::String() const {
  if (!value_->is_string() || value_->get<std::string>().empty()) Fail("a non-empty text");
  return value_->get<std::string>();
}

Vec3 DataField::Vector3() const {
  if (!value_->is_array() || value_->size() != 3) Fail("[x, y, z]");
  return {At(0).Number(), At(1).Number(), At(2).Number()};
}

Color DataField::ColorValue() const {
  if (value_->is_string()) {
    std::string s = value_->get<std::string>();
    // The lengths 7 and 9 count the '#'; the digit search starts after it.
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) Fail("a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // "#ff8000" reads as 1, 0.502, 0 and, without a fourth pair, alpha 1.
    return {Channel(s, 1), Channel(s, 3), Channel(s, 5), s.size() == 9 ? Channel(s, 7) : 1.0f};
  }
  if (!value_->is_array() || value_->size() < 3 || value_->size() > 4) Fail("a colour [r, g, b] or [r, g, b, a]");
  return {At(0).Number(0, 1), At(1).Number(0, 1), At(2).Number(0, 1), value_->size() == 4 ? At(3).Number(0, 1) : 1.0f};
}

DataFile::DataFile(const std::string& path) : path_(path) {
  std::ifstream in(path);
  if (!in) throw DataError(fmt::format("{}: cannot be read", path));
  try {
    json_ = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number beyond any range
    // Parser errors become DataError, so callers have one type to catch for both bad files and bad
    // fields.
    throw DataError(fmt::format("{}: not valid JSON ({})", path, e.what()));
  }
}

std::string AssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("VANTOR_ASSETS_DIR"); dir && *dir) return dir;
  // An installed game keeps its content beside its binary; a build in the tree reads the sources.
  std::error_code error;
  // The error_code form does not throw when the link cannot be read; the lookup then falls through
  // to the build's folder.
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = (binary.parent_path() / VANTOR_ASSETS_FROM_BINARY).lexically_normal();
    if (std::filesystem::is_directory(installed, error)) return installed.string();
  }
  return VANTOR_ASSETS_DIR;
}

}  // namespace vantor::game
