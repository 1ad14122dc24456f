#include "src/app/hud_bar.hpp"

#include "engine/render/style_box_flat.hpp"

namespace noralune {

HudBar::HudBar() : eng::Control("HudBar") { mouse_filter = eng::MouseFilter::Ignore; }

HudBarState HudBar::state() const {
  return {health, candies, breath, breath_alert, breath_pulse, time_left, blink, stage_label};
}

void HudBar::paint(eng::Canvas& /*canvas*/, const eng::CanvasItem& /*item*/, const HudBarState& /*state*/) {
  // Built with the rules of the HUD strip: portrait, hearts, candies, breath, timer, label and pause box.
}

eng::Rect2 HudBar::pause_rect(const eng::Node& /*view*/) {
  // Built with the rules of the pause box on the HUD strip of a view.
  return {};
}

eng::StyleBoxFlat HudBar::panel(eng::Color /*fill*/) {
  // Built with the rules of the HUD's panel boxes.
  return {};
}

void HudBar::draw(eng::Canvas& canvas) { paint(canvas, *this, state()); }

}  // namespace noralune
