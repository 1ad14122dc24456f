#pragma once
#include "engine/ui/box_container.hpp"

namespace eng {

// Children stacked top to bottom.
class VBoxContainer : public BoxContainer {
 public:
  explicit VBoxContainer(std::string name = "VBoxContainer") : BoxContainer(true, std::move(name)) {}
};

}  // namespace eng
