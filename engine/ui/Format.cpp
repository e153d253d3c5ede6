/*
 * Builds the strings from digits of the magnitude and adds the sign separately, so padding and
 * grouping count digits only.
 */
#include "engine/ui/Format.h"

#include <cmath>
#include <cstdlib>

namespace vantor {
namespace {

// The digits of |v| without overflow for the most negative value.
std::string Digits(long long v) {
  // Negating as unsigned is well defined even for the minimum value, whose magnitude doesn't fit
  // in a long long.
  unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return std::to_string(magnitude);
}

std::string TwoDigits(long long v) {
  std::string digits = Digits(v);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return (v < 0 ? "-" : "") + digits;
}

}  // namespace

std::string FormatN0(long long value) {
  std::string digits = Digits(value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gets them at i = 1 and i =
    // 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string FormatMinutesSeconds(long long minutes, long long seconds) { return TwoDigits(minutes) + ":" + TwoDigits(seconds); }

std::string FormatClock(double totalSeconds) {
  // Infinity and NaN show as "00:00"; 125.5 shows as "02:05".
  if (!std::isfinite(totalSeconds)) totalSeconds = 0.0;
  auto minutes = static_cast<long long>(std::floor(totalSeconds / 60.0));
  auto seconds = static_cast<long long>(std::floor(std::fmod(totalSeconds, 60.0)));
  return FormatMinutesSeconds(minutes, seconds);
}

}  // namespace vantor
