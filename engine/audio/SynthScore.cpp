#include "engine/audio/SynthScore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <thread>
#include <tuple>

#include "engine/core/UsableCpus.h"

namespace vantor {
namespace {
// Distinct notes rendered at a time: a piece's notes are placed in order as they are
// rendered, and each is let go after its last use, so a theme does not hold every
// rendered note at once.
constexpr size_t kNotesAWave = 16;
}  // namespace

void SynthScore::Render(SynthBuffer& out, bool wrap) const {
  // Each distinct note once, on several threads: a note depends on nothing but
  // its instrument, pitch and length, so the result is the same however it is shared out.
  // Distinct notes are numbered in order of first use.
  using Key = std::tuple<uintptr_t, float, double>;
  std::map<Key, size_t> index;
  std::vector<const Entry*> distinct;
  std::vector<size_t> slot(notes_.size());
  for (size_t i = 0; i < notes_.size(); ++i) {
    const Entry& e = notes_[i];
    auto [it, added] = index.try_emplace(Key{reinterpret_cast<uintptr_t>(e.instrument), e.note.frequency, e.note.length},
                                         distinct.size());
    if (added) distinct.push_back(&e);
    slot[i] = it->second;
  }
  std::vector<size_t> lastUse(distinct.size());
  for (size_t i = 0; i < notes_.size(); ++i) lastUse[slot[i]] = i;

  std::vector<std::vector<float>> rendered(distinct.size());
  const float rate = static_cast<float>(out.rate());
  const size_t threads = std::min<size_t>(static_cast<size_t>(UsableCpus()), 8);
  auto renderRange = [&](size_t from, size_t to) {
    std::atomic<size_t> next{from};
    auto work = [&] {
      for (size_t i = next++; i < to; i = next++) rendered[i] = distinct[i]->instrument(distinct[i]->note, rate);
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < std::min(threads, to - from); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
  };
  // Notes are placed in the score's order whatever the waves, so the sum is the same to the bit.
  size_t placed = 0, ready = 0;
  while (placed < notes_.size()) {
    size_t end = placed, upTo = ready;
    while (end < notes_.size() && (slot[end] < upTo || upTo - ready < kNotesAWave)) upTo = std::max(upTo, slot[end++] + 1);
    renderRange(ready, upTo);
    for (; placed < end; ++placed) {
      const synth::Note& note = notes_[placed].note;
      synth::Place(out, rendered[slot[placed]], note.start, note.gain, note.pan, wrap);
      if (lastUse[slot[placed]] == placed) std::vector<float>().swap(rendered[slot[placed]]);
    }
    ready = upTo;
  }
}

}  // namespace vantor
