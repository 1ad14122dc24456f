#pragma once
#include "engine/ui/box_container.hpp"

namespace eng {

// Children side by side, left to right.
class HBoxContainer : public BoxContainer {
 public:
  explicit HBoxContainer(std::string name = "HBoxContainer") : BoxContainer(false, std::move(name)) {}
};

}  // namespace eng
