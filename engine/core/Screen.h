#pragma once
// Size of the drawing surface in pixels, set by the backend (1920x1080 when headless).
#include <functional>

namespace vantor {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Screen {
  static inline int width = 1920;
  static inline int height = 1080;
  static inline float dpi = 96.0f;
  static inline bool fullScreen = false;
  static inline Rect safeArea{0, 0, 1920, 1080};
  // Set by the window backend so full-screen requests reach it.
  static inline void (*fullScreenHandler)(bool) = nullptr;
  // Works out the safe area for the current size (a simulated notch, the display's
  // reserved edges); none: the whole surface. Asked again at every change of size.
  static inline std::function<Rect()> safeAreaSource;

  static void SetFullScreen(bool on) {
    fullScreen = on;
    if (fullScreenHandler) fullScreenHandler(on);
  }
  static void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = safeAreaSource ? safeAreaSource() : Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  // The headless surface, windowed, with no backend attached.
  static void Reset() {
    safeAreaSource = nullptr;
    SetSize(1920, 1080);
    dpi = 96.0f;
    fullScreen = false;
    fullScreenHandler = nullptr;
  }
};

}  // namespace vantor
