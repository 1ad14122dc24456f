// The layout stage runtime's progress and the end of a run: lamps and respawn points, chests and
// their candies, lives, the countdown, the finish and the run result.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/point_light_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/lamp_shading.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using runtime_test::fixture;
using runtime_test::record;
using runtime_test::RuntimeWorld;

// The fixture as stage 4-2 (hosted runs need a "W-S" id), with `extra` candies beyond its two.
Dictionary stage_42(int extra_candies = 0) {
  Dictionary doc = fixture("fx-small");
  doc.set("stage_id", "4-2");
  // The array shares its storage with the document, so the candies pushed below need no set() to
  // get back into doc.
  Array objects = doc.get("objects").as_array();
  for (int i = 0; i < extra_candies; ++i) {
    objects.push_back(Dictionary{{"id", "extra_candy_" + std::to_string(i)}, {"type", "pickup"}, {"art", "assets/art/candy.png"},
                                 {"x", 1200 + 30 * i}, {"y", 200}, {"z", 2}, {"collision_top", -1},
                                 {"scale", Array{0.25, 0.25}}, {"flip", false}});
  }
  return doc;
}

// Every run_finished a runtime delivers.
struct Reports {
  // The handler writes through this, so a Reports object has to stay where it was built for as
  // long as the runtime may emit.
  explicit Reports(StageRuntime& rt) {
    rt.run_finished.connect(&rt, [this](bool ok, Dictionary result) { got.emplace_back(ok, result); });
  }
  std::vector<std::pair<bool, Dictionary>> got;
};

// Turns off her own update, so she stays exactly where a test puts her while the runtime goes on
// checking lamps, candies and the gate around her.
void still(StageRuntime& rt) { rt.player->set_physics_process(false); }

TEST(StageRuntimeProgress, TheRunResult) {
  struct Case {
    const char* what;
    int extra_candies;
    int collected;
    int deaths;
    double clock;
    int64_t stars;
  };
  // The counts sit on both sides of half of 13: 7 is 54 percent and earns the candy star, 6 is 46
  // percent and does not. The third case keeps the 7 candies and loses a star to the death alone.
  const Case cases[] = {
      {"7 of 13 candies, no death", 11, 7, 0, 61.9, 3},
      {"6 of 13 candies, no death", 11, 6, 0, 61.9, 2},
      {"7 of 13 candies, a death", 11, 7, 1, 0.5, 2},
  };
  for (const Case& c : cases) {
    RuntimeWorld w(std::string("result-") + c.what);
    StageRuntime* rt = w.start(stage_42(c.extra_candies), true);
    // The indexes are inserted directly, without the pickup, so no candy points are added and the
    // score is just the 70 set below.
    for (int i = 0; i < c.collected; ++i) rt->collected.insert(static_cast<size_t>(i));
    rt->deaths = c.deaths;
    rt->world_clock = c.clock;
    rt->score = 70;
    const Dictionary r = rt->run_result();
    std::vector<std::string> keys;
    for (const auto& [k, v] : r) keys.push_back(k.to_string());
    // Comparing vectors checks the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"chapter", "stage", "score", "candies", "total_candies", "stars", "seconds", "deaths",
                                              "balance"}))
        << c.what;
    EXPECT_EQ(r.get("chapter"), Variant(3)) << c.what;
    EXPECT_EQ(r.get("stage"), Variant(1)) << c.what;
    EXPECT_EQ(r.get("score"), Variant(70)) << c.what;
    EXPECT_EQ(r.get("candies"), Variant(c.collected)) << c.what;
    EXPECT_EQ(r.get("total_candies"), Variant(13)) << c.what;
    EXPECT_EQ(r.get("stars"), Variant(c.stars)) << c.what;
    // Seconds are cut, not rounded: 61.9 gives 61 and 0.5 gives 0.
    EXPECT_EQ(r.get("seconds"), Variant(static_cast<int64_t>(c.clock))) << c.what;
    EXPECT_EQ(r.get("deaths"), Variant(c.deaths)) << c.what;
  }
  // A stage without candy pickups gives at most 2 stars.
  Dictionary bare = stage_42();
  Array objects;
  for (const Variant& o : bare.get("objects").as_array()) {
    if (o.as_dictionary().get("type") != Variant("pickup")) objects.push_back(o);
  }
  // Here objects is a new array, filled with the records that are not pickups, so it has to be set
  // back into the document.
  bare.set("objects", objects);
  RuntimeWorld w("result-bare");
  EXPECT_EQ(w.start(bare, true)->run_result().get("stars"), Variant(2));
}

