/*
 * Builds the fallback theme that a control's lookups reach last, after its own overrides and the
 * themes above it. One helper makes the bordered boxes, and the builder files them, with colours
 * and constants, under a control type and an entry name. Controls look entries up by the same
 * strings, so a renamed entry is no longer found.
 */
#include "engine/ui/default_theme.hpp"

#include "engine/ui/theme.hpp"

namespace eng {

namespace {

StyleBoxFlat box(Color fill, Color border) {
  StyleBoxFlat b;
  b.bg_color = fill;
  b.border_color = border;
  b.set_border_width_all(1);
  b.set_corner_radius_all(2);
  b.content_margin = {6, 3, 6, 3};
  b.shadow_size = 0;
  return b;
}

}  // namespace

std::shared_ptr<Theme> make_default_theme() {
  auto t = std::make_shared<Theme>();
  t->set_stylebox("Button", "normal", box(Color(0.25f, 0.25f, 0.3f), Color(0.4f, 0.4f, 0.45f)));
  t->set_stylebox("Button", "hover", box(Color(0.32f, 0.32f, 0.38f), Color(0.5f, 0.5f, 0.55f)));
  t->set_stylebox("Button", "pressed", box(Color(0.18f, 0.18f, 0.22f), Color(0.4f, 0.4f, 0.45f)));
  t->set_stylebox("Button", "disabled", box(Color(0.2f, 0.2f, 0.22f, 0.6f), Color(0.3f, 0.3f, 0.32f, 0.6f)));
  // Transparent fill and no centre leave just the border showing, so this box can lie over another
  // state's box without hiding it.
  StyleBoxFlat focus = box(Color(0, 0, 0, 0), Color(1, 0.9f, 0.4f));
  focus.draw_center = false;
  t->set_stylebox("Button", "focus", focus);
  // Only the plain colour: a game theme that sets font_color alone gets it in every state.
  t->set_color("Button", "font_color", Color(0.95f, 0.95f, 0.95f));
  t->set_color("Button", "font_disabled_color", Color(0.6f, 0.6f, 0.6f, 0.6f));
  t->set_constant("Button", "h_separation", 4);
  t->set_color("Label", "font_color", Color(1, 1, 1));
  t->set_color("Label", "font_outline_color", Color(0, 0, 0));
  // Alpha 0 keeps the shadow invisible until a theme or an override gives it a colour.
  t->set_color("Label", "font_shadow_color", Color(0, 0, 0, 0));
  t->set_stylebox("Panel", "panel", box(Color(0.15f, 0.15f, 0.18f), Color(0.3f, 0.3f, 0.35f)));
  t->set_stylebox("PanelContainer", "panel", box(Color(0.15f, 0.15f, 0.18f), Color(0.3f, 0.3f, 0.35f)));
  StyleBoxFlat track = box(Color(0.2f, 0.2f, 0.25f), Color(0.35f, 0.35f, 0.4f));
  // The track holds no content, so the margins from box() are cleared; the filled part copies the
  // track and inherits that.
  track.content_margin = {0, 0, 0, 0};
  t->set_stylebox("HSlider", "slider", track);
  StyleBoxFlat filled = track;
  filled.bg_color = Color(0.55f, 0.55f, 0.65f);
  t->set_stylebox("HSlider", "grabber_area", filled);
  t->set_color("HSlider", "grabber_color", Color(0.9f, 0.9f, 0.95f));
  t->set_constant("BoxContainer", "separation", 4);
  return t;
}

}  // namespace eng
