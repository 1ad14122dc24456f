// What holds for every menu screen at once: each focusable control shows its focus on both
// editions, and each screen is built when the packaged menu art is missing.
#include "src/app/screens.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/image.hpp"
#include "engine/ui/control.hpp"
#include "menu_test_bench.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using menu_bench::Bench;

struct Page {
  const char* screen;
  int guide_chapter = -1;  // the guide's page: -1 the common page
};

// The screens a player reaches from the start screen, and those a stage ends on (shown here without one).
const Page PAGES[] = {{"start"},       {"chapters"}, {"how"},     {"guide", -1}, {"guide", 2},
                      {"leaderboard"}, {"settings"}, {"pause"},   {"complete"},  {"gameover"}};

void controls_that_take_focus(eng::Node* node, std::vector<eng::Weak<eng::Control>>& out) {
  auto* c = dynamic_cast<eng::Control*>(node);
  if (c && !c->is_visible_in_tree()) return;
  if (c && c->focus_mode != eng::FocusMode::None) {
    auto* b = dynamic_cast<eng::Button*>(c);
    if (!b || !b->disabled()) out.emplace_back(c);
  }
  for (const auto& child : node->children()) controls_that_take_focus(child.get(), out);
}

// Pixels of the box (view units, one pixel each at 480x270) that differ between two pictures.
int changed_pixels(const eng::Image& a, const eng::Image& b, const eng::Rect2& box) {
  int n = 0;
  const int x0 = std::max(0, static_cast<int>(box.position.x)), y0 = std::max(0, static_cast<int>(box.position.y));
  const int x1 = std::min(a.width(), static_cast<int>(box.end().x) + 1), y1 = std::min(a.height(), static_cast<int>(box.end().y) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += a.get_pixel_rgba32(x, y) != b.get_pixel_rgba32(x, y);
  }
  return n;
}

TEST(Screens, EveryFocusableControlShowsItsFocusOnEveryEdition) {
  for (bool desktop : {true, false}) {
    for (const Page& page : PAGES) {
      eng::testing::GlTestContext ctx(480, 270);
      if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
      Bench b("screens-focus", desktop, ctx.tree.get());
      b.app->guide_chapter = page.guide_chapter;
      b.show(page.screen);
      b.frame();
      std::vector<eng::Weak<eng::Control>> controls;
      controls_that_take_focus(b.app->ui, controls);
      ASSERT_FALSE(controls.empty()) << page.screen;
      eng::Gui& gui = ctx.tree->service<eng::Gui>();
      eng::Renderer& renderer = ctx.renderer();
      for (const auto& held : controls) {
        eng::Control* c = held.get();
        if (!c) continue;  // a focus change before rebuilt the screen
        // The same frame drawn again, without and with the focus: no animation moves between them.
        gui.set_focus(nullptr);
        renderer.draw_frame();
        auto before = renderer.capture();
        gui.set_focus(c);
        renderer.draw_frame();
        auto after = renderer.capture();
        ASSERT_TRUE(before && after);
        if (!held.get()) continue;
        // A stage card focused while another is selected, to look at.
        if (c->name() == "Stage_1_2") {
          const std::string file = desktop ? "chapters_card_focus" : "chapters_card_focus_touch";
          EXPECT_TRUE(after->save_png(ctx.tree->os().files(), Bench::capture_path(file)));
        }
        EXPECT_GT(changed_pixels(*before, *after, c->get_global_rect().grow(4)), 0)
            << page.screen << " page " << page.guide_chapter << (desktop ? " desktop: " : " touch: ") << c->name();
      }
    }
  }
}

TEST(Screens, EveryScreenIsBuiltWithoutThePackagedMenuArt) {
  // The bench's own content tree holds the fonts and the texts only, and an empty assets/ui2.
  const char* screens[] = {"start", "chapters", "how", "guide", "settings", "leaderboard", "pause", "complete", "gameover", "world9_ending"};
  for (bool desktop : {true, false}) {
    for (const char* screen : screens) {
      Bench b("screens-no-art", desktop, nullptr, true);
      std::filesystem::create_directories(b.dir / "content/assets/ui2");
      b.show(screen);
      b.frame();
      SCOPED_TRACE(std::string(screen) + (desktop ? " desktop" : " touch"));
      EXPECT_EQ(b.app->screen, screen);
      std::vector<eng::Weak<eng::Control>> controls;
      controls_that_take_focus(b.app->ui, controls);
      if (std::string(screen) != "world9_ending") {
        EXPECT_FALSE(controls.empty());
        EXPECT_FALSE(b.focused().empty()) << "a control has the focus";
      }
    }
  }
}

}  // namespace
}  // namespace noralune
