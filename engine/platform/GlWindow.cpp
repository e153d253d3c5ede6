#include "engine/platform/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/X11Window.h"

namespace vantor {

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& s, std::string& error) {
  // Mesa's drivers then take GL calls on a thread of their own, so the game's thread
  // does not pay for vertex work and triangle setup; read before the driver loads.
  setenv("mesa_glthread", "true", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; that is no window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display: SDL's " + driver + " video driver shows nothing";
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // everything is drawn off-screen first
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                flags);
  if (!w->window_) {
    error = std::string("cannot create a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!s.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t GlWindow::id() const { return SDL_GetWindowID(window_); }

// On X11 the server's word holds: SDL may believe a mode change happened that no one
// carried out. X11 windows have no high-DPI scaling, so drawable and window agree.
void GlWindow::DrawableSize(int& width, int& height) const {
  if (!x11::RealSize(window_, width, height)) SDL_GL_GetDrawableSize(window_, &width, &height);
}
void GlWindow::WindowSize(int& width, int& height) const {
  if (!x11::RealSize(window_, width, height)) SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::SetWindowSize(int width, int height) {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, width, height);
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

bool GlWindow::DisplayUsableSize(int& width, int& height) const {
  SDL_Rect usable;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return false;
  width = usable.w;
  height = usable.h;
  return width > 0 && height > 0;
}

void GlWindow::SetFullScreen(bool on) {
  if (on && !fullScreen()) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    WindowSize(windowed_.w, windowed_.h);
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Without a window manager the request changes only SDL's books: the window is
  // sized here to what the mode means, the display's bounds or the size it had.
  if (!x11::Unmanaged(window_)) return;
  SDL_Rect want{windowed_.x, windowed_.y, windowed_.w, windowed_.h};
  if (on && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &want) != 0) return;
  if (want.w <= 0 || want.h <= 0) return;
  int width = 0, height = 0;
  if (x11::RealSize(window_, width, height) && (width != want.w || height != want.h))
    x11::MoveResize(window_, want.x, want.y, want.w, want.h);
  if (!on) SDL_SetWindowSize(window_, want.w, want.h);
}

bool GlWindow::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::MakeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void GlWindow::ReleaseCurrent() { SDL_GL_MakeCurrent(window_, nullptr); }

}  // namespace vantor
