// The full-stage prototype of stage 4-2: its floor, candies and rails, the quay pictures, the
// rules of the scale, beam, balloons and tram, a scripted run through all five regions to the
// finish, and the stand-in for pictures that are not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/input/keys.hpp"
#include "engine/ui/label.hpp"
#include "engine/os/os.hpp"
#include "review/review_step_bench.hpp"
#include "support/temp_dir.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/review_scenes.hpp"
#include "engine/core/scene_registry.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {
namespace {

using eng::Vec2;

struct Step3 : review_bench::StepBench<Stage42Step3> {
  explicit Step3(const std::string& tag) : StepBench(tag) {}
  Stage42Step3& s() { return *scene; }
  Player& hero() { return *scene->player.get(); }
  // Her body point at p, still.
  void body_at(Vec2 p) {
    hero().position = p + Vec2(0, Stage42Step3::BODY_RISE);
    hero().velocity = {};
  }
  // A short press of E with her body point at p.
  void press_at(Vec2 p) {
    body_at(p);
    tap(eng::Key::E);
  }
  // B held for the frames with her body point at p, then let go.
  void hold_at(Vec2 p, int frames_held) {
    body_at(p);
    key(eng::Key::B, true);
    frames(frames_held);
    key(eng::Key::B, false);
    frames(1);
  }
  // Her feet dropped onto a prop's surface from 6 px above its middle.
  void drop_onto(const char* id, int frames_after) {
    const PropEntry& p = *scene->prop(id);
    hero().position = p.sprite->position + Vec2(p.size.x * 0.5f, p.top - 6);
    hero().velocity = {};
    frames(frames_after);
  }
  Vec2 item_centre(const char* id) {
    const PropEntry& p = *scene->prop(id);
    return p.sprite->position + p.size * 0.5f;
  }
};

TEST(Stage42Step3, TheFloorHas24IslandsAnd23PitsAndTheArchStandsOnTheLast) {
  Step3 b("s3-floor");
  const Stage42Step3& s = b.s();
  const std::vector<Vec2> pits = Stage42Step3::pits();
  ASSERT_EQ(pits.size(), 23u);
  EXPECT_EQ(pits.front(), Vec2(400, 48));
  ASSERT_EQ(s.grounds().size(), 24u);
  EXPECT_EQ(&s.grounds(), &s.floor);
  EXPECT_EQ(s.floor.front(), eng::Rect2(-128, 224, 528, 176));
  EXPECT_EQ(s.floor[1].size.x, 432);
  EXPECT_EQ(s.floor[2].size.x, 424);
  EXPECT_EQ(s.floor[3].size.x, 416);
  EXPECT_EQ(s.floor.back().position.x, 18712);
  EXPECT_EQ(s.floor.back().end().x, 19328);
  EXPECT_EQ(s.gate->position, Vec2(19140, 224));
  EXPECT_TRUE(s.floor.back().has_point({19140, 230}));
  EXPECT_EQ(s.data.width, 19200.0f);
  // The short islands, by their left edge.
  const std::vector<std::pair<float, float>> short_ones{{7192, 408},  {11032, 408}, {14872, 408},
                                                        {15328, 432}, {15816, 424}, {18224, 416}};
  for (const auto& [x, w] : short_ones) {
    auto it = std::find_if(s.floor.begin(), s.floor.end(), [x](const eng::Rect2& r) { return r.position.x == x; });
    ASSERT_NE(it, s.floor.end()) << x;
    EXPECT_EQ(it->size.x, w) << x;
  }
  for (size_t i = 4; i + 1 < s.floor.size(); ++i) {
    const float w = s.floor[i].size.x;
    if (w > 432) {
      EXPECT_GE(w, 888) << i;
      EXPECT_LE(w, 1392) << i;
    }
  }
  // The trim stands on the whole floor and repeats from its own seed.
  ASSERT_FALSE(s.trim.empty());
  EXPECT_EQ(s.trim.back().island, 23);
}

TEST(Stage42Step3, TheStageHolds130CandiesAnd28RailTiles) {
  Step3 b("s3-count");
  const Stage42Step3& s = b.s();
  EXPECT_EQ(s.candies.size(), 130u);
  EXPECT_EQ(std::count(s.candies.begin(), s.candies.end(), Vec2(6553, 104)), 2);
  int rails = 0;
  std::vector<std::string> missing;
  for (int e = 8; e <= 15; ++e) {
    for (int j = 0; j < 4; ++j) {
      const std::string id = "rail" + std::to_string(e) + "_" + std::to_string(j);
      if (s.props.contains(id)) {
        ++rails;
      } else {
        missing.push_back(id);
      }
    }
  }
  EXPECT_EQ(rails, 28);
  EXPECT_EQ(missing, (std::vector<std::string>{"rail9_3", "rail11_3", "rail14_3", "rail15_3"}));
  EXPECT_EQ(s.targets.size(), 19u);
  EXPECT_EQ(s.gadgets.size(), 8u);
  EXPECT_EQ(s.targets.front().id, "weight");
  EXPECT_EQ(s.gadgets.back().id, "bridge");
}

TEST(Stage42Step3, NarrowIslandsTakeTheirQuayPicture) {
  EXPECT_EQ(Stage42Step3::quay_for(408), "quay_0");
  EXPECT_EQ(Stage42Step3::quay_for(432), "quay_1");
  EXPECT_EQ(Stage42Step3::quay_for(424), "quay_2");
  EXPECT_EQ(Stage42Step3::quay_for(416), "quay_3");
  EXPECT_EQ(Stage42Step3::quay_for(528), "quay_0");
  Step3 b("s3-quay");
  Stage42Step3& s = b.s();
  // What the terrain drawing lays over an island, as (picture, rectangle).
  const auto drawn_at = [&](float x) {
    b.hero().position = {x + 200, 224};
    s.update_view(0);
    eng::CommandList list;
    eng::Canvas canvas(list);
    s.draw_terrain(canvas);
    std::vector<std::pair<const eng::Texture*, eng::Rect2>> out;
    for (const eng::DrawCommand& c : list.commands) {
      if (c.rect.position.x >= x && c.rect.position.x < x + 1) out.emplace_back(c.texture, c.rect);
    }
    return out;
  };
  const float h = s.tex("quay_0")->size().y * 0.25f;
  const std::vector<std::pair<float, const char*>> cases{
      {7192, "quay_0"}, {15328, "quay_1"}, {15816, "quay_2"}, {18224, "quay_3"}};
  for (const auto& [x, quay] : cases) {
    SCOPED_TRACE(x);
    const auto drawn = drawn_at(x);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, s.tex(quay).get());
    const float width = std::find_if(s.floor.begin(), s.floor.end(), [x](const eng::Rect2& r) {
                          return r.position.x == x;
                        })->size.x;
    EXPECT_EQ(drawn[0].second, eng::Rect2(x, 224, width, h));
  }
}

