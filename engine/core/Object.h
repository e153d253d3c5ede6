#pragma once
// Base of everything that lives in a world and can be referred to weakly.
#include <memory>

namespace vantor {

class Object {
 public:
  Object() : anchor_(std::make_shared<Object*>(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *anchor_ = nullptr; }

  const std::shared_ptr<Object*>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<Object*> anchor_;
};

// A weak handle: tests false once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) anchor_ = static_cast<const Object*>(target)->anchor();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return anchor_ && *anchor_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<Object*> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace vantor
