#pragma once
// Strict reading of values written as text (script words, operation arguments):
// the whole word must be the value, and numbers must be finite. And quoting such
// words back in a message, safe to print whatever they hold.
#include <string>
#include <string_view>

namespace vantor {

bool ParseBool(std::string_view text, bool& out);  // true/false or 1/0
bool ParseInt(std::string_view text, int& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);

// A word for a message line: in single quotes, control bytes, quotes and
// backslashes escaped (\n, \x00, \', \\), and a word longer than kQuotedMaxBytes
// cut there, with its whole length after it: 'aaaa...' (10485760 bytes).
inline constexpr size_t kQuotedMaxBytes = 48;
std::string Quoted(std::string_view word);
// The same without the quotes, for text echoed beside the fault (a wanted value).
std::string Printable(std::string_view text);

}  // namespace vantor
