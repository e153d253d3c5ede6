#pragma once
// A list of listeners that an interface control calls (click, submit, ...).
#include <functional>
#include <vector>

namespace vantor {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // A copy is called so a listener may add or remove listeners safely.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace vantor
