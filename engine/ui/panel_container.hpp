#pragma once
#include "engine/ui/container.hpp"

namespace eng {

// A panel whose children fill the space inside its style's border and margins.
class PanelContainer : public Container {
 public:
  explicit PanelContainer(std::string name = "PanelContainer");
  std::string_view theme_type() const override { return "PanelContainer"; }
  Vec2 get_minimum_size() const override;
  void draw(Canvas& canvas) override;

 protected:
  void sort_children() override;
};

}  // namespace eng
