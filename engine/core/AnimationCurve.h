#pragma once
// A keyframed curve: values at times, joined by cubic Hermite segments through
// each key's in and out tangents. Before the first key and after the last the
// curve holds the end values, or repeats its keyed span when it loops.
#include <initializer_list>
#include <vector>

namespace vantor {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving it
};

enum class CurveWrap { Clamp, Loop };

class AnimationCurve {
 public:
  CurveWrap wrap = CurveWrap::Clamp;

  AnimationCurve() = default;
  // Keys are kept sorted by time; two keys at the same time keep the later one.
  AnimationCurve(std::initializer_list<Keyframe> keys);

  void AddKey(const Keyframe& key);
  float Evaluate(float time) const;  // 0 for a curve without keys
  const std::vector<Keyframe>& keys() const { return keys_; }

  // Common shapes over [timeStart, timeEnd]: a straight line and a smooth
  // ease in and out (flat tangents at both ends).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace vantor
