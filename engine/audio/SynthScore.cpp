#include "engine/audio/SynthScore.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace vantor {

void SynthScore::Render(SynthBuffer& out, bool wrap) const {
  using Key = std::tuple<uintptr_t, float, double>;
  std::map<Key, std::vector<float>> rendered;
  const float rate = static_cast<float>(out.rate());
  for (const Entry& e : notes_) {
    auto [it, added] = rendered.try_emplace(Key{reinterpret_cast<uintptr_t>(e.instrument), e.note.frequency, e.note.length});
    if (added) it->second = e.instrument(e.note, rate);
    synth::Place(out, it->second, e.note.start, e.note.gain, e.note.pan, wrap);
  }
}

}  // namespace vantor
