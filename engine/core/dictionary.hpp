#pragma once
// A map from Variant to Variant with reference semantics (copies share one map until
// duplicate()) that keeps the order in which keys were first inserted.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Variant;
class Array;

class Dictionary {
 public:
  using Entry = std::pair<Variant, Variant>;
  using Entries = std::vector<Entry>;

  Dictionary();
  Dictionary(std::initializer_list<Entry> entries);

  size_t size() const;
  bool empty() const;
  bool has(const Variant& key) const;
  // The stored value, or nullptr.
  const Variant* find(const Variant& key) const;
  Variant* find(const Variant& key);
  // The stored value, or fallback when the key is absent.
  Variant get(const Variant& key, const Variant& fallback) const;
  Variant get(const Variant& key) const;
  // Inserts nil for a new key.
  Variant& operator[](const Variant& key);
  void set(const Variant& key, Variant value);
  bool erase(const Variant& key);
  void clear();
  // Adds other's entries; existing keys are replaced only when overwrite is set.
  void merge(const Dictionary& other, bool overwrite = false);

  Array keys() const;
  Array values() const;
  const Entries& entries() const;
  Entries::const_iterator begin() const;
  Entries::const_iterator end() const;

  Dictionary duplicate(bool deep = false) const;
  bool same(const Dictionary& other) const { return data_ == other.data_; }
  // Equal when both hold equal values under equal keys (order does not matter).
  bool operator==(const Dictionary& other) const;

 private:
  struct Impl;
  std::shared_ptr<Impl> data_;
};

}  // namespace eng
