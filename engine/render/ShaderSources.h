#pragma once
// GLSL of every program. The bodies stay within what GLSL ES 3.00 also accepts;
// only the header line differs between desktop GL 3.3 and GL ES 3.0.
#include <string>

namespace vantor::shaders {

std::string Header(bool gles);

extern const char* const kLitVertex;  // one mesh placed by uniforms
// Placement and material values per instance (locations 5 to 15).
extern const char* const kLitInstancedVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kShadowVertex;  // placement per instance (location 5)
extern const char* const kShadowFragment;
extern const char* const kBubbleVertex;
extern const char* const kBubbleFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kFullscreenVertex;
extern const char* const kPostFragment;
// Fills the ellipse inscribed in a pixel rectangle (uRect: x, y, width, height) with uColor.
extern const char* const kEllipseFragment;
// Shows the finished frame (uSource) in the window.
extern const char* const kCopyFragment;

}  // namespace vantor::shaders