TEST(Stage42Step3, OnlyTheMiddleTurnOfBothMirrorsLightsTheReceiver) {
  Step3 b("s3-beam");
  Stage42Step3& s = b.s();
  for (int m0 = 0; m0 < 3; ++m0) {
    for (int m1 = 0; m1 < 3; ++m1) {
      s.mirror_states = {m0, m1};
      s.trace_beam();
      EXPECT_EQ(s.receiver_lit, m0 == 1 && m1 == 1) << m0 << "," << m1;
      if (s.receiver_lit) {
        EXPECT_EQ(s.beam.size(), 4u);
        EXPECT_EQ(s.beam.back(), Vec2(8904, 127));
      }
    }
  }
  EXPECT_FALSE(s.is_solved("mirrors"));
  // From the start states (0, 2): one turn of mirror 0 and two of mirror 1.
  s.mirror_states = {0, 2};
  b.press_at({8702, 176});
  b.press_at({8789, 159});
  b.press_at({8789, 159});
  EXPECT_EQ(s.mirror_states, (std::array<int, 2>{1, 1}));
  b.frames(1);
  EXPECT_TRUE(s.is_solved("mirrors"));
}

TEST(Stage42Step3, TheLeftPanNeverBalancesAndTheRightSolvesAfterHalfASecond) {
  Step3 b("s3-scale");
  Stage42Step3& s = b.s();
  b.body_at({1140, 207});
  b.frames(60);
  EXPECT_NEAR(s.tilt, 0.12f, 1e-4);
  s.scale_slot = 0;
  b.frames(240);
  EXPECT_FALSE(s.is_solved("scale"));
  EXPECT_NEAR(s.tilt, 0.24f, 1e-4);
  EXPECT_EQ(s.prop("pan0")->sprite->position, Vec2(1095, 164 + 26 * s.tilt));
  s.scale_slot = 1;
  b.frames(29);
  EXPECT_FALSE(s.is_solved("scale"));
  b.frames(3);
  EXPECT_TRUE(s.is_solved("scale"));
  b.frames(120);
  EXPECT_NEAR(s.tilt, 0.0f, 1e-4);
  EXPECT_EQ(s.prop("weight")->sprite->position, s.prop("pan1")->sprite->position + Vec2(17, 10));
  // Once solved, the weight stays on its pan.
  s.carried.clear();
  b.body_at(b.item_centre("weight"));
  const InteractionTarget* t = s.nearest_target();
  EXPECT_TRUE(t == nullptr || t->id != "weight");
}

