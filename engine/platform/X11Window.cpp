/*
 * Asks the X server about a window, and moves it, over the display connection and window handle
 * that SDL already holds. Each function first calls Handles and answers false when that fails.
 * Without VANTOR_HAVE_X11 all three are stubs answering false, so callers can fall back to SDL.
 */
#include "engine/platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VANTOR_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace vantor::x11 {

#ifdef VANTOR_HAVE_X11
namespace {

bool Handles(SDL_Window* window, Display*& display, Window& handle) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the version is filled in first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  handle = info.info.x11.window;
  return display && handle;
}

}  // namespace

bool RealSize(SDL_Window* window, int& width, int& height) {
  Display* display = nullptr;
  Window handle = 0;
  if (!Handles(window, display, handle)) return false;
  // Waits until the server has worked through earlier requests, so the size read next reflects
  // them.
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, handle, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return width > 0 && height > 0;
}

bool Unmanaged(SDL_Window* window) {
  Display* display = nullptr;
  Window handle = 0;
  if (!Handles(window, display, handle)) return false;
  // A window manager that follows the desktop conventions names itself on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The lookup does not create the atom, so None means that no client has ever used this name on
  // the server.
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                        &type, &format, &items, &remaining, &data);
  // Xlib allocated the property's data; only the item count matters here.
  if (data) XFree(data);
  return status != Success || items == 0;
}

bool MoveResize(SDL_Window* window, int x, int y, int width, int height) {
  Display* display = nullptr;
  Window handle = 0;
  // Sizes must be positive before the casts below, which would turn -1 into a huge unsigned value.
  if (!Handles(window, display, handle) || width <= 0 || height <= 0) return false;
  XMoveResizeWindow(display, handle, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XRaiseWindow(display, handle);
  XSync(display, False);
  return true;
}

#else

bool RealSize(SDL_Window*, int&, int&) { return false; }
bool Unmanaged(SDL_Window*) { return false; }
bool MoveResize(SDL_Window*, int, int, int, int) { return false; }

#endif

}  // namespace vantor::x11
