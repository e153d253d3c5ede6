#pragma once
// The notes of a piece, gathered first and rendered together: each distinct
// instrument, pitch and length is synthesised once however often it is played,
// which is most of the cost of a repeating tune saved.
#include <vector>

#include "engine/audio/SynthInstruments.h"

namespace vantor {

class SynthScore {
 public:
  void Add(synth::Instrument instrument, const synth::Note& note) { notes_.push_back({instrument, note}); }
  void Render(SynthBuffer& out, bool wrap) const;

 private:
  struct Entry {
    synth::Instrument instrument;
    synth::Note note;
  };
  std::vector<Entry> notes_;
};

}  // namespace vantor
