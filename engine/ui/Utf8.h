#pragma once
// UTF-8 to code points and back. Malformed bytes decode as U+FFFD, one per
// bad byte, so any text can be shown and edited without failing.
#include <string>
#include <string_view>
#include <vector>

namespace vantor::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
void Append(std::string& out, char32_t codePoint);
size_t Length(std::string_view text);  // in code points

}  // namespace vantor::utf8
