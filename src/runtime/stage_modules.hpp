#pragma once
// The stage modules by module id: the id of a document's `modules` list names the class that
// plays the stage's puzzles. The ids are the layout format's (LayoutFormat::MODULES).
#include <memory>
#include <string_view>

#include "engine/core/variant.hpp"

namespace noralune {

class StageModule;

class StageModules {
 public:
  StageModules() = delete;

  // A new module of that id; the base module for an unknown or empty id.
  static std::unique_ptr<StageModule> make(std::string_view id);
  // The module a `modules` list asks for: the last id wins; the base module for an empty list.
  static std::unique_ptr<StageModule> pick(const eng::Array& modules);
};

}  // namespace noralune
