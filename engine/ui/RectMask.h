#pragma once
// Clips everything below its object to its rectangle (a scroll view's
// viewport), for drawing and for pointer hits; screen-space canvases only.
#include "engine/ui/UiComponent.h"

namespace vantor {

class RectMask : public UiComponent {};

}  // namespace vantor
