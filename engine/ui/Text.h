#pragma once
// A text label: UTF-8 string, size in interface units, colour, alignment,
// wrapping, and cropping to its rectangle. An optional drop shadow keeps it
// readable over the scene.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace vantor {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32.0f;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Clip;
  Font* font = nullptr;  // the default font when none
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{2.0f, -2.0f};
  float scrollX = 0.0f;  // set by an input field to keep its caret in view

  void Populate(UiMesh& mesh, const UiDrawContext& context) override;
  // The layout for the current rectangle at a canvas pixel density; cached
  // until the text or any setting changes.
  const TextLayout& Layout(float pixelsPerUnit = 1.0f);
  // Width of the text on one line and its height, in units.
  Vec2 PreferredSize(float pixelsPerUnit = 1.0f);

 private:
  TextLayout layout_;
  TextSettings laidOutSettings_;
  std::string laidOutText_;
  uint32_t laidOutGeneration_ = 0;
};

}  // namespace vantor
