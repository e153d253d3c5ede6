#pragma once
// A colour texture for drawing into or uploading to: RGBA8, linear filtering,
// clamped at the edges, its content undefined. Left bound.
#include <epoxy/gl.h>

namespace vantor {

GLuint MakeColorTexture(int width, int height);

}  // namespace vantor
