#pragma once
// Stacks its children in a row or a column, each at its minimum size along the stacking axis;
// children with SIZE_EXPAND share what is left by their stretch ratios.
#include "engine/ui/container.hpp"

namespace eng {

class BoxContainer : public Container {
 public:
  enum class Alignment : uint8_t { Begin, Center, End };

  BoxContainer(bool vertical, std::string name);

  bool vertical() const { return vertical_; }
  float separation = 4.0f;
  Alignment alignment = Alignment::Begin;

  Vec2 get_minimum_size() const override;

 protected:
  void sort_children() override;

 private:
  bool vertical_;
};

}  // namespace eng
