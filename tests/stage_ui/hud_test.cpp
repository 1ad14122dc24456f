// The classic HUD painter: the strip built from a host whose members the tests set, the world 2
// jars, the stage 4-1 gum box, the power-up tray and the toast box, on the recorded commands;
// and a capture of the HUD with the touch controls.
#include "src/stage_ui/hud.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/core/array.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/label.hpp"
#include "src/stage_ui/rgb.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "stage_ui/hud_fixture.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using eng::Color;
using eng::DrawKind;
using eng::Rect2;
using eng::Vec2;
using hud_test::box_at;
using hud_test::near;
using hud_test::of_kind;
using hud_test::redraw;
using hud_test::text_command;

// A host that says itself whether its candy economy is live.
class TestGame : public Game {
 public:
  // Off by default, so a test that wants the tray or the lower toast box has to switch it on.
  bool live = false;
  bool economy_enabled() const override { return live; }
};

// An economy whose wallet the test sets.
class TestEconomy : public CityEconomy {
 public:
  using CityEconomy::CityEconomy;
  int64_t amount = 0;
  int64_t wallet() const override { return amount; }
};

// Opens the chip icons to the tests.
class OpenHud : public Hud {
 public:
  using Hud::draw_chip_icon;
};

// A host and a heroine outside the tree (nothing of theirs runs), and the painter in it.
struct HudStage {
  // The default member initialisers have already made the host and heroine when this body runs.
  // The painter gets its host before it joins the tree, so it is never in the tree without one.
  explicit HudStage(eng::SceneTree& tree) {
    game->economy = std::make_unique<TestEconomy>(*game);
    // The cast holds because the line above has just put a TestEconomy there. The host owns it,
    // and this pointer merely gives access to the settable wallet.
    economy = static_cast<TestEconomy*>(game->economy.get());
    heroine->game = game.get();
    heroine->position = {240, 200};
    game->player = heroine.get();
    auto painter = std::make_unique<OpenHud>();
    painter->game = game.get();
    // The tree takes over the painter and hands back a plain pointer, which nothing here may
    // delete.
    hud = tree.root()->add_child(std::move(painter));
  }

  std::unique_ptr<TestGame> game = std::make_unique<TestGame>();
  std::unique_ptr<Player> heroine = std::make_unique<Player>();
  TestEconomy* economy = nullptr;
  OpenHud* hud = nullptr;
};

class HudTest : public ::testing::Test {
 protected:
  HudTest() : world("hud"), stage(*world.tree) {}

  const eng::CommandList& draw() { return redraw(*stage.hud); }
  Game& game() { return *stage.game; }
  Player& heroine() { return *stage.heroine; }
  // The panels drawn at the tray's height, in drawing order.
  std::vector<Rect2> chips() {
    // Each call redraws the HUD and copies the rectangles out, so the result outlives later draws.
    // The height test keeps out the gum box, which also sits at y 33 but is 28 high.
    std::vector<Rect2> out;
    for (const eng::DrawCommand* c : of_kind(draw(), DrawKind::StyleBox)) {
      if (c->rect.position.y == 33 && c->rect.size.y == 18) out.push_back(c->rect);
    }
    return out;
  }

  // Has to come before stage, whose constructor adds the painter to this world's tree.
  hud_test::HudWorld world;
  HudStage stage;
};

TEST_F(HudTest, DrawsNothingWithoutAHeroine) {
  // Without a heroine the painter must record no command at all, so the strip disappears along
  // with the rest.
  stage.heroine.reset();
  EXPECT_TRUE(draw().commands.empty());
}

TEST_F(HudTest, TheStripShowsTheHostsHealthWalletBreathTimerAndStage) {
  // Chapter and stage count from 0, so 2 and 1 are shown as "3-2".
  game().chapter = 2;
  game().stage = 1;
  game().health = 5;
  game().time_left = 123.4;
  stage.economy->amount = 7;
  heroine().breath = 40;
  const HudBarState s = stage.hud->bar_state();
  EXPECT_EQ(s.health, 5);
  EXPECT_EQ(s.candies, 7);
  EXPECT_EQ(s.breath, 40);
  EXPECT_EQ(s.time_left, 123.4);
  EXPECT_FALSE(s.blink);
  EXPECT_EQ(s.label, "3-2");

  const eng::CommandList& list = draw();
  // The wallet's 7 is padded to "007", 123.4 s rounds up to "124", and health 5 leaves "+2" beside
  // three full hearts.
  for (const char* shown : {"007", "124", "3-2", "+2"}) EXPECT_NE(text_command(list, shown), nullptr) << shown;
  const auto hearts = hud_test::pictures_of(list, world.art("heart"));
  ASSERT_EQ(hearts.size(), 3u);
  for (const eng::DrawCommand* h : hearts) EXPECT_EQ(h->color, Color(1, 1, 1, 1));
}

