/*
 * Places shared parts on a screen through its ScreenFactory. The footer leaves its hint strip
 * empty until the hint refresh fills it, so a screen calls info_footer before that refresh.
 */
#include "src/app/info_widgets.hpp"

#include "engine/canvas/style_box_flat.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/info_text.hpp"
#include "src/app/screen_factory.hpp"

namespace noralune {

namespace {

constexpr eng::Rect2 BACK{13, 243, 78, 25};
constexpr eng::Rect2 STRIP{99, 243, 368, 25};
constexpr eng::Rect2 HINT{107, 247, 352, 17};
constexpr float STRIP_SCALE = 0.13f;

}  // namespace

void info_footer(ScreenFactory& f, const std::string& back_to) {
  ScreenFactory::ButtonOptions o;
  o.kind = "button_pink";
  o.size = 12;
  o.focus_fill = "button_mint";
  AppController* app = f.app;
  f.btn(BACK, "", [app, back_to] { app->show_screen(back_to); }, o)->set_name("InfoBack");
  small_face(f, "panel_cream", STRIP, STRIP_SCALE);
  f.info_text(HINT, "", 11)->set_name("InfoHint");
}

void flat_chip(ScreenFactory& f, eng::Button* button) {
  eng::StyleBoxFlat none;
  none.draw_center = false;
  none.shadow_size = 0;
  button->add_theme_stylebox_override("focus", none);
  f.selection_marks(button, ScreenFactory::PLUM);
}

eng::Control* small_face(ScreenFactory& f, const std::string& kind, const eng::Rect2& rect, float scale) {
  eng::Control* face = f.frame(kind, rect);
  if (dynamic_cast<eng::NinePatchRect*>(face)) {
    // The rectangle grows by the inverse of the scale so the shrunken face still covers rect: the
    // strip's width of 368 at 0.13 becomes about 2831.
    face->scale = {scale, scale};
    face->set_rect({rect.position, rect.size / scale});
  }
  return face;
}

// Compares f.base as a bare pointer among the UI root's children and never follows it, so callers
// can ask this before they touch the screen root.
bool screen_alive(const ScreenFactory& f) {
  if (!f.app || !f.app->ui || !f.base) return false;
  for (const auto& child : f.app->ui->children()) {
    if (child.get() == f.base) return true;
  }
  return false;
}

}  // namespace noralune
