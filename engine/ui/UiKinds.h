#pragma once
// What a component is to the interface's walks (drawing, masking), found once per
// type: the walks meet every component of every element each frame, and a failed
// dynamic_cast searches the whole class tree.
#include "engine/core/Component.h"

namespace vantor {

struct UiKind {
  bool graphic = false;
  bool modal = false;
  bool inputField = false;
  bool rectMask = false;
};

UiKind KindOf(const Component& component);

}  // namespace vantor