TEST_F(HudTest, TheTimerBlinksEveryThirdOfASecondFromThirtySecondsDown) {
  struct Case {
    double time_left;
    double elapsed;
    bool blink;
  };
  // Thirds of a second are counted from 0 and the even ones are lit: 0.34 falls in third 1 and is
  // dark, 0.67 in third 2 and is lit, and 12.0 starts third 36, also lit. Above 30 s the phase
  // does not matter.
  const Case cases[] = {
      {30.0, 0.0, true},     // exactly 30 s
      {30.0, 0.34, false},   // the next third of a second
      {30.0, 0.67, true},
      {30.001, 0.0, false},  // a moment above 30 s
      {4.0, 12.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time_left << " s left at " << c.elapsed);
    game().time_left = c.time_left;
    game().elapsed = c.elapsed;
    EXPECT_EQ(stage.hud->bar_state().blink, c.blink);
    const eng::StyleBoxFlat* box = box_at(draw(), {317, 4, 120, 25});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(near(box->bg_color, c.blink ? rgb(0xff9baf) : rgb(0xfff2dc)));
  }
  game().time_left = 30.0;
  game().elapsed = 0.0;
  EXPECT_NE(text_command(draw(), "30"), nullptr);
}

TEST_F(HudTest, WorldTwoShowsTheJarsWithTheirIngredientsAndTheWings) {
  // Chapters count from 0, so this is world 2.
  game().chapter = 1;
  // One ingredient for two jars, so the second jar has to stay empty.
  game().jars = {"cherry"};
  const eng::CommandList& list = draw();
  const auto jars = hud_test::pictures_of(list, world.art("jar"));
  ASSERT_EQ(jars.size(), 2u);
  EXPECT_EQ(jars[0]->rect, Rect2(7, 37, 23, 31));
  EXPECT_EQ(jars[1]->rect, Rect2(35, 37, 23, 31));
  const auto ingredients = hud_test::pictures_of(list, world.art("cherry"));
  ASSERT_EQ(ingredients.size(), 1u);
  // The ingredient is 19 wide in a jar of 23, which leaves 2 on each side: 7 + 2 = 9.
  EXPECT_EQ(ingredients[0]->rect, Rect2(9, 45, 19, 19));
  // The cherry picture is 80 by 40, and its left half alone is used.
  EXPECT_EQ(ingredients[0]->src, Rect2(0, 0, 40, 40));
  EXPECT_TRUE(hud_test::pictures_of(list, world.art("wings")).empty());

  heroine().wings = true;
  // This draw records the list anew, so the jar and ingredient pointers from above must not be
  // read after it.
  const auto wings = hud_test::pictures_of(draw(), world.art("wings"));
  ASSERT_EQ(wings.size(), 1u);
  EXPECT_EQ(wings[0]->rect, Rect2(65, 41, 33, 19));

  game().chapter = 2;
  EXPECT_TRUE(hud_test::pictures_of(draw(), world.art("jar")).empty());
}