// The balance adds three sources: 40 in the bank, 5 picked up (the fixture's two and three extra)
// and 10 from the chest, which makes 55.
TEST(StageRuntimeProgress, BankedPickedUpAndChestCandiesMakeTheBalance) {
  RuntimeWorld w("result-balance");
  Prefs::instance()->candy_bank = 40;
  StageRuntime* rt = w.start(stage_42(3), true);
  still(*rt);
  // The loop goes over a copy, so the frames stepped inside it cannot disturb the iteration,
  // whatever the runtime does with its own list.
  for (Vec2 candy : std::vector<Vec2>(rt->candies)) {
    rt->player->position = candy + Vec2{0, StageRuntime::BODY_RAISE};
    w.tree.step_frame();
  }
  ASSERT_EQ(rt->collected.size(), 5u);
  const PropEntry& chest = rt->props["chest"];
  rt->player->position = chest.home + chest.size / 2 + Vec2{0, StageRuntime::BODY_RAISE};
  rt->interact();
  // The chest sends out one particle for each of its ten candies. They need time to run out, so
  // the reward count and the balance are read after 120 frames, two seconds, when the list is
  // empty.
  EXPECT_EQ(rt->reward_particles.size(), 10u);
  for (int i = 0; i < 120; ++i) w.tree.step_frame();
  EXPECT_TRUE(rt->reward_particles.empty());
  EXPECT_EQ(rt->reward_candies, 10);
  EXPECT_EQ(rt->candy_balance(), 55);
  EXPECT_GE(rt->score, 150);
  EXPECT_EQ(rt->run_result().get("balance"), Variant(55));
}

TEST(StageRuntimeProgress, LivesEndAHostedRunAndRefillADirectOne) {
  for (bool hosted : {true, false}) {
    RuntimeWorld w(std::string("lives-") + (hosted ? "hosted" : "direct"));
    StageRuntime* rt = w.start(stage_42(), hosted);
    still(*rt);
    Reports reports(*rt);
    // From 3 lives the first hit leaves 2 and the second is ignored. The two falls are not held
    // back by the hit before them and bring the count to 0, which makes three deaths from four
    // calls.
    rt->damage();
    rt->damage();  // within 1.5 s of a hit: no cost
    EXPECT_EQ(rt->health, 2);
    rt->damage(true);  // a fall always costs a life
    rt->damage(true);
    // A frame runs before the checks, so that an end or a refill that waits for the next update
    // has happened, and a hosted run has delivered its report.
    w.tree.step_frame();
    EXPECT_EQ(rt->deaths, 3);
    if (hosted) {
      EXPECT_TRUE(rt->ended);
      ASSERT_EQ(reports.got.size(), 1u);
      EXPECT_FALSE(reports.got[0].first);
      EXPECT_EQ(reports.got[0].second.get("deaths"), Variant(3));
      // A run with a death cannot reach three stars, however many candies it has.
      EXPECT_LE(reports.got[0].second.get("stars").to_int(), 2);
    } else {
      EXPECT_FALSE(rt->ended);
      EXPECT_EQ(rt->health, 3);
      EXPECT_EQ(rt->reward_notice, StageRuntime::LIVES_NOTICE);
      EXPECT_TRUE(reports.got.empty());
    }
  }
}

TEST(StageRuntimeProgress, ATimeOutAndAFinishInOneFrameReportOnceAsFailure) {
  RuntimeWorld w("end-timeout-finish");
  StageRuntime* rt = w.start(stage_42(), true);
  still(*rt);
  Reports reports(*rt);
  // With the chest solved the gate would accept her, so both endings are due together: she stands
  // within its reach, and 0.001 s is less than one frame of 1/60 s. The failure has to win.
  rt->complete("chest");
  rt->player->position = {rt->gate->position.x - 39, 224};
  rt->time_left = 0.001;
  // The extra frames give a second report the chance to show itself; one entry in the list proves
  // that the end is delivered once.
  for (int i = 0; i < 5; ++i) w.tree.step_frame();
  ASSERT_EQ(reports.got.size(), 1u);
  EXPECT_FALSE(reports.got[0].first);
  EXPECT_DOUBLE_EQ(rt->time_left, 0.0);
}

