#pragma once
// The plain look every control has before a game theme is set: grey boxes, white text, no font
// (text shows once a theme or an override gives one).
#include <memory>

namespace eng {

class Theme;

std::shared_ptr<Theme> make_default_theme();

}  // namespace eng
