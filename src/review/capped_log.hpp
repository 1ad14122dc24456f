#pragma once
// What happened in a review scene, in order, for a driver or a test to read: a list of short
// names that keeps only the newest CAP entries, so a long session (bounce after bounce) cannot
// grow it without end.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace noralune {

class CappedLog {
 public:
  static constexpr size_t CAP = 256;

  void push(std::string entry) {
    if (entries_.size() >= CAP) entries_.erase(entries_.begin(), entries_.begin() + (entries_.size() - CAP + 1));
    entries_.push_back(std::move(entry));
  }
  const std::vector<std::string>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool contains(std::string_view entry) const {
    for (const std::string& e : entries_) if (e == entry) return true;
    return false;
  }
  size_t count(std::string_view entry) const {
    size_t n = 0;
    for (const std::string& e : entries_) n += e == entry;
    return n;
  }

 private:
  std::vector<std::string> entries_;
};

}  // namespace noralune
