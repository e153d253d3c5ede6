/*
 * Picks the window sizes that suit a display, steps through them with a wrap at the end, and turns
 * a size into text and back. The functions share no state, but stepping relies on kCommonSizes
 * being sorted by width, then height.
 */
#include "game/presentation/WindowSizes.h"

#include <array>
#include <charconv>

namespace vantor::game {
namespace {
constexpr std::array<WindowSize, 5> kCommonSizes = {
    {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
constexpr WindowSize kHeadlessSurface{1920, 1080};
constexpr int kSmallest = 64, kLargest = 16384;

bool Before(WindowSize a, WindowSize b) { return a.width < b.width || (a.width == b.width && a.height < b.height); }

// Reads one side, moving text past it.
std::optional<int> ReadSide(std::string_view& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow sets error, and a minus sign parses but fails the lower bound. Leading spaces are not
  // skipped, so they fail too.
  if (error != std::errc() || end == text.data() || value < kSmallest || value > kLargest) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}
}  // namespace

std::vector<WindowSize> WindowSizeChoices(WindowSize display) {
  if (display.width <= 0 || display.height <= 0) display = kHeadlessSurface;
  std::vector<WindowSize> choices;
  for (WindowSize size : kCommonSizes)
    if (size == kDefaultWindowSize || (size.width <= display.width && size.height <= display.height))
      choices.push_back(size);
  return choices;
}

WindowSize NextWindowSize(WindowSize current, WindowSize display) {
  const std::vector<WindowSize> choices = WindowSizeChoices(display);
  // current need not be a listed size: 1700x900 goes on to 1920x1080 if that fits. front() always
  // exists, because the default size is never filtered out.
  for (WindowSize size : choices)
    if (Before(current, size)) return size;
  return choices.front();
}

std::string FormatWindowSize(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const std::optional<int> width = ReadSide(text);
  if (!width || text.empty() || text.front() != 'x') return std::nullopt;
  text.remove_prefix(1);
  const std::optional<int> height = ReadSide(text);
  // Leftover text, as in "1600x900p", rejects the whole string.
  if (!height || !text.empty()) return std::nullopt;
  return WindowSize{*width, *height};
}

}  // namespace vantor::game
