#pragma once
// A reference to an object that reads as empty once the object is destroyed. Actor lists keep
// Weak entries of removed actors; readers test them before use.
#include "engine/core/object.hpp"

namespace eng {

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : id_(object ? static_cast<const Object*>(object)->object_id() : 0) {}  // NOLINT

  // The object, or nullptr once it is gone.
  T* get() const { return id_ ? static_cast<T*>(Object::from_id(id_)) : nullptr; }
  bool valid() const { return get() != nullptr; }
  explicit operator bool() const { return valid(); }
  T* operator->() const { return get(); }

  ObjectId id() const { return id_; }
  void reset() { id_ = 0; }
  bool operator==(const Weak& o) const { return id_ == o.id_; }

 private:
  ObjectId id_ = 0;
};

}  // namespace eng
