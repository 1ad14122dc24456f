#pragma once
// Values by name in the order they were first set: a material's shader parameters, the global
// shader parameters of the 3D renderer. Few entries, so a list beats a map.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

template <class Value>
class NamedParams {
 public:
  void set(std::string_view name, Value value) {
    for (auto& [key, v] : items_) {
      if (key == name) {
        v = std::move(value);
        return;
      }
    }
    items_.emplace_back(std::string(name), std::move(value));
  }
  // nullptr when never set.
  const Value* get(std::string_view name) const {
    for (const auto& [key, v] : items_) {
      if (key == name) return &v;
    }
    return nullptr;
  }
  const std::vector<std::pair<std::string, Value>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, Value>> items_;
};

}  // namespace eng
