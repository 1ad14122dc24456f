#pragma once
// Signals: typed events between objects.
//
//   Signal<int, bool> finished;
//   finished.connect(this, [this](int score, bool ok) { ... });  // cut when `this` is freed
//   finished.emit(120, true);
//
// Emission is safe against listeners that connect, disconnect or free nodes while it runs:
// listeners connected during an emission are called from the next one, disconnected ones are
// skipped at once. A deferred connection delivers at the end of the listener's frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {

namespace detail {

struct SignalCoreBase {
  virtual ~SignalCoreBase() = default;
  virtual void disconnect(uint64_t slot_id) = 0;
  virtual bool is_connected(uint64_t slot_id) const = 0;
};

// Runs `call` at the end of the frame of the tree that holds the listener node (immediately when
// the listener is no node inside a tree). Defined with the scene tree.
void defer_to_listener(ObjectId listener, std::function<void()> call);

}  // namespace detail

// A handle to one connection. Copyable; does not disconnect by itself.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}

  void disconnect() {
    if (auto core = core_.lock()) core->disconnect(id_);
    core_.reset();
  }
  bool connected() const {
    auto core = core_.lock();
    return core && core->is_connected(id_);
  }

 private:
  std::weak_ptr<detail::SignalCoreBase> core_;
  uint64_t id_ = 0;
};

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;

  // A connection that lives until it is disconnected or the signal is destroyed.
  Connection connect(Slot fn) { return add(0, false, std::move(fn)); }

  // A connection cut automatically once `listener` is destroyed.
  Connection connect(const Object* listener, Slot fn) {
    return add(listener ? listener->object_id() : 0, false, std::move(fn));
  }

  template <class T>
  Connection connect(T* listener, void (T::*method)(Args...)) {
    return add(listener->object_id(), false, [listener, method](Args... args) { (listener->*method)(args...); });
  }

  // Delivered at the end of the frame in which the signal was emitted, if the listener still lives.
  Connection connect_deferred(const Object* listener, Slot fn) {
    return add(listener ? listener->object_id() : 0, true, std::move(fn));
  }

  void emit(Args... args) {
    if (!core_) return;
    std::shared_ptr<Core> core = core_;  // the signal's owner may be destroyed by a listener
    ++core->emitting;
    const size_t count = core->slots.size();
    for (size_t i = 0; i < count; ++i) {
      SlotEntry& slot = core->slots[i];
      if (slot.dead) continue;
      if (slot.listener != 0 && !Object::is_alive(slot.listener)) {
        slot.dead = true;
        core->dirty = true;
        continue;
      }
      if (slot.deferred) {
        detail::defer_to_listener(slot.listener, [fn = slot.fn, tuple = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
          std::apply(fn, tuple);
        });
      } else {
        slot.fn(args...);
      }
    }
    if (--core->emitting == 0) core->settle();
  }

  // Live connections (listeners that are gone do not count).
  size_t connection_count() const {
    if (!core_) return 0;
    size_t n = 0;
    for (const auto* list : {&core_->slots, &core_->pending}) {
      for (const SlotEntry& s : *list) {
        if (!s.dead && (s.listener == 0 || Object::is_alive(s.listener))) ++n;
      }
    }
    return n;
  }

  void disconnect_all() {
    if (!core_) return;
    for (auto* list : {&core_->slots, &core_->pending}) {
      for (SlotEntry& s : *list) s.dead = true;
    }
    core_->dirty = true;
    if (core_->emitting == 0) core_->settle();
  }

 private:
  struct SlotEntry {
    uint64_t id;
    ObjectId listener;
    bool deferred;
    bool dead;
    Slot fn;
  };

  struct Core final : detail::SignalCoreBase {
    std::vector<SlotEntry> slots;
    std::vector<SlotEntry> pending;  // connected while emitting
    uint64_t next_id = 1;
    int emitting = 0;
    bool dirty = false;

    void disconnect(uint64_t id) override {
      for (auto* list : {&slots, &pending}) {
        for (SlotEntry& s : *list) {
          if (s.id == id) s.dead = true;
        }
      }
      dirty = true;
      if (emitting == 0) settle();
    }
    bool is_connected(uint64_t id) const override {
      for (const auto* list : {&slots, &pending}) {
        for (const SlotEntry& s : *list) {
          if (s.id == id) return !s.dead && (s.listener == 0 || Object::is_alive(s.listener));
        }
      }
      return false;
    }
    void settle() {
      if (dirty) {
        std::erase_if(slots, [](const SlotEntry& s) { return s.dead; });
        std::erase_if(pending, [](const SlotEntry& s) { return s.dead; });
        dirty = false;
      }
      for (SlotEntry& s : pending) slots.push_back(std::move(s));
      pending.clear();
    }
  };

  Connection add(ObjectId listener, bool deferred, Slot fn) {
    if (!core_) core_ = std::make_shared<Core>();
    uint64_t id = core_->next_id++;
    auto& list = core_->emitting > 0 ? core_->pending : core_->slots;
    list.push_back({id, listener, deferred, false, std::move(fn)});
    return Connection(core_, id);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace eng
