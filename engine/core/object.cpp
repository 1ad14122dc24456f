#include "engine/core/object.hpp"

#include <vector>

namespace eng {

namespace {

// A slot map: ids are (generation << 32 | index + 1); a freed slot bumps its generation so old
// ids never match a new object. Main thread only, like all game logic.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> free_list;
  size_t live = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = registry();
  uint32_t index;
  if (!r.free_list.empty()) {
    index = r.free_list.back();
    r.free_list.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& slot = r.slots[index];
  slot.object = this;
  id_ = (ObjectId{slot.generation} << 32) | (ObjectId{index} + 1);
  ++r.live;
}

Object::~Object() {
  Registry& r = registry();
  auto index = static_cast<uint32_t>((id_ & 0xffffffffu) - 1);
  Slot& slot = r.slots[index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  r.free_list.push_back(index);
  --r.live;
}

Object* Object::from_id(ObjectId id) {
  if (id == 0) return nullptr;
  Registry& r = registry();
  uint64_t index = (id & 0xffffffffu) - 1;
  if (index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[index];
  if (slot.generation != static_cast<uint32_t>(id >> 32)) return nullptr;
  return slot.object;
}

size_t Object::live_count() { return registry().live; }

}  // namespace eng