TEST_F(HudTest, StageFourOneShowsTheGumBoxLitWhileGumAndBreathLast) {
  game().chapter = 3;
  game().elapsed = 0.25;
  struct Case {
    bool gum;
    double breath;
    double flash;
    bool on;
  };
  // Both gum and enough breath are needed: with gum, breath 1 leaves the box unlit and 50 lights
  // it. The flash is independent of that, as the third case has a ring around an unlit box.
  const Case cases[] = {{true, 50, 0, true}, {true, 1, 0, false}, {false, 80, 0.2, false}, {true, 80, 0.2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gum << " " << c.breath << " " << c.flash);
    heroine().gum = c.gum;
    heroine().breath = c.breath;
    heroine().action_flash = c.flash;
    const eng::CommandList& list = draw();
    const eng::StyleBoxFlat* box = box_at(list, {6, 33, 30, 28});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(near(box->bg_color, c.on ? rgb(0xfff2dc) : rgb(0xd9c8d6)));
    // Without the gum icon picture, a disc stands in for it.
    const float opacity = c.on ? 0.8f + 0.2f * std::sin(1.5f) : 0.6f;
    int discs = 0, rings = 0;
    for (const eng::DrawCommand* d : of_kind(list, DrawKind::Circle)) {
      // (21, 47) is the middle of the gum box: 6 + 30 / 2 and 33 + 28 / 2.
      discs += d->a == Vec2(21, 47) && d->radius == 8 && near(d->color, Color(1, 0.5f, 0.8f, opacity));
    }
    for (const eng::DrawCommand* a : of_kind(list, DrawKind::Arc)) {
      rings += a->a == Vec2(21, 47) && a->radius == 15 && a->width == 3 && a->segments == 24 && near(a->color, rgb(0xff71b6));
    }
    EXPECT_EQ(discs, 1);
    EXPECT_EQ(rings, c.flash > 0 ? 1 : 0);
  }
}

TEST_F(HudTest, TheTrayListsShieldAndBalloonsOnlyWhereTheEconomyIsLive) {
  stage.economy->shield = 1;
  stage.economy->balloons = 2;
  // The products are in stock, but the economy is not live yet, so the tray stays empty.
  EXPECT_TRUE(chips().empty());

  stage.game->live = true;
  // "shield" has no label; "balloons" reads x2 and carries the button letter Y.
  EXPECT_EQ(chips(), (std::vector<Rect2>{{6, 33, 24, 18}, {33, 33, 47, 18}}));
  const eng::CommandList& list = draw();
  const eng::DrawCommand* count = text_command(list, "x2");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->a, Vec2(52, 46));
  const eng::DrawCommand* letter = text_command(list, "Y");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->a, Vec2(72 - 2.5f, 45));

  // While the balloon flight runs, its chip counts the seconds left.
  heroine().balloon_time = 14.2;
  stage.economy->shield = 0;
  // With the shield gone the balloon chip moves up to the first place. Its label changes from "x2"
  // to "15", also two characters, so it stays 47 wide.
  EXPECT_EQ(chips(), (std::vector<Rect2>{{6, 33, 47, 18}}));
  EXPECT_NE(text_command(draw(), "15"), nullptr);
}

TEST_F(HudTest, InStageFourOneTheFirstChipsDrawOverTheGumBox) {
  game().chapter = 3;
  stage.game->live = true;
  stage.economy->shield = 1;
  const eng::CommandList& list = draw();
  const int gum_box = hud_test::index_at(list, DrawKind::StyleBox, {6, 33, 30, 28});
  const int chip = hud_test::index_at(list, DrawKind::StyleBox, {6, 33, 24, 18});
  // index_at gives -1 when nothing matches. With the gum box known to be present, the comparison
  // below also proves that the chip was drawn. A higher index is painted later and so lies on top.
  ASSERT_GE(gum_box, 0);
  EXPECT_GT(chip, gum_box);
}

TEST_F(HudTest, RunningEffectsComeFirstInTheShopsOrderWithTheirSecondsLeft) {
  stage.game->live = true;
  // Given out of the tray's order on purpose for the check: magnet comes first here but second in
  // the tray. Seconds round up, so 12.3 reads 13 and 0.4 still reads 1.
  stage.economy->effects = {{"magnet", 12.3}, {"yellow", 3.0}, {"bridge", 0.4}};
  stage.economy->shield = 1;
  // yellow "3", magnet "13", bridge "1" with the letter X, then the shield.
  EXPECT_EQ(chips(), (std::vector<Rect2>{{6, 33, 30, 18}, {39, 33, 36, 18}, {78, 33, 41, 18}, {122, 33, 24, 18}}));
  const eng::CommandList& list = draw();
  for (const char* shown : {"3", "13", "1", "X"}) EXPECT_NE(text_command(list, shown), nullptr) << shown;
}

