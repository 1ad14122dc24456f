// Step 3b of the stage 4-2 prototype: the market's scale settles where its weights say, the
// shutter rolls up into its frame, the chest opens only with the key, the market's effects and
// HUD hold only in K1, and K1 keeps no step-3 art.
#include "src/review/stage42_step3b.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas/texture.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/label.hpp"
#include "review/stage42_prototype_bench.hpp"
#include "src/review/k1_bg_step1c.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::PrototypeBench<Stage42Step3B>;

// Looks a target up in the live list, so its point reads as the last frame left it. The id must be
// one of the scene's targets, because the result of the search is dereferenced as it is. The
// reference holds until the vector is changed.
const InteractionTarget& target_of(const Stage42Step3& s, const std::string& id) {
  return *std::find_if(s.targets.begin(), s.targets.end(), [&](const InteractionTarget& t) { return t.id == id; });
}

TEST(Stage42Step3B, TheScaleSettlesAtItsTiltsAndBalancesOnlyOnTheRightPan) {
  Bench b("s3b-scale");
  Stage42Step3B& s = b.s();
  b.body_at({300, 190});
  b.frames(60);
  // Slot untouched, the scale still leans left. With y growing downward, pan0 hangs at 120 + 9.12
  // = 129.12 and pan1 at 110.88.
  EXPECT_NEAR(s.tilt, 0.12f, 1e-4f) << "weight on no pan";
  EXPECT_NEAR(s.prop("pan0")->sprite->position.y, 120 + 76 * 0.12f, 0.01f);
  EXPECT_NEAR(s.prop("pan1")->sprite->position.y, 120 - 76 * 0.12f, 0.01f);
  EXPECT_EQ(s.prop("beam")->sprite->position, Vec2(1130, 119));
  // The beam's rotation has the opposite sign to the tilt: a positive tilt lowers the left end,
  // which is a negative angle when y points down.
  EXPECT_NEAR(s.prop("beam")->sprite->rotation, -0.12f, 1e-4f);
  s.scale_slot = 0;
  b.frames(90);
  EXPECT_NEAR(s.tilt, 0.24f, 1e-4f) << "weight on the left pan";
  EXPECT_NEAR(s.prop("pan0")->sprite->position.y, 120 + 76 * 0.24f, 0.01f);
  EXPECT_EQ(s.prop("weight")->sprite->position, s.prop("pan0")->sprite->position + Vec2(30, 33));
  // The point where E is pressed must follow the pan. At tilt 0.24 the pan has sunk 18.24 px, and
  // a target left behind would no longer match the picture.
  EXPECT_EQ(target_of(s, "pan0").p, s.prop("pan0")->sprite->position + Vec2(30, 55)) << "the target hangs with its pan";
  EXPECT_FALSE(s.is_solved("scale"));
  s.scale_slot = 1;
  // The balance has to last before it counts. At 60 frames a second, 25 frames are about 0.42 s
  // and the 15 more make 0.67 s, so the solve must fall between the two checks.
  b.frames(25);
  EXPECT_FALSE(s.is_solved("scale")) << "not yet half a second";
  b.frames(15);
  EXPECT_TRUE(s.is_solved("scale")) << "balanced for more than 0.5 s";
  b.frames(120);
  EXPECT_NEAR(s.tilt, 0.0f, 1e-4f);
}

TEST(Stage42Step3B, TheShutterRollsUpIntoItsFrame) {
  Bench b("s3b-shutter");
  Stage42Step3B& s = b.s();
  const PropEntry& gate = *s.prop("scale_gate");
  ASSERT_TRUE(gate.visual && gate.clip && gate.barrier);
  // The entry's own sprite stays hidden. What is seen is the separate visual, which moves inside a
  // clipping node so that the part above the frame is cut off.
  EXPECT_FALSE(gate.sprite->visible);
  EXPECT_TRUE(gate.clip->clip_children);
  EXPECT_EQ(gate.barrier->collision_layer(), 1u);
  s.complete("scale");
  b.frames(1);
  // One frame after the solve the way is already open, while the picture still has its roll ahead
  // of it. Passing must not depend on the animation.
  EXPECT_EQ(gate.barrier->collision_layer(), 0u) << "the barrier goes at once";
  b.frames(150);
  EXPECT_NEAR(gate.visual->position.y, -60.0f, 0.01f) << "rolled 60 px up, cut at the frame's top";
}

