/*
 * Draws a small two-colour icon that lets the pointer through to the control beneath.
 */
#include "src/app/lock_icon.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/math/math_util.hpp"

namespace noralune {

namespace {
const eng::Color PLUM = eng::Color::hex("#301628");
const eng::Color CREAM = eng::Color::hex("#fff8ee");
}  // namespace

LockIcon::LockIcon() : eng::Control("Lock") {
  mouse_filter = eng::MouseFilter::Ignore;
  set_size({10, 12});
}

void LockIcon::draw(eng::Canvas& canvas) {
  // PI to TAU is the upper half circle, so its ends meet the body's top edge at y 4.
  canvas.draw_arc({5, 4}, 3, static_cast<float>(eng::PI), static_cast<float>(eng::TAU), 12, PLUM, 1.5f);
  canvas.draw_rect({0, 4, 10, 8}, PLUM);
  canvas.draw_line({5, 6}, {5, 10}, CREAM, 1.5f);
}

}  // namespace noralune
