#pragma once
// An SDL window with an OpenGL 3.3 core context, resizable and high-DPI aware.
#include <memory>
#include <string>

struct SDL_Window;

namespace vantor {

struct WindowSettings {
  std::string title = "Vantor Arena";
  int width = 1280;   // in window units; the drawable may hold more pixels on high-DPI screens
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // for tests that only read the frame back
};

class GlWindow {
 public:
  // Null (and a reason in error) when no display or no suitable GL is available.
  static std::unique_ptr<GlWindow> Open(const WindowSettings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  uint32_t id() const;
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // Un-maximises first (a maximised window keeps its size) and centres the window on its display.
  void SetWindowSize(int width, int height);
  // The display's area left free of panels and docks; false when the system cannot tell.
  bool DisplayUsableSize(int& width, int& height) const;
  void SetFullScreen(bool on);
  bool fullScreen() const;
  bool vsync() const { return vsync_; }
  void Swap();
  // The context is current on one thread at a time: the calling one, or (released) none.
  bool MakeCurrent();
  void ReleaseCurrent();

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Area windowed_;  // where the window stood before full screen
};

}  // namespace vantor
