// The HUD strip: what it paints for each state, in HUD strip units, on the recorded commands.
#include "src/stage_ui/hud_bar.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.hpp"
#include "engine/core/array.hpp"
#include "engine/text/font.hpp"
#include "src/stage_ui/rgb.hpp"
#include "stage_ui/hud_fixture.hpp"

namespace noralune {
namespace {

using eng::Color;
using eng::DrawKind;
using eng::Rect2;
using hud_test::box_at;
using hud_test::near;
using hud_test::of_kind;
using hud_test::redraw;
using hud_test::text_command;
using hud_test::text_size;

class HudBarTest : public ::testing::Test {
 protected:
  // The bar is created as a child of the world's root, so the world has to exist first. Members
  // are initialised in the order they are declared, which is why world stands above bar.
  HudBarTest() : world("hud-bar"), bar(world.tree->root()->create_child<HudBar>()) {}

  // Measures with the font held by Prefs, so the centring checks below follow the font's real
  // widths instead of fixed numbers.
  float width(std::string_view text, float size) const { return world.prefs->font->string_width(text, size); }

  hud_test::HudWorld world;
  HudBar* bar;
};

TEST_F(HudBarTest, StartsAsTheLayoutRuntimeShowsIt) {
  // No field has been set yet, so this reads the defaults the bar is built with.
  const HudBarState s = bar->state();
  EXPECT_EQ(s.health, 3);
  EXPECT_EQ(s.candies, 0);
  EXPECT_EQ(s.breath, 100.0);
  EXPECT_EQ(s.time_left, 300.0);
  EXPECT_FALSE(s.blink);
  EXPECT_EQ(s.label, "4-2");

  // The list belongs to the bar, and the commands found in it are pointers into it. They have to
  // be read before the bar is redrawn.
  const eng::CommandList& list = redraw(*bar);
  const eng::DrawCommand* label = text_command(list, "4-2");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->a, eng::Vec2(401, 21));
  EXPECT_EQ(text_size(list, *label), 10);
  ASSERT_NE(text_command(list, "300"), nullptr);
  EXPECT_EQ(text_command(list, "300")->a, eng::Vec2(341, 23));

  const eng::StyleBoxFlat* pause = box_at(list, HudBar::PAUSE_BOX);
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(near(pause->bg_color, rgb(0xf69bc8)));
  int bars = 0;
  for (const eng::DrawCommand* c : of_kind(list, DrawKind::Rect)) {
    // Each match adds 1, so a missing bar gives 1 and an extra one gives 3. The bars are 4 wide
    // and start 8 apart, which leaves a gap of 4.
    bars += (c->rect == Rect2(454, 10, 4, 16) || c->rect == Rect2(462, 10, 4, 16)) && c->color == HudBar::INK;
  }
  EXPECT_EQ(bars, 2);