TEST(Stage42Step3, OneHoldFillsAtMostOneBalloon) {
  Step3 b("s3-hold");
  Stage42Step3& s = b.s();
  // Held for five seconds: one bridge balloon only.
  b.hold_at({15730, 208}, 300);
  EXPECT_EQ(s.bridge_balloons, 1);
  EXPECT_FALSE(s.is_counted("bridge"));
  // Let go early: every charge empties.
  b.hold_at({15730, 208}, 40);
  EXPECT_EQ(s.bridge_balloons, 1);
  for (const BalloonGadget& g : s.gadgets) EXPECT_EQ(g.charge, 0.0) << g.id;
  // A new hold: the second.
  b.hold_at({15730, 208}, 90);
  EXPECT_EQ(s.bridge_balloons, 2);
  b.frames(1);
  EXPECT_TRUE(s.is_counted("bridge"));
  // The action key held past a short press charges too, and does not interact when let go.
  b.body_at({11760, 205});
  b.key(eng::Key::E, true);
  b.frames(110);
  b.key(eng::Key::E, false);
  b.frames(1);
  EXPECT_TRUE(s.water_carried);
  EXPECT_TRUE(s.carried.empty());
}

TEST(Stage42Step3, TheDeadEndStopsTheTramAt180AndTheBellBringsItBack) {
  Step3 b("s3-tram");
  Stage42Step3& s = b.s();
  b.body_at({5400, 207});
  s.tram_speed = 85;
  b.frames(360);
  EXPECT_EQ(s.tram_distance, 180.0f);
  EXPECT_FALSE(s.is_solved("switch"));
  // The through line lets it run on past 200.
  s.route = 1;
  s.tram_speed = 85;
  b.frames(180);
  EXPECT_GT(s.tram_distance, 200.0f);
  EXPECT_TRUE(s.is_solved("switch"));
  // Back to the dead end beyond 180: pulled back at once.
  s.route = 0;
  b.frames(1);
  EXPECT_EQ(s.tram_distance, 180.0f);
  EXPECT_EQ(s.prop("tram")->sprite->position, Vec2(4600, 153));
  b.press_at({4361, 204});
  EXPECT_EQ(s.tram_distance, 0.0f);
  EXPECT_EQ(s.tram_speed, 0.0f);
}

TEST(Stage42Step3, WithNoTargetInReachECarriesTheItemBackHome) {
  Step3 b("s3-drop");
  Stage42Step3& s = b.s();
  b.press_at(b.item_centre("battery"));
  EXPECT_EQ(s.carried, "battery");
  b.press_at({5300, 207});
  EXPECT_TRUE(s.carried.empty());
  EXPECT_EQ(s.prop("battery")->sprite->position, Vec2(6044, 137));
  // A fall loses a water balloon and sends a carried item home.
  b.press_at(b.item_centre("battery"));
  s.water_carried = true;
  s.damage(true);
  EXPECT_FALSE(s.water_carried);
  EXPECT_TRUE(s.carried.empty());
  EXPECT_EQ(b.hero().position, Vec2(3840 + 100, 224));
}

TEST(Stage42Step3, TheSluiceKeyIsOnlyWithinReachAtTheMiddleLevel) {
  Step3 b("s3-sluice");
  Stage42Step3& s = b.s();
  for (int level : {0, 2}) {
    s.water_index = level;
    s.water_y = level == 0 ? 252.0f : 160.0f;
    b.frames(1);
    b.body_at(s.prop("sluice_key")->sprite->position + Vec2(10, 14));
    b.frames(1);
    EXPECT_FALSE(s.inventory.contains("sluice_key")) << level;
  }
  s.water_index = 1;
  s.water_y = 205;
  b.body_at(Vec2(16628, 205 - 16) + Vec2(10, 14));
  b.frames(1);
  EXPECT_TRUE(s.inventory.contains("sluice_key"));
}

