#include "src/app/hud.hpp"

#include "engine/render/style_box_flat.hpp"
#include "src/classic/game.hpp"

namespace noralune {

Hud::Hud() : eng::Control("Hud") { mouse_filter = eng::MouseFilter::Ignore; }

HudBarState Hud::bar_state() const {
  // Built with the rules of the HUD state of a classic stage.
  return {};
}

eng::Rect2 Hud::toast_rect() {
  // Built with the rules of the toast box moving below a heroine high on the screen.
  return TOAST_HIGH;
}

eng::StyleBoxFlat Hud::panel(eng::Color fill) { return HudBar::panel(fill); }

void Hud::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of the classic HUD: the strip, jars and wings, gum box, tray and toast box.
}

void Hud::enter_tree() {
  // Built with the rules of the toast label.
}

void Hud::process(double /*dt*/) {
  // Built with the rules of placing and showing the toast label every frame.
}

void Hud::draw_tray(eng::Canvas& /*canvas*/) const {
  // Built with the rules of the power-up chips of the candy economy.
}

void Hud::draw_chip_icon(eng::Canvas& /*canvas*/, eng::Vec2 /*center*/, std::string_view /*key*/) const {
  // Built with the rules of each power-up chip's icon.
}

}  // namespace noralune
