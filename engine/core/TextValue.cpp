/*
 * Parses whole words into typed values and makes raw text fit on one line of a message. The
 * parsers reject surrounding spaces and trailing characters and report success through the return
 * value. Quoted and Printable share Escaped, which cuts long input and escapes control bytes.
 */
#include "engine/core/TextValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace vantor {

bool ParseBool(std::string_view text, bool& out) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}

bool ParseInt(std::string_view text, int& out) {
  // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseDouble(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads inf and nan, which isfinite turns away; out is written only on success.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  double value = 0.0;
  // Checked before the cast, since converting a double beyond float's range is undefined.
  if (!ParseDouble(text, value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

namespace {
// The word escaped and cut for one line of a message; the length note when cut.
std::string Escaped(std::string_view word, bool quoted, std::string& lengthNote) {
  std::string_view shown = word;
  if (shown.size() > kQuotedMaxBytes) {
    size_t end = kQuotedMaxBytes;
    // Cut before a UTF-8 character the limit would split.
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
    shown = word.substr(0, end);
    lengthNote = " (" + std::to_string(word.size()) + " bytes)";
  }
  std::string out;
  // Bytes from 0x80 up pass through unchanged, which keeps UTF-8 text readable.
  for (char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else if (c == '\'' && quoted) out += "\\'";
    else if (byte < 0x20 || byte == 0x7F) out += fmt::format("\\x{:02X}", byte);
    else out += c;
  }
  if (shown.size() < word.size()) out += "...";
  return out;
}
}  // namespace

std::string Quoted(std::string_view word) {
  std::string lengthNote;
  std::string text = Escaped(word, true, lengthNote);
  return "'" + text + "'" + lengthNote;
}

std::string Printable(std::string_view text) {
  std::string lengthNote;
  // The note is appended by reference after Escaped has returned, so it is already filled in.
  return Escaped(text, false, lengthNote) + lengthNote;
}

}  // namespace vantor