TEST(Stage42Step3, TheTwoCandiesAtOnePointAreTakenTogether) {
  Step3 b("s3-candy");
  Stage42Step3& s = b.s();
  const int64_t before = s.score;
  b.body_at({6553, 104});
  b.frames(1);
  EXPECT_EQ(s.score - before, 20);
  EXPECT_EQ(s.collected.size(), 2u);
}

TEST(Stage42Step3, TheHudNamesRegionScreenAndTitleAndTheHintWhatIsInReach) {
  Step3 b("s3-hud");
  Stage42Step3& s = b.s();
  b.body_at({8702, 176});
  b.frames(1);
  EXPECT_EQ(s.hud_text(),
            "4-2 · K3 · E19 · Prizma Vitrinleri Pasajı | Şeker 0 · Puan 0\n"
            "A/D: koş  Space: zıpla  E: al/çevir  B/J: balon  R: kayıt  Shift+R: başa  1–5: test");
  EXPECT_EQ(s.hint_text(), "Bulmaca 0/10 · Balon 0/5 · Kayıt K3 · [E] Aynayı çevir");
  b.body_at({7920, 197});
  b.frames(1);
  EXPECT_EQ(s.hint_text(), "Bulmaca 0/10 · Balon 0/5 · Kayıt K3 · [B/J basılı] Balon doldur");
  // Past x 19040 without everything: the exit's needs, and no finish at the very end.
  b.hero().position = {19150, 224};
  b.frames(30);
  EXPECT_EQ(s.hint_text(), "Çıkış: 10 bulmaca + 5 balon kullanımı gerekli. 1–5 ile bölgelere dönülebilir.");
  EXPECT_FALSE(s.finished);
  // Warps go back too; R returns to the region checkpoint.
  b.tap(eng::Key::NUM_2);
  EXPECT_EQ(s.checkpoint, 1);
  EXPECT_EQ(b.hero().position, Vec2(3940, 224));
  EXPECT_EQ(s.background->scroll_x, 3700.0f);
}

// The whole stage, region by region, each puzzle and mechanic worked once through its own keys.
TEST(Stage42Step3, AScriptedRunSolvesEverythingOnceAndFinishes) {
  Step3 b("s3-run");
  Stage42Step3& s = b.s();
  testing::internal::CaptureStdout();
  // K1: the awning, the scale, the key and the chest.
  b.hold_at({756, 193}, 90);
  b.drop_onto("tent1", 30);
  EXPECT_TRUE(s.is_counted("awning"));
  b.press_at(b.item_centre("weight"));
  ASSERT_EQ(s.carried, "weight");
  b.press_at({1166, 188});
  ASSERT_EQ(s.scale_slot, 1);
  b.frames(40);
  b.body_at(s.prop("key")->sprite->position + Vec2(8, 12));
  b.frames(1);
  b.press_at({2707, 208});
  // K2: the through line, the balloon wheel, the battery.
  b.press_at({4918, 205});
  b.hold_at({4548, 206}, 90);
  ASSERT_TRUE(s.tram_ready);
  b.drop_onto("tram_wheel", 10);
  b.frames(200);
  b.press_at(b.item_centre("battery"));
  b.press_at({6475, 197});
  // K3: the prism, the mirrors, the moon.
  b.hold_at({7920, 197}, 90);
  b.press_at({8702, 176});
  b.press_at({8789, 159});
  b.press_at({8789, 159});
  b.frames(1);
  b.press_at(b.item_centre("moon"));
  b.press_at({10355, 195});
  // K4: water for the vine, the valve, the tap.
  b.hold_at({11760, 205}, 90);
  b.press_at({11920, 207});
  b.press_at({12684, 199});
  b.press_at({13661, 156});
  b.frames(400);
  // K5: two bridge balloons, the sluice key and gate, the gear.
  b.hold_at({15730, 208}, 90);
  b.hold_at({15730, 208}, 90);
  b.press_at({16564, 208});
  b.frames(150);
  b.body_at(s.prop("sluice_key")->sprite->position + Vec2(10, 14));
  b.frames(1);
  b.press_at({17040, 208});
  b.press_at(b.item_centre("gear"));
  b.press_at({17975, 166});
  b.frames(1);
  // Everything is done; the finish waits at the end.
  b.hero().position = {19110, 224};
  b.frames(2);
  const std::string out = testing::internal::GetCapturedStdout();
  for (const char* id : Stage42Step3::PUZZLES) {
    EXPECT_EQ(s.events.count(std::string("SOLVED ") + id), 1u) << id;
    const std::string line = std::string("SOLVED ") + id + "\n";
    EXPECT_NE(out.find(line), std::string::npos) << id;
    EXPECT_EQ(out.find(line), out.rfind(line)) << id;
  }
  for (const char* id : Stage42Step3::MECHANICS) {
    EXPECT_EQ(s.events.count(std::string("MECHANIC ") + id), 1u) << id;
    const std::string line = std::string("MECHANIC ") + id + "\n";
    EXPECT_EQ(out.find(line), out.rfind(line)) << id;
  }
  EXPECT_EQ(s.events.size(), 15u);
  EXPECT_TRUE(s.finished);
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(s.hint_text(), "4-2 TAMAMLANDI · 10/10 bulmaca · 5/5 mekanik · Adım 3 burada biter.");
  EXPECT_EQ(s.checkpoint, 4);
}

}  // namespace
}  // namespace noralune

