#include "engine/ui/UiKinds.h"

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectMask.h"

namespace vantor {
namespace {

UiKind Classify(const Component& component) {
  UiKind kind;
  kind.graphic = dynamic_cast<const Graphic*>(&component) != nullptr;
  kind.modal = dynamic_cast<const Modal*>(&component) != nullptr;
  kind.inputField = dynamic_cast<const InputField*>(&component) != nullptr;
  kind.rectMask = dynamic_cast<const RectMask*>(&component) != nullptr;
  return kind;
}

}  // namespace

UiKind KindOf(const Component& component) {
  // Keyed by the address of the type's type_info, in a small table with one slot per
  // hash: the game has a few dozen component types, and a type that loses its slot
  // to another is only classified again. Two type_info objects of one type give the
  // same answer.
  struct Slot {
    const std::type_info* type = nullptr;
    UiKind kind;
  };
  static std::array<Slot, 256> slots;
  const std::type_info* type = &typeid(component);
  const auto bits = reinterpret_cast<std::uintptr_t>(type);
  Slot& slot = slots[((bits >> 3) * 0x9E3779B97F4A7C15ull) >> 56];
  if (slot.type != type) slot = {type, Classify(component)};
  return slot.kind;
}

}  // namespace vantor
