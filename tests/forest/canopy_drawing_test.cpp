// What stage 1-2 draws, read from the recorded commands: hold prompts filling with their
// progress, the aqueduct cut into its two pits, the water shown inside the window only while the
// blue bubble clears it around her, the pouring stream and the fish settling after the bottle
// drains, the fish kept in their pit, the sparking jellyfish, the trestle track's reach, the
// swamp of any width, the lantern's glow, the bell's marks and ring bar, the graft arm, and a
// lift's vines and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/city_economy.hpp"
#include "src/forest/aqueduct_fish.hpp"
#include "src/forest/aqueduct_jellyfish.hpp"
#include "src/forest/canopy_lantern.hpp"
#include "src/forest/canopy_swamp.hpp"
#include "src/forest/canopy_track_art.hpp"
#include "src/forest/classic_mechanism_art.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/graft_bridge_art.hpp"
#include "tests/forest/canopy_stage.hpp"

namespace noralune {
namespace {

using namespace canopy_bench;
using eng::CommandList;
using eng::DrawCommand;
using eng::DrawKind;

// What a painter records on a fresh canvas.
template <typename Paint>
CommandList record(Paint paint) {
  // The canvas writes into this list, so the list is declared first and outlives it.
  CommandList list;
  eng::Canvas canvas(list);
  paint(canvas);
  return list;
}

template <typename Match>
int count(const CommandList& list, Match match) {
  return static_cast<int>(std::count_if(list.commands.begin(), list.commands.end(), match));
}

bool same_colour(eng::Color a, eng::Color b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// The hold prompt's bar: 17 high inside its 52-wide box, as wide as the progress.
float hold_bar(const CommandList& list) {
  float widest = -1;
  for (const DrawCommand& c : list.commands) {
    // The limit below 52 keeps the full-width box out of the search. A bar at full progress would
    // be skipped with it and read as 0, so cases measured this way must stay below 1.
    if (c.kind == DrawKind::Rect && c.rect.size.y == 17 && c.rect.size.x < 52) widest = std::max(widest, c.rect.size.x);
  }
  return widest < 0 ? 0 : widest;
}

TEST(CanopyPrompts, HoldPromptsFillWithTheirProgress) {
  Stage12 s;
  s.held_at({5190, 224}, false);
  const ForestMechanism& weight = *s.canopy.mechanism("weight_b");  // rise 96
  const Vec2 weight_prompt = s.canopy.mechanism_prompt(weight);
  const ForestMechanism& rain = *s.canopy.mechanism("rain");
  const ForestMechanism& valve = *s.canopy.mechanism("valve");
  struct Case {
    const char* what;
    Vec2 prompt;
    std::function<void()> set;
    float progress;
  };
  // The cases share one stage and run in order, each changing one value and leaving the earlier
  // ones set. The weight's progress is its height over its rise, 24 / 96 = 0.25, and 0.6 s giving
  // 0.5 puts the valve's full hold at 1.2 s.
  const Case cases[] = {
      {"weight at 0", weight_prompt, [&] { s.canopy.cube_height["weight_b"] = 0; }, 0.0f},
      {"weight at 24", weight_prompt, [&] { s.canopy.cube_height["weight_b"] = 24; }, 0.25f},
      {"weight at 72", weight_prompt, [&] { s.canopy.cube_height["weight_b"] = 72; }, 0.75f},
      {"weight sinking to 48", weight_prompt, [&] { s.canopy.cube_height["weight_b"] = 48; }, 0.5f},
      {"rain, one leaf full", s.canopy.mechanism_prompt(rain), [&] { s.canopy.charge["rain_left"] = 2; }, 0.5f},
      {"valve at 0.6 s", s.canopy.mechanism_prompt(valve), [&] { s.canopy.charge["valve"] = 0.6; }, 0.5f},
      {"cart, bubble at 0.4", s.canopy.vehicles.front().pos + Vec2{26, -76}, [&] { s.heroine.bubble_size = 0.4; }, 0.4f},
  };
  for (const Case& c : cases) {
    c.set();
    // The prompt's position is the key for the lookup, and a point that is no hold prompt gives an
    // empty result. The assertion stops the test before such a result is dereferenced.
    ASSERT_TRUE(s.canopy.hold_progress(c.prompt)) << c.what;
    EXPECT_NEAR(*s.canopy.hold_progress(c.prompt), c.progress, 1e-4) << c.what;
    const CommandList list = record([&](eng::Canvas& canvas) { s.canopy.draw_point_icon(canvas, c.prompt); });
    // The drawn width is checked apart from the computed progress: 0.25 must give a bar 52 * 0.25
    // = 13 wide.
    EXPECT_NEAR(hold_bar(list), 52 * c.progress, 0.01) << c.what;
  }
  // A press prompt (the bell's) is no hold prompt.
  EXPECT_FALSE(s.canopy.hold_progress(s.canopy.mechanism_prompt(*s.canopy.mechanism("bell"))));
}

TEST(CanopyRevealed, TheWaterShowsOnlyWithBlueWhileSheIsInIt) {
  const eng::Color cleared = eng::Color::hex("392d62");
  struct Case {
    bool blue;
    Vec2 feet;
    bool shown;
  };
  // Both conditions are crossed. The point (6500, 300) lies in the left pit, which spans x 6400 to
  // 6600 with its surface at 232; (6250, 224) lies outside both pits.
  for (const Case& c : {Case{true, {6500, 300}, true}, Case{false, {6500, 300}, false}, Case{true, {6250, 224}, false},
                        Case{false, {6250, 224}, false}}) {
    Stage12 s;
    // The window is open in all four cases, so an open window alone must not reveal the water.
    s.held_at(c.feet, true);
    if (c.blue) s.host->economy->effects["blue"] = 30;
    const CommandList list = record([&](eng::Canvas& canvas) { s.canopy.draw_revealed(canvas); });
    const int fills = count(list, [&](const DrawCommand& d) { return d.kind == DrawKind::Rect && same_colour(d.color, cleared); });
    EXPECT_EQ(fills > 0, c.shown) << c.blue << " at " << c.feet.x << "," << c.feet.y;
    if (c.shown) {
      // One fill per body of water, so neither pit may be left out when only one of them holds
      // her.
      EXPECT_EQ(fills, static_cast<int>(s.canopy.water_rectangles().size()));
    }
  }
}

TEST(CanopyWater, ThePourStopsWithTheTransferAndTheFishSettleOverAbout14Seconds) {
  Stage12 s;
  s.held_at({6330, 224}, false);
  const eng::Color jet = eng::Color::hex("3f9db7");
  const auto pouring = [&] {
    const CommandList list = record([&](eng::Canvas& canvas) { s.canopy.draw_water(canvas); });
    // The stream is recognised by its line width and colour together; a change to either in the
    // painter has to be made here too.
    return count(list, [&](const DrawCommand& d) { return d.kind == DrawKind::Polyline && d.width == 6 && same_colour(d.color, jet); }) > 0;
  };
  EXPECT_FALSE(pouring());
  s.canopy.valve_open = true;
  s.seconds(0.5);
  EXPECT_TRUE(pouring());
  // Half a second at that rate would come to 1.5, so this also shows that the startle stops at 1.
  EXPECT_NEAR(s.canopy.fish_startle, 1.0, 1e-9);  // startled at 3 a second
  // The jump skips most of the draining, but the last hundredth is left to the stage's own steps,
  // so the transfer completes the way it does in play.
  s.canopy.valve_transfer = 0.99;
  while (s.canopy.valve_transfer < 1.0) s.seconds(1.0 / FPS);
  EXPECT_FALSE(pouring());  // gone the moment the transfer completes
  EXPECT_GT(s.canopy.fish_startle, 0.95);
  s.seconds(0.7);
  // Settling from 1 to 0 takes 1.4 s, so 0.7 s leaves half. After 1.35 s about 0.04 is left, and
  // after 1.45 s the end has passed; the last check is exact, so the value must stop at 0 and not
  // run below it.
  EXPECT_NEAR(s.canopy.fish_startle, 0.5, 0.03);
  s.seconds(0.65);
  EXPECT_GT(s.canopy.fish_startle, 0.0);
  s.seconds(0.1);
  EXPECT_EQ(s.canopy.fish_startle, 0.0);
}

TEST(CanopyWater, TheAqueductIsCutIntoItsTwoPitsAndTheLeftOneRisesAsTheBottleDrains) {
  Stage12 s;
  s.held_at({6500, 224}, false);
  s.seconds(1.0 / FPS);
  for (double transfer : {0.0, 1.0}) {
    // No frame runs between this and the next call, so water_rectangles must work from the
    // transfer as it stands now.
    s.canopy.valve_transfer = transfer;
    const std::vector<Rect2> bodies = s.canopy.water_rectangles();
    ASSERT_EQ(bodies.size(), 2u) << transfer;
    EXPECT_EQ(bodies[0].position.x, 6400);
    EXPECT_EQ(bodies[0].end().x, 6600);
    // Y grows downwards, so going from 232 to 229 lifts the surface by 3. The right pit stays at
    // 232 for both transfers.
    EXPECT_FLOAT_EQ(bodies[0].position.y, transfer == 0.0 ? 232.0f : 229.0f);
    EXPECT_EQ(bodies[1].position.x, 6990);
    EXPECT_EQ(bodies[1].end().x, 7190);
    EXPECT_FLOAT_EQ(bodies[1].position.y, 232.0f);
    // Down past the bottom of the view.
    EXPECT_GE(bodies[0].end().y, s.host->city_visible_rect().end().y + 32);
  }
}

TEST(ClassicMechanismArt, TheBellsMarksCountItsStrikesAndItsBarItsRing) {
  const eng::Color lit = eng::Color::hex("b9edd8"), dark = eng::Color::hex("795267");
  struct Case {
    int hits;
    double resonance;
    bool solved;
    std::vector<bool> marks;  // left, right
    float bar;                // the ring bar's fill, -1 for no bar
    bool bars;                // the gate's three bars stand
  };
  // The ring bar needs the second strike: one strike with resonance 1.5 shows none. The third row
  // has the gate's bars gone while the bell still rings, and the fourth has the ring bar gone once
  // solved, although the resonance was set to 2.0 there too.
  const Case cases[] = {
      {0, 0.0, false, {false, false}, -1, true},
      {1, 1.5, false, {true, false}, -1, true},
      {2, 2.0, false, {true, true}, 15, false},
      {2, 2.0, true, {true, true}, -1, false},
  };
  for (const Case& c : cases) {
    Stage12 s;
    s.held_at({8100, 224}, false);
    const ForestMechanism& bell = *s.canopy.mechanism("bell");
    s.canopy.bell_hits = c.hits;
    s.canopy.resonance = c.resonance;
    if (c.solved) s.canopy.solve("bell");
    const CommandList list = record([&](eng::Canvas& canvas) { ClassicMechanismArt::draw(canvas, *s.host, bell); });
    const Vec2 stand = *bell.stand;
    for (int i = 0; i < 2; ++i) {
      // The left mark starts 85 left of the stand and the right one 12 further on, which leaves a
      // gap of 4 between marks 8 wide.
      const eng::Rect2 mark{stand + Vec2{-85.0f + 12.0f * static_cast<float>(i), -29}, {8, 5}};
      const eng::Color want = c.marks[static_cast<size_t>(i)] ? lit : dark;
      EXPECT_EQ(count(list, [&](const DrawCommand& d) { return d.kind == DrawKind::Rect && d.rect == mark && same_colour(d.color, want); }), 1)
          << c.hits << " mark " << i;
    }
    const Vec2 bar = stand + Vec2{-88, -37};
    // The -1 survives when no lit rectangle starts at the bar's corner, which is how the table
    // writes a missing bar. A rectangle there in another colour does not count as fill.
    float fill = -1;
    for (const DrawCommand& d : list.commands) {
      if (d.kind == DrawKind::Rect && d.rect.position == bar && d.rect.size.y == 4 && same_colour(d.color, lit)) fill = d.rect.size.x;
    }
    EXPECT_FLOAT_EQ(fill, c.bar) << c.hits;
    // The gate's bars are found by size alone, so nothing else in this drawing may measure 4 by
    // 58.
    const int bars = count(list, [](const DrawCommand& d) { return d.kind == DrawKind::Rect && d.rect.size == Vec2{4, 58}; });
    EXPECT_EQ(bars, c.bars ? 3 : 0) << c.hits;
  }
}

TEST(AqueductFish, TheSchoolStaysInItsPitAndFacesLeftWhenStartled) {
  for (float startle : {0.0f, 0.1f, 0.16f, 0.5f, 1.0f}) {
    // Directions are summed over the whole run of moments, so a calm school need not show both in
    // any single picture.
    int left = 0, right = 0;
    for (double clock = 0; clock < 23; clock += 0.37) {
      const CommandList list = record([&](eng::Canvas& canvas) { AqueductFish::draw(canvas, clock, 229, startle); });
      ASSERT_FALSE(list.commands.empty());
      for (const DrawCommand& c : list.commands) {
        // Each fish is drawn about its point, mirrored when it faces left.
        const Vec2 at = c.transform.origin;
        // The limits apply to the point each fish is drawn about, not to its outline, which may
        // reach further.
        ASSERT_GE(at.x, AqueductFish::PIT_LEFT) << startle << " at " << clock;
        ASSERT_LE(at.x, AqueductFish::PIT_RIGHT) << startle << " at " << clock;
        (c.transform.x.x < 0 ? left : right) += 1;
      }
    }
    if (startle > AqueductFish::FACE_LEFT_STARTLE) {
      EXPECT_EQ(right, 0) << startle;
    } else {
      EXPECT_GT(right, 0) << startle;  // calm, it swims both ways
      EXPECT_GT(left, 0) << startle;
    }
  }
}

TEST(AqueductJellyfish, TheCyanOnesSparkFor09OfEvery37Seconds) {
  // The cyan kind is jellyfish 2 and 6; each draws two sparks 3 wide while it sparks.
  int sparked[2] = {0, 0};
  // 370 samples 0.01 s apart cover exactly one period of 3.7 s, so the count does not depend on
  // where in the cycle the clock starts. Sparking for 0.9 s gives 90 samples, with 1 either way
  // for where the edges fall.
  const int samples = 370;
  for (int k = 0; k < samples; ++k) {
    const double clock = 10.0 + k * 0.01;
    const CommandList list = record([&](eng::Canvas& canvas) { AqueductJellyfish::draw(canvas, clock, 232); });
    const int sparks = count(list, [](const DrawCommand& c) { return c.kind == DrawKind::Polyline && c.width == 3; });
    // The expected number comes from sparking itself, so the drawing and the function must agree
    // at every sampled moment; the fixed count of 90 further down checks the function's timing.
    const int expected = (AqueductJellyfish::sparking(2, clock) ? 2 : 0) + (AqueductJellyfish::sparking(6, clock) ? 2 : 0);
    ASSERT_EQ(sparks, expected) << clock;
    sparked[0] += AqueductJellyfish::sparking(2, clock);
    sparked[1] += AqueductJellyfish::sparking(6, clock);
  }
  for (int n : sparked) EXPECT_NEAR(n, 90, 1);
  EXPECT_FALSE(AqueductJellyfish::sparking(1, 0.1));  // only the cyan kind
  // Each at its own offset: at one moment only one of the two sparks.
  EXPECT_NE(AqueductJellyfish::sparking(2, 2.5), AqueductJellyfish::sparking(6, 2.5));
}

// The horizontal reach of everything drawn.
std::pair<float, float> reach(const CommandList& list) {
  // The reversed limits let the first rectangle set both ends; a list without rectangles returns
  // lo above hi.
  float lo = 1e9f, hi = -1e9f;
  for (const DrawCommand& c : list.commands) {
    // Only rectangles count, and the command's transform is not applied, so this suits painters
    // that draw rectangles in world coordinates.
    if (c.kind == DrawKind::Rect) {
      lo = std::min(lo, c.rect.position.x);
      hi = std::max(hi, c.rect.end().x);
    }
  }
  return {lo, hi};
}

TEST(CanopyTrackArt, ATrackRuns38BeforeItsStartAnd42PastItsFinish) {
  struct Case {
    Vec2 start, finish;
    bool sour;
    float left, right;
  };
  // 550 - 38 = 512 and 710 + 42 = 752, sour or not. The third track has fractional ends and snaps
  // outwards to whole units: 1152.5 goes down to 1152 and 1392.2 goes up to 1393.
  for (const Case& c : {Case{{550, 224}, {710, 224}, false, 512, 752}, Case{{550, 224}, {710, 224}, true, 512, 752},
                        Case{{1190.5f, 224}, {1350.2f, 224}, false, 1152, 1393}}) {
    const CommandList list = record([&](eng::Canvas& canvas) { CanopyTrackArt::track(canvas, c.start, c.finish, c.sour); });
    const auto [lo, hi] = reach(list);
    EXPECT_EQ(lo, c.left) << c.start.x;
    EXPECT_EQ(hi, c.right) << c.start.x;
  }
}

TEST(CanopySwamp, AnyWidthIsDrawnDownToTheBottomAndItsStreaksStayInside) {
  // Streaks are spread over the width less 16. That range is 0 at width 16 and negative below it,
  // where a plain remainder could give NaN or a position left of the swamp.
  for (float width : {200.0f, 40.0f, 16.0f, 10.0f, 0.0f}) {
    const eng::Rect2 r{1000, 232, width, 20};
    const CommandList list = record([&](eng::Canvas& canvas) { CanopySwamp::draw(canvas, r, 3.3, 400); });
    ASSERT_FALSE(list.commands.empty()) << width;
    const DrawCommand& fill = list.commands.front();
    // The fill must be the first command, under the streaks. Its height comes from the bottom
    // passed in, 400 - 232 = 168, and not from the rectangle's own 20.
    EXPECT_EQ(fill.rect, (eng::Rect2{1000, 232, width, 168})) << width;  // down to the bottom
    for (int i = 0; i < 16; ++i) {
      const float x = CanopySwamp::streak_x(i, width);
      EXPECT_TRUE(std::isfinite(x)) << width;
      EXPECT_GE(x, 0.0f) << width;
      // At 16 or less there is no range left to stay within, so only the lower limit and
      // finiteness are required.
      if (width > 16) {
        EXPECT_LT(x, width - 16) << width;
      }
    }
  }
  EXPECT_EQ(CanopySwamp::streak_x(5, 200), 1.0f);  // 185 mod 184
}

TEST(CanopyLantern, TheGlowHangs18TimesItsSizeBelowTheLanternHoweverLongTheCord) {
  Stage12 s;
  ForestArt& art = s.bench.tree.service<ForestArt>();
  for (float y : {90.0f, 140.0f, 400.0f}) {
    for (float size : {1.0f, 1.2f}) {
      const CommandList list = record([&](eng::Canvas& canvas) { CanopyLantern::draw(canvas, art, 300, y, size, 1.0, -40); });
      // The last argument is the height the cord hangs from, so y 90 gives a cord of 90 + 40 =
      // 130, and at size 1.2 the glow is centred at 130 + 21.6 = 151.6. The centre's x is 0
      // because the lantern is drawn relative to its own hanging point, not at 300.
      const float length = y + 40;
      EXPECT_EQ(count(list, [&](const DrawCommand& c) {
                  return c.kind == DrawKind::Circle && std::abs(c.a.y - (length + 18 * size)) < 1e-3f && c.a.x == 0;
                }),
                3)
          << y << " " << size;
    }
  }
}

TEST(GraftBridgeArt, TheArmStandsUprightAtFirstAndLiesFlatOnceTurned) {
  // With y growing downwards a negative angle points up. The three values lie on one line,
  // (progress - 1) * pi / 2, so the arm turns evenly with its progress.
  EXPECT_FLOAT_EQ(GraftBridgeArt::arm_angle(0), -std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(GraftBridgeArt::arm_angle(1), 0);
  EXPECT_FLOAT_EQ(GraftBridgeArt::arm_angle(0.5f), -std::numbers::pi_v<float> / 4);
  Stage12 s;
  EXPECT_EQ(GraftBridgeArt::progress(*s.host), 0.0f);
  // An age of 1.0 giving 0.5 means the full turn takes 2. Solving then puts the progress at 1 at
  // once, with no frame run in between.
  s.canopy.iris_age = 1.0;
  EXPECT_EQ(GraftBridgeArt::progress(*s.host), 0.5f);
  s.canopy.solve("iris");
  EXPECT_EQ(GraftBridgeArt::progress(*s.host), 1.0f);
}

TEST(CanopyWorldDrawing, ALiftAtItsEndStillShowsItsVinesAndBothStops) {
  Stage12 s;
  VehicleState& lift = s.canopy.vehicles[2];
  // The lift is picked by its index, so this stops the test if the stage's vehicles are reordered.
  ASSERT_EQ(lift.spec.kind, "lift");
  // The lift is put at its end by hand instead of being ridden there; both the position and the
  // done flag are needed to stand for a finished ride.
  lift.pos = lift.spec.to;
  lift.done = true;
  s.held_at(lift.pos, false);
  s.seconds(1.0 / FPS);
  ForestArt& art = s.bench.tree.service<ForestArt>();
  const eng::Texture* vine = art.tex("lift_vine").get();
  const eng::Texture* stop = art.tex("lift_stop").get();
  ASSERT_TRUE(vine && stop);
  const CommandList list = record([&](eng::Canvas& canvas) { s.canopy.draw(canvas); });
  std::vector<float> vines, stops;
  for (const DrawCommand& c : list.commands) {
    // Textures are compared by address. Only vines centred left of the lift are counted, so the
    // number covers one side of it.
    if (c.texture == vine && c.rect.center().x < lift.pos.x) vines.push_back(c.rect.position.y);
    if (c.texture == stop) stops.push_back(c.rect.center().y);
  }
  // Vines from 100 above its top stop down to 60 below its start, every 64 (their pivot is their top).
  const auto expected_vines = static_cast<size_t>(std::ceil((lift.spec.from.y + 60 - (lift.spec.to.y - 100)) / 64));
  // The count rounds up because a vine is hung wherever its top still lies within the span: a span
  // of 200 would take tops at 0, 64, 128 and 192, so 4.
  EXPECT_EQ(vines.size(), expected_vines);
  ASSERT_FALSE(vines.empty());
  EXPECT_NEAR(*std::min_element(vines.begin(), vines.end()), lift.spec.to.y - 100, 0.01);
  ASSERT_EQ(stops.size(), 2u);
  // Sorting frees the check from the order of drawing; the smaller y, the upper stop, comes first.
  std::sort(stops.begin(), stops.end());
  EXPECT_NEAR(stops[0], lift.spec.to.y + 6, 0.01);
  EXPECT_NEAR(stops[1], lift.spec.from.y + 6, 0.01);
}

}  // namespace
}  // namespace noralune