namespace noralune {
namespace {

// With no pictures at all the stage still builds and plays: each missing prop picture is named
// once and a checker stands in for it.
TEST(Stage42Step3, MissingPicturesAreNamedAndStoodInFor) {
  eng::testing::TempDir dir("s3-no-art");
  dir.write("data/placeholder.txt", "");
  eng::SceneTree tree;
  eng::OsConfig c;
  c.content_root = dir.path().string();
  c.user_root = (dir.path() / "user").string();
  tree.set_service(std::make_shared<eng::Os>(c));
  auto* s = static_cast<Stage42Step3*>(tree.set_current_scene(std::make_unique<Stage42Step3>()));
  ASSERT_TRUE(s->initialized);
  EXPECT_EQ(s->grounds().size(), 24u);
  const std::vector<std::string>& missing = s->missing_assets();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "awning"), missing.end());
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "crate"), 1);
  for (const auto& [id, p] : s->props) EXPECT_NE(p.sprite->texture(), nullptr) << id;
  for (int i = 0; i < 30; ++i) tree.step_frame();
  EXPECT_TRUE(s->player.get() != nullptr);
}

}  // namespace
}  // namespace noralune

namespace noralune {
namespace {

// Shift+R loads the whole scene again: everything solved is lost; R alone keeps it.
TEST(Stage42Step3, ShiftRLoadsTheSceneAgain) {
  review_bench::StepBench<K1GroundStep2C> b("s3-restart");
  register_review_scenes(b.tree.scenes());
  ASSERT_TRUE(b.tree.change_scene(Stage42Step3::SCENE).ok());
  b.frames(1);
  auto* first = dynamic_cast<Stage42Step3*>(b.tree.current_scene());
  ASSERT_NE(first, nullptr);
  first->complete("chest");
  b.tap(eng::Key::R);
  ASSERT_EQ(b.tree.current_scene(), first);
  EXPECT_TRUE(first->is_solved("chest"));
  b.key(eng::Key::LEFT_SHIFT, true);
  b.tap(eng::Key::R);
  b.key(eng::Key::LEFT_SHIFT, false);
  b.frames(2);
  auto* second = dynamic_cast<Stage42Step3*>(b.tree.current_scene());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->initialized);
  EXPECT_FALSE(second->is_solved("chest"));
  EXPECT_EQ(second->score, 0);
}

}  // namespace
}  // namespace noralune

namespace noralune {
namespace {

// Each effect is drawn only while its anchor lies in the view grown by its margin: the elevator's
// rope (anchor x 6460, margin 100) comes in as the camera's centre passes x 6120.
TEST(Stage42Step3, EffectsAreDrawnOnlyNearTheirAnchors) {
  Step3 b("s3-effects");
  Stage42Step3& s = b.s();
  const auto commands_at = [&](float camera_x) {
    s.background->scroll_x = camera_x - 240;
    s.background->apply_scroll();
    eng::CommandList list;
    eng::Canvas canvas(list);
    s.draw_effects(canvas);
    return list.commands.size();
  };
  ASSERT_EQ(s.view_rect().size.x, 480.0f);
  EXPECT_EQ(commands_at(10000), 0u);
  EXPECT_EQ(commands_at(6110), 0u);
  EXPECT_GT(commands_at(6130), 0u);
}

}  // namespace
}  // namespace noralune
