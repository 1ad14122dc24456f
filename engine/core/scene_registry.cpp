/*
 * Maps content paths to scene factories; SceneTree checks a path with has when a change is
 * requested and builds the node with instantiate when the change is applied.
 */
#include "engine/core/scene_registry.hpp"

#include "engine/core/node.hpp"

namespace eng {

// Adding under a path already in use replaces its factory.
void SceneRegistry::add(std::string path, Factory factory) { factories_[std::move(path)] = std::move(factory); }

bool SceneRegistry::has(std::string_view path) const { return factories_.find(path) != factories_.end(); }

std::unique_ptr<Node> SceneRegistry::instantiate(std::string_view path) const {
  auto it = factories_.find(path);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

std::vector<std::string> SceneRegistry::paths() const {
  std::vector<std::string> out;
  for (const auto& [path, factory] : factories_) out.push_back(path);
  return out;
}

}  // namespace eng
