#pragma once
// Base of the interface toolkit's own components.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

// Says which pointer events a component takes. The router gives an event to
// the first object, from the hit element upwards, with an enabled component
// that takes it. Components that do not derive from this are taken to receive
// every pointer event, so a game component should derive from it when it sits
// on a passive element (a label in a button) or takes only some events.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual bool HandlesPointer(PointerEventKind kind) const = 0;
};

class RectTransform;

class UiComponent : public Component, public PointerReceiver {
 public:
  bool HandlesPointer(PointerEventKind) const override { return false; }
  RectTransform* rectTransform() const;

 private:
  mutable Ref<RectTransform> rect_;  // looked up once it exists
};

}  // namespace vantor
