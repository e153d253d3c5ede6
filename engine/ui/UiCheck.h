#pragma once
// Checks the interface a player sees now, as a reviewer would look at a screenshot:
// two pointer targets overlapping where neither holds the other (both drawn: an
// invisible touch area under the controls is no clash), a label whose laid-out
// text is larger than its rectangle or cut by a mask, and a pointer target reaching
// past the screen's edge or out of its safe area. With a screen over the others up
// (Modal), only what can be reached is looked at: that screen and the canvases above it.
// Elements wholly off the screen (a menu slid away) or shrunk to nothing count as hidden.
#include <string>
#include <vector>

namespace vantor {

class UiSystem;

struct UiFault {
  enum class Kind { Overlap, TextTooLarge, TextMasked, OffScreen, OutsideSafeArea };
  Kind kind;
  std::string element;  // object path
  std::string other;    // the second element of an overlap
  std::string detail;
  std::string Describe() const;
};

class UiCheck {
 public:
  // A target larger than this part of the screen in both directions is a catcher (a
  // backdrop, a tap-anywhere area), not a target that could be mistaken for another.
  static constexpr float kCatcherFraction = 0.98f;
  // Pixels two rectangles may share, or reach past an edge, before it counts.
  static constexpr float kTolerance = 1.5f;

  static std::vector<UiFault> Run(UiSystem& ui);
  // One fault a line.
  static std::string Describe(const std::vector<UiFault>& faults);
};

}  // namespace vantor
