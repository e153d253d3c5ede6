#pragma once
// Frame clock of the current world. Inside a fixed step deltaTime reads the fixed
// step and time the fixed time, as game code expects.
namespace vantor {

struct Time {
  static inline float deltaTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float time = 0.0f;
  static inline float unscaledTime = 0.0f;
  static inline float fixedTime = 0.0f;
  static inline const float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1.0f;
  static inline int frameCount = 0;
  static inline int targetFrameRate = -1;  // -1: as fast as the backend allows
  static inline bool inFixedTimeStep = false;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  static void Reset();
};

inline void Time::Reset() {
  deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0.0f;
  timeScale = 1.0f;
  frameCount = 0;
  targetFrameRate = -1;
  inFixedTimeStep = false;
}

}  // namespace vantor
