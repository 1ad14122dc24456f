#pragma once
// The base of every identity object (nodes, tweens, timers): a unique id that stays valid as a
// key after the object is gone, so a Weak<T> can ask whether the object is still alive.
// Objects are not copyable.
#include <cstddef>
#include <cstdint>

namespace eng {

// 0 is never a live object. The low half is a slot index, the high half a generation.
using ObjectId = uint64_t;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId object_id() const { return id_; }

  // The live object with this id, or nullptr once it has been destroyed.
  static Object* from_id(ObjectId id);
  static bool is_alive(ObjectId id) { return from_id(id) != nullptr; }
  static size_t live_count();

 private:
  ObjectId id_;
};

}  // namespace eng
