#pragma once
// A small stereo room (parallel damped combs into allpasses). On a looping
// buffer the room first hears the end of the loop, so the tail of the last bar
// rings into the first and the loop point cannot be heard.
#include <span>
#include <vector>

#include "engine/audio/SynthBuffer.h"

namespace vantor {

class SynthReverb {
 public:
  SynthReverb(float roomSize, float damping);
  void Apply(SynthBuffer& stereo, float wet, bool loop);

 private:
  static constexpr int kCombs = 6;
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> line;
    size_t at = 0;
    void Run(std::span<float> signal);
  };
  // One side of the room over a stretch of input; its output goes to out.
  void Run(int side, std::span<const float> in, std::span<float> out);

  float feedback_;
  float damping_;
  Comb combs_[2][kCombs];
  std::vector<Allpass> allpasses_[2];
};

}  // namespace vantor
