#pragma once
// Scenes are C++ factories registered under their content path ("scenes/app",
// "scenes/stage_runtime"); the tree opens them by path.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

class SceneRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Node>()>;

  void add(std::string path, Factory factory);
  bool has(std::string_view path) const;
  // A new instance of the scene, or nullptr when no scene is registered under path.
  std::unique_ptr<Node> instantiate(std::string_view path) const;
  std::vector<std::string> paths() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace eng
