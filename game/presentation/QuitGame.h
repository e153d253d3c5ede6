#pragma once
// The menus' way out: makes every stored setting durable, then ends the run
// after this frame with exit code 0.
namespace vantor::game {

void QuitGame();

}  // namespace vantor::game