TEST_F(HudTest, ChipIconsFollowTheirProduct) {
  struct Case {
    const char* key;
    std::vector<float> disc_radii;  // in drawing order
    int arcs;
    int lines;
    int polylines;
  };
  // Most products share a coin of two discs, 6.5 and 5.5, and a small 1.5 disc, then differ by an
  // arc, a line or a polyline. Breath adds rings between them, each 0.9 smaller than the last,
  // from 4.6 down to 1.0. Balloons have no coin, just three equal discs and a line.
  const Case cases[] = {
      {"yellow", {6.5f, 5.5f, 1.5f}, 0, 0, 0},
      {"breath", {6.5f, 5.5f, 4.6f, 3.7f, 2.8f, 1.9f, 1.0f, 1.5f}, 0, 0, 0},
      {"balloons", {3.2f, 3.2f, 3.2f}, 0, 1, 0},
      {"shield", {6.5f, 5.5f, 1.5f}, 1, 0, 0},
      {"magnet", {6.5f, 5.5f, 1.5f}, 1, 0, 0},
      {"bridge", {6.5f, 5.5f, 1.5f}, 0, 1, 0},
      {"double_jump", {6.5f, 5.5f, 1.5f}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh list for each key, so the counts cover that one icon and nothing from the tray.
    eng::CommandList list;
    eng::Canvas canvas(list);
    stage.hud->draw_chip_icon(canvas, {10, 42}, c.key);
    std::vector<float> radii;
    for (const eng::DrawCommand* d : of_kind(list, DrawKind::Circle)) radii.push_back(d->radius);
    EXPECT_EQ(radii, c.disc_radii);
    EXPECT_EQ(of_kind(list, DrawKind::Arc).size(), static_cast<size_t>(c.arcs));
    EXPECT_EQ(of_kind(list, DrawKind::Line).size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(of_kind(list, DrawKind::Polyline).size(), static_cast<size_t>(c.polylines));
  }
  const auto colour_of = [&](const char* key) {
    eng::CommandList list;
    eng::Canvas canvas(list);
    stage.hud->draw_chip_icon(canvas, {10, 42}, key);
    // The second command carries the product's colour, so an icon that puts another command before
    // it would break this lookup.
    return list.commands[1].color;
  };
  EXPECT_TRUE(near(colour_of("magnet"), rgb(0xff9a3c)));
  EXPECT_TRUE(near(colour_of("haste"), rgb(0x9be7c4)));
  // A key the painter does not know still gets an icon, in a fallback colour.
  EXPECT_TRUE(near(colour_of("something_new"), rgb(0xafe8bf)));
}

TEST_F(HudTest, TheToastShowsTheHostsTextInItsBoxWhileItLasts) {
  // The label is looked at after a frame has run. With no toast set it exists but is hidden.
  world.tree->step_frame();
  ASSERT_NE(stage.hud->toast_label, nullptr);
  EXPECT_FALSE(stage.hud->toast_label->visible);
  EXPECT_EQ(box_at(draw(), Hud::TOAST_HIGH), nullptr);

  game().toast_text = "A gate opened somewhere";
  game().toast_time = 2.0;
  // The frame brings the label up to date, while the box behind it comes from the painter's own
  // draw, so both steps are needed.
  world.tree->step_frame();
  const eng::Label& label = *stage.hud->toast_label;
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(label.text(), "A gate opened somewhere");
  EXPECT_EQ(label.position(), Vec2(93, 68));
  EXPECT_EQ(label.size(), Vec2(294, 42));
  EXPECT_TRUE(label.autowrap());
  const eng::StyleBoxFlat* box = box_at(draw(), Hud::TOAST_HIGH);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(near(box->bg_color, rgb(0xfff2dc)));

  // On a half-size strip the label is placed and scaled with it.
  world.tree->root()->set_meta("qa_safe_insets", eng::Array{0, 0, 240, 0});
  world.tree->step_frame();
  // The right inset of 240 halves the strip, and the label's place halves with it: 93 to 46.5 and
  // 68 to 34. Its scale shrinks the text to match.
  EXPECT_EQ(label.position(), Vec2(46.5f, 34));
  EXPECT_EQ(label.scale, Vec2(0.5f, 0.5f));
}

TEST_F(HudTest, TheToastDropsBelowAHeroineHighOnTheScreenAndComesBackWithSomeSlack) {
  // Without a live economy the toast keeps the upper box.
  heroine().position = {240, 100};
  EXPECT_EQ(stage.hud->toast_rect(), Hud::TOAST_HIGH);
  EXPECT_FALSE(stage.hud->toast_low);

  stage.game->live = true;
  struct Step {
    float feet_y;
    bool low;
  };
  // The order matters, because between the two limits the toast stays where it was. 160 drops it
  // and 170 keeps it low; 173 brings it back and 166 keeps it high; 163 drops it again. With a
  // single limit it would flicker while she hovers around that height.
  const Step steps[] = {{200, false}, {160, true}, {170, true}, {173, false}, {166, false}, {163, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.feet_y);
    heroine().position = {240, s.feet_y};
    EXPECT_EQ(stage.hud->toast_rect(), s.low ? Hud::TOAST_LOW : Hud::TOAST_HIGH);
    // toast_rect() also updates toast_low, so the flag is read after the call.
    EXPECT_EQ(stage.hud->toast_low, s.low);
  }

  // Her place on the screen is read in HUD strip units: on a half-size strip, 90 is 180.
  world.tree->root()->set_meta("qa_safe_insets", eng::Array{0, 0, 240, 0});
  heroine().position = {240, 90};
  // The last step left the toast low, and 90 / 0.5 = 180 is far enough down to bring it back.
  // Below, 80 / 0.5 = 160 drops it again.
  EXPECT_EQ(stage.hud->toast_rect(), Hud::TOAST_HIGH);
  heroine().position = {240, 80};
  EXPECT_EQ(stage.hud->toast_rect(), Hud::TOAST_LOW);
}

TEST(HudCapture, TheStripWithTheTouchControls) {
  eng::testing::GlTestContext ctx(480, 270);
  ASSERT_TRUE(ctx.ok()) << "no off-screen GL context: " << ctx.error;
  // The world borrows the context's tree, so the context is declared first and outlives it.
  hud_test::HudWorld world("hud-capture", ctx.tree.get());
  HudStage stage(*ctx.tree);
  auto* layer = ctx.tree->root()->create_child<eng::CanvasLayer>("HudLayer", 1);
  auto* controls = layer->create_child<Controls>();
  // HudStage put the painter directly under the root. It moves to the layer that holds the
  // controls, and stage.hud still points to the same object.
  layer->add_child(ctx.tree->root()->remove_child(stage.hud));
  // Chapter 3 brings up the gum box and the live economy the tray, so one picture shows them with
  // the badge, the toast and a timer below 30 s.
  stage.game->chapter = 3;
  stage.game->live = true;
  stage.game->health = 5;
  stage.game->time_left = 27.6;
  stage.game->toast_text = "Blow a bubble to float over the salt";
  stage.game->toast_time = 2.0;
  stage.economy->amount = 42;
  stage.economy->shield = 1;
  stage.economy->balloons = 2;
  stage.heroine->breath = 64;

  eng::InputEvent push;
  push.type = eng::InputEventType::ScreenTouch;
  push.index = 1;
  push.pressed = true;
  // A finger at full travel to the right of the stick's centre, which the axis check below expects
  // to read as 1.
  push.position = controls->joy_center() + Vec2{Controls::JOY_TRAVEL, 0};
  ctx.tree->service<eng::Input>().parse_input_event(push);
  ctx.tree->step_frame();
  ctx.tree->step_frame();
  EXPECT_FLOAT_EQ(controls->axis(), 1.0f);
  EXPECT_TRUE(ctx.renderer().save_png("user://captures/hud.png"));

  // The pause box is painted where hosts put their pause button.
  auto image = ctx.renderer().capture();
  ASSERT_TRUE(image) << image.error();
  // 3 units in from the corner is past the 2-unit border and the cut corner, and still left of the
  // pause bars, so the pixel is plain fill.
  const Vec2 pause = HudBar::pause_rect(*ctx.tree->root()).position + Vec2{3, 3};
  const uint32_t p = image->get_pixel_rgba32(static_cast<int>(pause.x), static_cast<int>(pause.y));
  // The pixel is packed as RGBA with alpha in the lowest byte; the shift drops it and leaves the
  // colour as 0xRRGGBB.
  EXPECT_EQ(p >> 8, 0xf69bc8u);
}

}  // namespace
}  // namespace noralune
