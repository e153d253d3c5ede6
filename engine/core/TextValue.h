#pragma once
// Strict reading of values written as text (script words, operation arguments):
// the whole word must be the value, and numbers must be finite.
#include <string_view>

namespace vantor {

bool ParseBool(std::string_view text, bool& out);  // true/false or 1/0
bool ParseInt(std::string_view text, int& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);

}  // namespace vantor
