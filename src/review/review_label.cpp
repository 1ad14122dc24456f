/*
 * Applies one shared text style to an existing label through theme overrides.
 */
#include "src/review/review_label.hpp"

#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

void review_label_look(eng::Label& label, int size, eng::Color colour, eng::Color shadow) {
  // Without preferences or a loaded font this override is skipped and the rest of the look still
  // applies, so callers need no check.
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) label.add_theme_font_override("font", prefs->font);
  label.add_theme_font_size_override("font_size", size);
  label.add_theme_color_override("font_color", colour);
  label.add_theme_color_override("font_shadow_color", shadow);
  label.add_theme_constant_override("shadow_offset_x", 1);
  label.add_theme_constant_override("shadow_offset_y", 1);
  label.mouse_filter = eng::MouseFilter::Ignore;
}

}  // namespace noralune