TEST(StageRuntimeProgress, TheFinishWaitsForEveryObjective) {
  RuntimeWorld w("end-finish");
  StageRuntime* rt = w.start(stage_42(), true);
  still(*rt);
  Reports reports(*rt);
  rt->player->position = {rt->gate->position.x - 39, 224};
  // She is already within reach of the gate, but the open chest objective holds the finish back.
  // Once complete("chest") has run, the next frame ends the run without her moving.
  w.tree.step_frame();
  EXPECT_FALSE(rt->ended);
  rt->complete("chest");
  w.tree.step_frame();
  EXPECT_TRUE(rt->ended);
  EXPECT_TRUE(rt->finished);
  // The report is checked after one more frame with her still at the gate: it must have arrived by
  // then, and just once.
  w.tree.step_frame();
  ASSERT_EQ(reports.got.size(), 1u);
  EXPECT_TRUE(reports.got[0].first);
  EXPECT_LT(rt->time_left, 300.0);  // the hosted countdown ran
}

TEST(StageRuntimeProgress, WhereALampRespawnsTheHeroine) {
  struct Case {
    const char* what;
    float foot_x;    // where the lamp's foot (the middle of its lower edge) stands
    Vec2 respawn;
  };
  // A respawn is 24 to the right of the lamp's foot: 1000 gives 1024. From 2395 that would be
  // 2419, past the ground's end at 2400, so it is held 10 inside, at 2390. 832 lies in the gap
  // between 800 and 864, so the start entry of region 1 serves instead: 60 + 480 = 540.
  const Case cases[] = {
      {"on the ground", 1000, {1024, 224}},
      {"at the right end of a ground", 2395, {2390, 224}},
      {"over the gap", 832, {540, 224}},  // the start entry of its region (1)
  };
  for (const Case& c : cases) {
    RuntimeWorld w(std::string("respawn-") + c.what);
    Dictionary doc = stage_42();
    // The first start just measures the lamp. A record's x is the left edge of its picture, so
    // half the drawn width is taken off to bring the foot to foot_x, and the stage is then started
    // again from the changed document.
    StageRuntime* probe = w.start(doc);
    const float half = probe->props["lamp_a"].size.x / 2;
    record(doc, "lamp_a").set("x", static_cast<double>(c.foot_x - half));
    StageRuntime* rt = w.start(doc);
    still(*rt);
    rt->activate_lamp(rt->records.get("lamp_a").as_dictionary());
    // She is moved away from both the lamp and the expected point first, so a reset that did
    // nothing could not pass.
    rt->player->position = {100, 150};
    rt->reset_player();
    EXPECT_EQ(rt->player->position, c.respawn) << c.what;
    EXPECT_FALSE(rt->start_camera_locked) << c.what;
  }
}

