#include "engine/audio/SynthScore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <thread>
#include <tuple>

#include "engine/core/UsableCpus.h"

namespace vantor {

void SynthScore::Render(SynthBuffer& out, bool wrap) const {
  // Each distinct note once, on several threads: a note depends on nothing but
  // its instrument, pitch and length, so the result is the same however it is shared out.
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
  std::vector<std::vector<float>> rendered(distinct.size());
  const float rate = static_cast<float>(out.rate());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < distinct.size(); i = next++) rendered[i] = distinct[i]->instrument(distinct[i]->note, rate);
  };
  const size_t threads = std::min<size_t>(static_cast<size_t>(UsableCpus()), 8);
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < std::min(threads, distinct.size()); ++t) helpers.emplace_back(work);
  work();
  for (std::thread& h : helpers) h.join();
  for (size_t i = 0; i < notes_.size(); ++i)
    synth::Place(out, rendered[slot[i]], notes_[i].note.start, notes_[i].note.gain, notes_[i].note.pan, wrap);
}

}  // namespace vantor
