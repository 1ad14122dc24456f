/*
 * Implements a list handle whose state is one shared_ptr to a vector, so a change made through one
 * handle shows in the others that share it. Searches build on find(), and duplicate() gives
 * separate storage. operator[], front() and back() need an existing element, while at(), insert(),
 * remove_at() and the pops accept a bad index or an empty list.
 */
#include "engine/core/array.hpp"

#include <algorithm>

#include "engine/core/variant.hpp"

namespace eng {

namespace {
// at() returns a reference to this for a bad index, so it must outlive the call.
const Variant NIL;
}

Array::Array() : data_(std::make_shared<Storage>()) {}
Array::Array(std::initializer_list<Variant> items) : data_(std::make_shared<Storage>(items)) {}

size_t Array::size() const { return data_->size(); }
bool Array::empty() const { return data_->empty(); }
Variant& Array::operator[](size_t index) { return (*data_)[index]; }
const Variant& Array::operator[](size_t index) const { return (*data_)[index]; }
const Variant& Array::at(size_t index) const { return index < data_->size() ? (*data_)[index] : NIL; }
Variant& Array::front() { return data_->front(); }
Variant& Array::back() { return data_->back(); }

void Array::push_back(Variant value) { data_->push_back(std::move(value)); }

void Array::insert(size_t index, Variant value) {
  // Clamps to the end: index 10 in a list of 3 becomes 3, which appends.
  index = std::min(index, data_->size());
  data_->insert(data_->begin() + static_cast<long>(index), std::move(value));
}

void Array::remove_at(size_t index) {
  if (index < data_->size()) data_->erase(data_->begin() + static_cast<long>(index));
}

bool Array::erase(const Variant& value) {
  long i = find(value);
  if (i < 0) return false;
  remove_at(static_cast<size_t>(i));
  return true;
}

Variant Array::pop_back() {
  if (data_->empty()) return {};
  Variant v = std::move(data_->back());
  data_->pop_back();
  return v;
}

Variant Array::pop_front() {
  if (data_->empty()) return {};
  Variant v = std::move(data_->front());
  data_->erase(data_->begin());
  return v;
}

void Array::resize(size_t size) { data_->resize(size); }
void Array::clear() { data_->clear(); }

void Array::append_array(const Array& other) {
  // Inserting a vector's own range into itself is invalid, since growth can move the elements
  // being read. A list appended to itself therefore reads from a copy: [1, 2] becomes [1, 2, 1,
  // 2].
  if (same(other)) {
    Storage copy = *other.data_;
    data_->insert(data_->end(), copy.begin(), copy.end());
    return;
  }
  data_->insert(data_->end(), other.data_->begin(), other.data_->end());
}

bool Array::has(const Variant& value) const { return find(value) >= 0; }

long Array::find(const Variant& value) const {
  for (size_t i = 0; i < data_->size(); ++i) {
    if ((*data_)[i] == value) return static_cast<long>(i);
  }
  return -1;
}

void Array::sort_custom(const std::function<bool(const Variant&, const Variant&)>& less) {
  // Elements that compare equal keep their order. less must be a strict ordering, so it returns
  // false for equal elements.
  std::stable_sort(data_->begin(), data_->end(), less);
}

Array Array::duplicate(bool deep) const {
  Array out;
  out.data_->reserve(data_->size());
  for (const Variant& v : *data_) out.data_->push_back(deep ? v.duplicate(true) : v);
  return out;
}

bool Array::operator==(const Array& other) const { return same(other) || *data_ == *other.data_; }

Array::iterator Array::begin() { return data_->begin(); }
Array::iterator Array::end() { return data_->end(); }
Array::const_iterator Array::begin() const { return data_->begin(); }
Array::const_iterator Array::end() const { return data_->end(); }

}  // namespace eng
