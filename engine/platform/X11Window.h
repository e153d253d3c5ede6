#pragma once
// What the X server itself says about a window, for desktops where SDL's own
// idea of the window can be wrong: without a window manager nobody carries out
// a full-screen request, so SDL reports the display's size while the window
// keeps its old one. All of it answers false where the window is not on X11.
struct SDL_Window;

namespace vantor::x11 {

// The window's size as the X server has it.
bool RealSize(SDL_Window* window, int& width, int& height);
// True when no window manager runs on the window's screen (nothing else will move or size it).
bool Unmanaged(SDL_Window* window);
// Moves and sizes the window on the X server directly, and waits until it is done.
bool MoveResize(SDL_Window* window, int x, int y, int width, int height);

}  // namespace vantor::x11