  // The portrait is its region of the picture, stretched into the portrait box.
  bool portrait = false;
  for (const eng::DrawCommand* c : of_kind(list, DrawKind::TextureRect)) {
    portrait |= c->rect == Rect2(10, 4, 29, 25) && c->src == Rect2(40, 17, 116, 102);
  }
  EXPECT_TRUE(portrait);
}

TEST_F(HudBarTest, ThreeHeartsShowHealthAndABadgeCountsTheRest) {
  struct Case {
    int health;
    int plain;
    const char* badge;  // empty: none
  };
  // Health 5 fills the three hearts and leaves 2 for the badge, and 14 leaves 11. At 3 or below
  // nothing is left over and there is no badge.
  const Case cases[] = {{5, 3, "+2"}, {3, 3, ""}, {1, 1, ""}, {0, 0, ""}, {14, 3, "+11"}};
  const eng::Texture* heart = world.art("heart");
  ASSERT_NE(heart, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    bar->health = c.health;
    const eng::CommandList& list = redraw(*bar);
    const auto hearts = hud_test::pictures_of(list, heart);
    // Three hearts are drawn even at health 0; the lost ones are dimmed by their tint, not left
    // out.
    ASSERT_EQ(hearts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      // Hearts are 17 wide and start 19 apart, at x 47, 66 and 85.
      EXPECT_EQ(hearts[i]->rect, Rect2(47.0f + 19.0f * static_cast<float>(i), 8, 17, 17));
      EXPECT_EQ(hearts[i]->color, i < c.plain ? Color(1, 1, 1, 1) : Color(0.5f, 0.4f, 0.5f, 0.4f)) << i;
    }
    const std::string badge = c.badge;
    bool any_plus = false;
    // Looks for a text starting with a plus sign, so that a case without a badge fails on a badge
    // of whatever number.
    for (const std::string& t : hud_test::texts(list)) any_plus |= t.starts_with("+");
    EXPECT_EQ(any_plus, !badge.empty());
    if (badge.empty()) continue;
    // The badge grows to the left while its right edge stays at 104. "+2" gives 8 + 12 = 20 and
    // starts at 84; "+11" gives 26 and starts at 78.
    const float w = 8.0f + 6.0f * static_cast<float>(badge.size());
    const eng::StyleBoxFlat* box = box_at(list, {104 - w, 18, w, 12});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(near(box->bg_color, rgb(0xff7fb4)));
    const eng::DrawCommand* t = text_command(list, badge);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(text_size(list, *t), 9);
    EXPECT_EQ(t->color, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(t->a.x, 104 - w + (w - width(badge, 9)) / 2);
    EXPECT_EQ(t->a.y, 27);
  }
}

TEST_F(HudBarTest, CandiesShowAtLeastThreeDigits) {
  // Short counts are padded with zeros to three digits, and 1234 keeps its fourth. The text starts
  // at the same x in all four cases.
  const std::pair<int64_t, const char*> cases[] = {{7, "007"}, {0, "000"}, {42, "042"}, {1234, "1234"}};
  for (const auto& [candies, shown] : cases) {
    bar->candies = candies;
    const eng::CommandList& list = redraw(*bar);
    const eng::DrawCommand* t = text_command(list, shown);
    ASSERT_NE(t, nullptr) << shown;
    EXPECT_EQ(t->a, eng::Vec2(141, 23));
    EXPECT_EQ(text_size(list, *t), 14);
  }
}

TEST_F(HudBarTest, BreathBarFillsWithBreathAndPulsesWhileAlert) {
  const Color pink = rgb(0xf89ec9), calm_box = rgb(0xafe8bf), alert_box = rgb(0xffd4e5);
  const Color alert_from = rgb(0xff667e), alert_to = rgb(0xfff3f8);
  struct Case {
    double breath;
    bool alert;
    double pulse;
    float fill_width;  // 0: no fill at all
    Color fill;
    Color box;
  };
  // The full width is 73, scaled by breath out of 100: 50 gives 36.5 and 20 gives 14.6. Breath is
  // held to 0..100 first, so 130 fills no further than 73 and -5 leaves no fill. The pulse blends
  // the fill between the two alert colours, and the box is still calm at 0.25 but changed at 0.75.
  // Without the alert, the same pulse of 0.75 changes nothing.
  const Case cases[] = {
      {100, false, 0, 73, pink, calm_box},
      {130, false, 0, 73, pink, calm_box},
      {50, false, 0, 36.5f, pink, calm_box},
      {-5, false, 0, 0, pink, calm_box},
      {20, true, 0.25, 14.6f, alert_from.lerp(alert_to, 0.25f), calm_box},
      {20, true, 0.75, 14.6f, alert_from.lerp(alert_to, 0.75f), alert_box},
      {20, false, 0.75, 14.6f, pink, calm_box},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breath);
    bar->breath = c.breath;
    bar->breath_alert = c.alert;
    bar->breath_pulse = c.pulse;
    const eng::CommandList& list = redraw(*bar);
    const eng::StyleBoxFlat* box = box_at(list, {180, 4, 128, 23});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(near(box->bg_color, c.box));
    // In order: the ink frame, the trough, then the fill and its highlight.
    std::vector<const eng::DrawCommand*> bar_rects;
    for (const eng::DrawCommand* r : of_kind(list, DrawKind::Rect)) {
      // Selects by top left corner alone, whatever the size or colour, so a stray rectangle
      // starting here would upset the count below.
      if (r->rect.position.x >= 224 && r->rect.position.x <= 226 && r->rect.position.y >= 10 && r->rect.position.y <= 12) {
        bar_rects.push_back(r);
      }
    }
    ASSERT_EQ(bar_rects.size(), c.fill_width > 0 ? 4u : 2u);
    EXPECT_EQ(bar_rects[0]->rect, Rect2(224, 10, 77, 11));
    EXPECT_EQ(bar_rects[0]->color, HudBar::INK);
    // The trough is the frame less 2 units on each side: 77 - 4 = 73 wide and 11 - 4 = 7 high.
    EXPECT_EQ(bar_rects[1]->rect, Rect2(226, 12, 73, 7));
    EXPECT_TRUE(near(bar_rects[1]->color, rgb(0x6b4a79)));
    if (c.fill_width == 0) continue;
    EXPECT_FLOAT_EQ(bar_rects[2]->rect.size.x, c.fill_width);
    EXPECT_EQ(bar_rects[2]->rect.size.y, 7);
    EXPECT_TRUE(near(bar_rects[2]->color, c.fill));
    EXPECT_FLOAT_EQ(bar_rects[3]->rect.size.x, c.fill_width);
    EXPECT_EQ(bar_rects[3]->rect.size.y, 2);
    EXPECT_TRUE(near(bar_rects[3]->color, alert_box));
  }
  const eng::DrawCommand* word = text_command(redraw(*bar), "Breath");
  ASSERT_NE(word, nullptr);
  EXPECT_FLOAT_EQ(word->a.x, 185 + (38 - width("Breath", 9)) / 2);
}

TEST_F(HudBarTest, TimerRoundsUpAndBlinksInItsAlarmColour) {
  struct Case {
    double time_left;
    bool blink;
    const char* shown;
  };
  // Part of a second counts as a whole one, so 0.2 shows 1 and 30.01 shows 31, while exact values
  // such as 30.0 and 0.0 stay as they are.
  const Case cases[] = {{0.2, false, "1"}, {30.0, true, "30"}, {30.01, false, "31"}, {299.5, false, "300"}, {0.0, false, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    bar->time_left = c.time_left;
    bar->blink = c.blink;
    const eng::CommandList& list = redraw(*bar);
    const eng::DrawCommand* t = text_command(list, c.shown);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(text_size(list, *t), 16);
    const eng::StyleBoxFlat* box = box_at(list, {317, 4, 120, 25});
    ASSERT_NE(box, nullptr);
    // The colour follows the blink flag, not the time: 0.2 s without the flag keeps the calm box.
    EXPECT_TRUE(near(box->bg_color, c.blink ? rgb(0xff9baf) : rgb(0xfff2dc)));
  }
}

TEST_F(HudBarTest, PanelsAreFlatInkBoxesWithCutCornersAndAHardShadow) {
  const eng::StyleBoxFlat p = HudBar::panel(rgb(0x123456));
  EXPECT_EQ(p.bg_color, rgb(0x123456));
  EXPECT_EQ(p.border_width, (std::array<float, 4>{2, 2, 2, 2}));
  EXPECT_EQ(p.border_color, HudBar::INK);
  EXPECT_EQ(p.corner_radius, (std::array<float, 4>{4, 4, 4, 4}));
  EXPECT_EQ(p.corner_detail, 1);
  EXPECT_TRUE(near(p.shadow_color, rgb(0x9d6081)));
  EXPECT_EQ(p.shadow_offset, eng::Vec2(0, 2));
  EXPECT_EQ(p.shadow_size, 0);
}

TEST_F(HudBarTest, TheStripFollowsTheSafeRectangleAndStaysSetForTheCaller) {
  // A view whose safe part is 240 wide: the strip is drawn at half size at its top.
  world.tree->root()->set_meta("qa_safe_insets", eng::Array{40, 10, 200, 0});
  const eng::CommandList& list = redraw(*bar);
  ASSERT_FALSE(list.commands.empty());
  const eng::Transform2D strip{{0.5f, 0}, {0, 0.5f}, {40, 10}};
  for (const eng::DrawCommand& c : list.commands) EXPECT_EQ(c.transform, strip);
  // The pause rectangle is given in view coordinates. Taking off the insets and doubling gives a
  // 31 by 28 box at (444, 4) in strip units.
  EXPECT_EQ(HudBar::pause_rect(*world.tree->root()), Rect2(40 + 222, 10 + 2, 15.5f, 14));

  eng::CommandList mine;
  eng::Canvas canvas(mine);
  HudBar::paint(canvas, *bar, {});
  // paint() leaves the strip's transform on the canvas, so a caller can go on drawing in strip
  // units. Restoring it inside paint() would shift whatever the caller draws next.
  EXPECT_EQ(canvas.current_transform(), strip);
}

}  // namespace
}  // namespace noralune
