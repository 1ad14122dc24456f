/*
 * Keeps entries in a vector in insertion order and finds keys through Impl::locate(), which scans
 * while the vector is small and asks a hash index from 12 entries on. Writes look the key up
 * first, so a key already present is updated in place. Code that changes the vector must leave the
 * index matching it before the next lookup: insert() extends it, erase() and duplicate() rebuild
 * it, and clear() empties it.
 */
#include "engine/core/dictionary.hpp"

#include <unordered_map>

#include "engine/core/variant.hpp"

namespace eng {

// Entries in insertion order; a hash index is kept only once the map is large enough for a
// linear scan to cost more than hashing.
struct Dictionary::Impl {
  static constexpr size_t INDEX_FROM = 12;
  Entries entries;
  std::unordered_map<Variant, size_t, VariantHash> index;

  long locate(const Variant& key) const {
    if (entries.size() >= INDEX_FROM) {
      auto it = index.find(key);
      return it == index.end() ? -1 : static_cast<long>(it->second);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].first == key) return static_cast<long>(i);
    }
    return -1;
  }

  void reindex() {
    index.clear();
    if (entries.size() < INDEX_FROM) return;
    index.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
  }

  // The key must be absent, which callers check with find(). With 11 entries there is no index;
  // the 12th builds it for all 12, and the 13th adds just its own position, 12. The returned
  // reference lasts until the vector next grows or shifts.
  Variant& insert(const Variant& key, Variant value) {
    entries.emplace_back(key, std::move(value));
    if (entries.size() == INDEX_FROM) {
      reindex();
    } else if (entries.size() > INDEX_FROM) {
      index.emplace(key, entries.size() - 1);
    }
    return entries.back().second;
  }
};

Dictionary::Dictionary() : data_(std::make_shared<Impl>()) {}

Dictionary::Dictionary(std::initializer_list<Entry> entries) : Dictionary() {
  // A repeated key keeps its first position and takes the last value: {a:1, b:2, a:3} gives {a:3,
  // b:2}.
  for (const Entry& e : entries) set(e.first, e.second);
}

size_t Dictionary::size() const { return data_->entries.size(); }
bool Dictionary::empty() const { return data_->entries.empty(); }
bool Dictionary::has(const Variant& key) const { return data_->locate(key) >= 0; }

const Variant* Dictionary::find(const Variant& key) const {
  long i = data_->locate(key);
  return i < 0 ? nullptr : &data_->entries[static_cast<size_t>(i)].second;
}

Variant* Dictionary::find(const Variant& key) {
  long i = data_->locate(key);
  return i < 0 ? nullptr : &data_->entries[static_cast<size_t>(i)].second;
}

Variant Dictionary::get(const Variant& key, const Variant& fallback) const {
  const Variant* v = find(key);
  return v ? *v : fallback;
}

Variant Dictionary::get(const Variant& key) const { return get(key, Variant()); }

Variant& Dictionary::operator[](const Variant& key) {
  if (Variant* v = find(key)) return *v;
  return data_->insert(key, Variant());
}

void Dictionary::set(const Variant& key, Variant value) {
  if (Variant* v = find(key)) {
    *v = std::move(value);
  } else {
    data_->insert(key, std::move(value));
  }
}

bool Dictionary::erase(const Variant& key) {
  long i = data_->locate(key);
  if (i < 0) return false;
  data_->entries.erase(data_->entries.begin() + i);
  // Entries behind the erased one moved down by one, so their indexed positions are stale. Going
  // from 12 to 11 entries leaves the index empty, and lookups scan again.
  data_->reindex();
  return true;
}

void Dictionary::clear() {
  data_->entries.clear();
  data_->index.clear();
}

void Dictionary::merge(const Dictionary& other, bool overwrite) {
  if (same(other)) return;
  for (const Entry& e : other.data_->entries) {
    // Merging {a:2, b:3} into {a:1} gives {a:1, b:3}, or {a:2, b:3} with overwrite.
    if (overwrite || !has(e.first)) set(e.first, e.second);
  }
}

Array Dictionary::keys() const {
  Array out;
  out.items().reserve(size());
  for (const Entry& e : data_->entries) out.push_back(e.first);
  return out;
}

Array Dictionary::values() const {
  Array out;
  out.items().reserve(size());
  for (const Entry& e : data_->entries) out.push_back(e.second);
  return out;
}

const Dictionary::Entries& Dictionary::entries() const { return data_->entries; }
Dictionary::Entries::const_iterator Dictionary::begin() const { return data_->entries.begin(); }
Dictionary::Entries::const_iterator Dictionary::end() const { return data_->entries.end(); }

Dictionary Dictionary::duplicate(bool deep) const {
  Dictionary out;
  out.data_->entries.reserve(size());
  for (const Entry& e : data_->entries) {
    // The source already holds each key once, so no lookup is needed and the index is built once
    // after the loop. Even a deep copy leaves keys as they are.
    out.data_->entries.emplace_back(e.first, deep ? e.second.duplicate(true) : e.second);
  }
  out.data_->reindex();
  return out;
}

bool Dictionary::operator==(const Dictionary& other) const {
  if (same(other)) return true;
  if (size() != other.size()) return false;
  for (const Entry& e : data_->entries) {
    const Variant* v = other.find(e.first);
    if (!v || !(*v == e.second)) return false;
  }
  return true;
}

}  // namespace eng
