// The closing screen, shown instead of the stage complete screen once stage 9-3 is won: the last
// world's sky brightens, the heroine appears, a thank-you fades in, and only then the way back
// to the start screen. Its two lines are written here in English and Turkish rather than in the
// text table. No control has the focus until the back button shows at the end of the sequence.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/os/os.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/info_text.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screen_layout.hpp"
#include "src/app/screens.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Control;
using eng::Rect2;

constexpr const char* BACKDROP = "res://game_assets/ch9_3/backgrounds/c05_background.png";
constexpr const char* HEROINE = "res://assets/ui2/nl_cheer.png";
const Color LINE_INK = Color::hex("#fff4df");
const Color DUSK_TINT(0.55f, 0.45f, 0.7f);
const Color CLEAR(1, 1, 1, 0);
const Color WHITE(1, 1, 1, 1);

// The sequence, in seconds: the sky brightens while the heroine fades in, a pause, the thanks.
constexpr double SKY_SECONDS = 2.5;
constexpr double HEROINE_SECONDS = 1.5;
constexpr double PAUSE_SECONDS = 1.0;
constexpr double THANKS_SECONDS = 1.0;

struct ClosingLines {
  std::string_view language;
  std::string_view closing;  // the story's last sentence
  std::string_view thanks;   // the game is complete, thank you
};

// English first: every other language shows it.
constexpr ClosingLines LINES[] = {
    {"en", "The last lamp is lit, and all nine worlds glow sweet and bright again.",
     "You finished the game, thank you for playing!"},
    {"tr", "Son fener de yandı, dokuz dünyanın hepsi yine tatlı tatlı parlıyor.",
     "Oyunu bitirdin, oynadığın için teşekkürler!"},
};

const ClosingLines& lines_for(std::string_view language) {
  for (const ClosingLines& l : LINES) {
    if (l.language == language) return l;
  }
  return LINES[0];
}

// A packaged picture; it draws nothing when the file is missing.
eng::TextureRect* picture(ScreenFactory& f, const char* name, const char* path, const Rect2& rect, eng::TextureRect::Stretch stretch) {
  auto* p = f.stage->create_child<eng::TextureRect>(name);
  eng::SceneTree& tree = *f.app->get_tree();
  if (tree.os().files().file_exists(path)) {
    if (auto loaded = tree.service<eng::TextureCache>().load(path)) p->texture = *loaded;
  }
  p->stretch_mode = stretch;
  p->mouse_filter = eng::MouseFilter::Ignore;
  p->set_rect(rect);
  return p;
}

eng::Button* back_button(ScreenFactory& f) {
  AppController* app = f.app;
  ScreenFactory::ButtonOptions o;
  o.kind = "button_mint";
  o.size = 13;
  eng::Button* back = f.btn({170, 237, 140, 26}, Prefs::instance() ? Prefs::instance()->text("back") : "back",
                            [app] { app->show_screen("start"); }, o);
  back->set_name("World9EndingBack");
  back->set_disabled(true);
  back->visible = false;
  if (Control* face = ScreenFactory::frame_of(back)) face->visible = false;
  return back;
}

void show_back(eng::Button* back) {
  if (Control* face = ScreenFactory::frame_of(back)) face->visible = true;
  back->visible = true;
  back->set_disabled(false);
  back->grab_focus();
}

}  // namespace

void build_world9_ending(ScreenFactory& f) {
  const ClosingLines& lines = lines_for(Prefs::instance() ? Prefs::instance()->language() : "en");

  eng::TextureRect* sky = picture(f, "Backdrop", BACKDROP, {{}, ScreenLayout::DESIGN}, eng::TextureRect::Stretch::KeepAspectCovered);
  sky->modulate = DUSK_TINT;
  eng::TextureRect* heroine = picture(f, "Heroine", HEROINE, {205, 100, 70, 100}, eng::TextureRect::Stretch::KeepAspectCentered);
  heroine->modulate = CLEAR;

  f.info_text({25, 35, 430, 55}, std::string(lines.closing), 19, LINE_INK, eng::HAlign::Center, true)->set_name("World9ClosingLine");
  InfoText* thanks = f.info_text({25, 197, 430, 36}, std::string(lines.thanks), 19, LINE_INK, eng::HAlign::Center, true);
  thanks->set_name("World9Thanks");
  thanks->modulate = CLEAR;

  eng::Button* back = back_button(f);

  auto sequence = f.stage->create_tween();
  sequence->tween_member(&sky->modulate, WHITE, SKY_SECONDS);
  sequence->parallel().tween_member(&heroine->modulate, WHITE, HEROINE_SECONDS);
  sequence->tween_interval(PAUSE_SECONDS);
  sequence->tween_member(&thanks->modulate, WHITE, THANKS_SECONDS);
  sequence->tween_callback([back] { show_back(back); });
}

}  // namespace noralune