TEST(StageRuntimeProgress, ALampLightsOnceAndRegionsWithoutLampsTakeOverTheRespawn) {
  RuntimeWorld w("lamps");
  StageRuntime* rt = w.start(stage_42());
  still(*rt);
  const PropEntry& lamp = rt->props["lamp_a"];
  const std::shared_ptr<eng::Texture> unlit = lamp.sprite->texture();
  // Once drawn, a stage picture lets its decoded pixels go (it keeps its file's bytes).
  const eng::Image unlit_pixels = unlit->image();
  // The pixels were copied out just before this because the texture gives up its own here. The
  // copy is what the expected lit picture is computed from further down, and the runtime has to
  // manage the shading without the released ones.
  unlit->release_pixels_after_upload();
  auto lights = [&] {
    return std::count_if(rt->world->children().begin(), rt->world->children().end(),
                         [](const auto& n) { return dynamic_cast<eng::PointLight2D*>(n.get()) != nullptr; });
  };
  const Vec2 at_lamp{lamp.home.x + lamp.size.x / 2, 224};
  rt->player->position = at_lamp;
  w.tree.step_frame();
  EXPECT_EQ(rt->checkpoint, 2);
  EXPECT_EQ(rt->last_checkpoint_id, "lamp_a");
  EXPECT_EQ(rt->reward_notice, StageRuntime::LAMP_NOTICE);
  // The event counts regions from one while checkpoint counts from zero, so index 2 is logged as
  // 3.
  EXPECT_EQ(rt->events.back(), Variant(Dictionary{{"checkpoint", 3}}));
  EXPECT_EQ(lights(), 1);
  EXPECT_EQ(rt->reward_particles.size(), 8u);
  // The lamp shows a shaded copy; the shared picture is untouched.
  EXPECT_NE(lamp.sprite->texture(), unlit);
  EXPECT_EQ(rt->png("assets/art/checkpoint.png"), unlit);
  EXPECT_EQ(lamp.sprite->texture()->image().data(), LampShading::lit(unlit_pixels).data());
  for (int i = 0; i < 40; ++i) w.tree.step_frame();
  EXPECT_TRUE(rt->reward_particles.empty());  // the sparkles are gone after 0.55 s
  // Region 3 has no lamp: it takes over at once, also when she walks back into region 2.
  rt->player->position = {1500, 224};
  w.tree.step_frame();
  EXPECT_EQ(rt->checkpoint, 3);
  EXPECT_EQ(rt->last_checkpoint_id, "");
  // 1400 is in region 2 again (1400 / 480 = 2.9). Walking back does not lower the checkpoint; just
  // touching a lamp can do that, as the next step shows.
  rt->player->position = {1400, 224};
  w.tree.step_frame();
  EXPECT_EQ(rt->checkpoint, 3);
  // Touching the lit lamp again makes it the respawn point again, quietly.
  const size_t events = rt->events.size();
  // The timer is cleared so that a repeated notice would show as a value above zero.
  rt->reward_timer = 0;
  rt->player->position = at_lamp;
  w.tree.step_frame();
  EXPECT_EQ(rt->checkpoint, 2);
  EXPECT_EQ(rt->last_checkpoint_id, "lamp_a");
  EXPECT_EQ(rt->events.size(), events);
  EXPECT_EQ(rt->reward_timer, 0.0);
  EXPECT_EQ(lights(), 1);
}

TEST(LampShading, WarmGlassNearTheTopTurnsMint) {
  const eng::Color warm{0.9f, 0.5f, 0.2f, 0.7f};
  // These are the Rec. 709 luminance weights. The mint is scaled by the input's brightness, so
  // light and dark glass keep their contrast: here lum is about 0.563, the factor 0.929 and the
  // green 0.827.
  const float lum = 0.2126f * 0.9f + 0.7152f * 0.5f + 0.0722f * 0.2f;
  const eng::Color mint{0.30f * (0.45f + 0.85f * lum), 0.89f * (0.45f + 0.85f * lum), 0.53f * (0.45f + 0.85f * lum), 0.7f};
  struct Case {
    const char* what;
    eng::Color in;
    float height;
    float mix;  // of the way from the input to mint
  };
  // Two conditions multiply: how warm the colour is and how near the top it lies. At 0.1 the
  // height counts fully, at 0.255 by half and at 0.3 not at all. The last colour is at the top,
  // but its red exceeds its green by just 0.03, which is too little to count.
  const Case cases[] = {
      {"warm, at the top", warm, 0.1f, 1.0f},
      {"warm, half way through the fade", warm, 0.255f, 0.5f},
      {"warm, below the band", warm, 0.3f, 0.0f},
      {"hardly warm", {0.5f, 0.47f, 0.2f, 0.7f}, 0.1f, 0.0f},
  };
  for (const Case& c : cases) {
    const eng::Color out = LampShading::lit_pixel(c.in, c.height);
    const eng::Color want = c.mix == 0.0f ? c.in : c.in.lerp(mint, c.mix);
    EXPECT_NEAR(out.r, want.r, 1e-4) << c.what;
    EXPECT_NEAR(out.g, want.g, 1e-4) << c.what;
    EXPECT_NEAR(out.b, want.b, 1e-4) << c.what;
    EXPECT_EQ(out.a, c.in.a) << c.what;
  }
  // A red-green difference of 0.11 is half warm.
  const eng::Color half_warm{0.6f, 0.49f, 0.2f, 1.0f};
  const eng::Color out = LampShading::lit_pixel(half_warm, 0.1f);
  const float hl = 0.2126f * 0.6f + 0.7152f * 0.49f + 0.0722f * 0.2f;
  // Worked through: hl is about 0.492, so the mint green is 0.773, and half way from 0.49 to it is
  // 0.632.
  EXPECT_NEAR(out.g, 0.49f + (0.89f * (0.45f + 0.85f * hl) - 0.49f) * 0.5f, 1e-4);
}

}  // namespace
}  // namespace noralune