TEST(Stage42Step3B, TheChestOpensOnlyWithTheKeyForOneHundredFiftyPoints) {
  Bench b("s3b-chest");
  Stage42Step3B& s = b.s();
  // A wrong item in hand and no key. In the step 3 rules E sends a carried item home when no
  // target is in reach, so keeping the weight also tells that the chest took the press.
  s.carried = "weight";
  b.press_at({2720, 196});
  EXPECT_FALSE(s.is_solved("chest"));
  EXPECT_EQ(s.carried, "weight") << "a carried item is not dropped";
  s.carried.clear();
  s.inventory.insert("key");
  // Read after the refused press, so the difference holds just the opening. The last press
  // compares with the same value and would show a second award.
  const int64_t before = s.score;
  b.press_at({2720, 196});
  EXPECT_TRUE(s.is_solved("chest"));
  EXPECT_EQ(s.score - before, 150);
  EXPECT_EQ(s.prop("chest")->sprite->position, Vec2(2690, 164));
  EXPECT_EQ(s.prop("chest")->sprite->texture(), s.asset("k1b_chest_open"));
  b.press_at({2720, 196});
  EXPECT_EQ(s.score - before, 150) << "once";
}

TEST(Stage42Step3B, K1KeepsNoStep3ArtAndItsOwnCandy) {
  Bench b("s3b-dress");
  Stage42Step3B& s = b.s();
  for (const auto& [id, entry] : s.props) {
    // 3840 is where K1 ends. The home point decides the region, not the sprite's present place,
    // which can move during play.
    if (entry.home.x < 3840) {
      EXPECT_TRUE(entry.art.starts_with("k1b_")) << id << " " << entry.art;
    }
  }
  EXPECT_EQ(s.candies.size(), 130u);
  // One candy has another place than in step 3 while the total stays 130. The points are whole
  // numbers, so exact comparison finds them.
  EXPECT_NE(std::find(s.candies.begin(), s.candies.end(), Vec2(802, 93)), s.candies.end());
  EXPECT_EQ(std::find(s.candies.begin(), s.candies.end(), Vec2(787, 104)), s.candies.end());
  const auto label = std::find_if(s.notes.begin(), s.notes.end(),
                                  [](const eng::Label* l) { return l->text() == "K1 · KAYIT NOKTASI"; });
  ASSERT_NE(label, s.notes.end());
  EXPECT_EQ((*label)->position(), Vec2(42, 93));
  ASSERT_EQ(s.k1_tents.size(), 4u);
  EXPECT_EQ(s.k1_tents.at("tent_key"), Vec2(2166, 150));
  std::vector<std::string> first;
  // The order matters here as well as the ids: the four tents must lead the gadget list.
  for (size_t i = 0; i < 4; ++i) first.push_back(s.gadgets[i].id);
  EXPECT_EQ(first, (std::vector<std::string>{"tent_entry", "tent1", "tent_key", "tent_practice"}));
}

TEST(Stage42Step3B, AnActiveAwningLiftsWithItsBubble) {
  Bench b("s3b-awning");
  Stage42Step3B& s = b.s();
  b.body_at({300, 100});
  auto g = std::find_if(s.gadgets.begin(), s.gadgets.end(), [](const BalloonGadget& x) { return x.id == "tent1"; });
  // Set directly, which skips the hold of B that would normally fill the balloon. The two frames
  // then let the scene place the awning and its bubble.
  g->active = true;
  b.frames(2);
  EXPECT_EQ(s.prop("tent1")->sprite->position, Vec2(670, 140));
  EXPECT_TRUE(s.prop("tent1_bubble")->sprite->visible);
  EXPECT_EQ(s.prop("tent1_bubble")->sprite->position, Vec2(670 + 76, 140 + 22));
}

TEST(Stage42Step3B, MarketEffectsAndHudHoldOnlyInK1) {
  Bench b("s3b-view");
  Stage42Step3B& s = b.s();
  const eng::Texture* candy = s.asset("k1b_candy").get();
  const auto effects_at = [&](float centre) {
    // Moves the camera and draws with no frame in between, so the scene's own camera update cannot
    // put it back before the effects are recorded.
    s.background->camera->position.x = centre;
    return b.drawn([&](eng::Canvas& c) { s.draw_effects(c); });
  };
  // The border is exact: a camera centre at 3839 still draws the market, and 3840 no longer does.
  EXPECT_EQ(Bench::count_texture(effects_at(3839), candy), 8) << "two hoppers of four candies";
  EXPECT_EQ(Bench::count_texture(effects_at(3840), candy), 0);
  b.body_at({300, 190});
  // The texts are rebuilt here without stepping a frame. In K1 the hint counts the region's own 2
  // puzzles and 1 awning; at x 5000 it goes back to the stage totals of 10 and 5.
  s.update_view(0);
  EXPECT_NE(s.hud_text().find("4-2 ADIM 3b · K1"), std::string::npos) << s.hud_text();
  EXPECT_NE(s.hint_text().find("K1 bulmaca 0/2 · Tente 0/1"), std::string::npos) << s.hint_text();
  b.body_at({5000, 190});
  s.update_view(0);
  EXPECT_EQ(s.hud_text().find("ADIM 3b"), std::string::npos);
  EXPECT_NE(s.hint_text().find("Bulmaca 0/10 · Balon 0/5"), std::string::npos) << s.hint_text();
}

}  // namespace
}  // namespace noralune
