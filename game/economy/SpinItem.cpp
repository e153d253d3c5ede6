/*
 * Writes the prize's amount to its label, when it has one.
 */
#include "game/economy/SpinItem.h"

#include "engine/ui/Format.h"
#include "engine/ui/Text.h"

namespace vantor::game {

void SpinItem::Start() {
  if (text) text->text = FormatN0(value);
}

}  // namespace vantor::game
