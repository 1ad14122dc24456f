#pragma once
// Widgets the guide and the leaderboard share: the info footer (a back button and a hint strip,
// captioned for the current input device by the hint refresh), flat chips (guide cards,
// leaderboard filters: no focus ring on any edition, plum selection marks on every edition),
// faces drawn at a smaller scale, and moving a widget from the design stage into a row.
#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/math/rect2.hpp"

namespace eng {
class Button;
class Control;
}  // namespace eng

namespace noralune {

class ScreenFactory;

// The back button `InfoBack` leading to `back_to`, and the hint strip `InfoHint`.
void info_footer(ScreenFactory& f, const std::string& back_to);

// Takes the focus ring off a button and gives it plum selection marks on every edition.
void flat_chip(ScreenFactory& f, eng::Button* button);

// A face covering `rect`; nine-patch art is drawn at `scale` (thinner borders), a drawn panel
// keeps its own borders.
eng::Control* small_face(ScreenFactory& f, const std::string& kind, const eng::Rect2& rect, float scale);

// Moves a node the factory put on the design stage into `parent`; returns it.
template <class T>
T* adopt(eng::Node* parent, T* node) {
  parent->add_child(node->get_parent()->remove_child(node));
  return node;
}

// Whether the factory's screen root is still shown under the controller's UI root.
bool screen_alive(const ScreenFactory& f);

}  // namespace noralune
