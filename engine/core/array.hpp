#pragma once
// A list of Variants with reference semantics: copies share one list until duplicate().
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace eng {

class Variant;

class Array {
 public:
  using Storage = std::vector<Variant>;
  using iterator = Storage::iterator;
  using const_iterator = Storage::const_iterator;

  Array();
  Array(std::initializer_list<Variant> items);

  size_t size() const;
  bool empty() const;
  // Unchecked element access; at() gives nil for an index out of range.
  Variant& operator[](size_t index);
  const Variant& operator[](size_t index) const;
  const Variant& at(size_t index) const;
  Variant& front();
  Variant& back();

  void push_back(Variant value);
  void insert(size_t index, Variant value);
  void remove_at(size_t index);
  // Removes the first element equal to value; false when none is.
  bool erase(const Variant& value);
  Variant pop_back();
  Variant pop_front();
  void resize(size_t size);
  void clear();
  void append_array(const Array& other);

  bool has(const Variant& value) const;
  // Index of the first equal element, or -1.
  long find(const Variant& value) const;
  void sort_custom(const std::function<bool(const Variant&, const Variant&)>& less);

  // A new array; deep also copies nested arrays and dictionaries.
  Array duplicate(bool deep = false) const;
  // True when both handles refer to one list.
  bool same(const Array& other) const { return data_ == other.data_; }
  // Element-wise equality.
  bool operator==(const Array& other) const;

  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;

  Storage& items() { return *data_; }
  const Storage& items() const { return *data_; }

 private:
  std::shared_ptr<Storage> data_;
};

}  // namespace eng
