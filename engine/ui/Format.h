#pragma once
// The interface's number formats.
#include <string>

namespace vantor {

// "N0": thousands grouped with commas, no decimals (2500 -> "2,500", -1234 -> "-1,234").
std::string FormatN0(long long value);
// "{0:00}:{1:00}": each number with at least two digits (7, 5 -> "07:05"; 100, 0 -> "100:00").
std::string FormatMinutesSeconds(long long minutes, long long seconds);
// Whole minutes, then whole seconds (the floating-point remainder), of a time in seconds.
std::string FormatClock(double totalSeconds);

}  // namespace vantor
