#pragma once
// The window sizes the settings screen steps through, and their stored form ("1600x900").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Platform.h"

namespace vantor::game {

inline constexpr WindowSize kDefaultWindowSize{1280, 720};

// The common sizes that fit the display, smallest first; the default size always.
// A zero display (no window) stands for the headless surface, 1920x1080.
std::vector<WindowSize> WindowSizeChoices(WindowSize display);
// The next larger choice after current, or the smallest again.
WindowSize NextWindowSize(WindowSize current, WindowSize display);

std::string FormatWindowSize(WindowSize size);
// Null for anything but "WIDTHxHEIGHT" within 64..16384 each way.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace vantor::game
