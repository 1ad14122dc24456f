// What the layout stage runtime shows: the camera, the quay and tiled terrain, the trim, the
// developer HUD, the hosted timer's flashing and the stage music.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_player.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/stage_ui/hud_bar.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using runtime_test::fixture;
using runtime_test::record;
using runtime_test::RuntimeWorld;

float scroll(const StageRuntime& rt) { return rt.background->scroll_x; }

TEST(StageRuntimeView, TheCameraHoldsAtTheStartUntilSheWalksOffItsScreen) {
  RuntimeWorld w("view-camera");
  StageRuntime* rt = w.start(fixture("fx-small"));
  Player& hero = *rt->player.get();
  hero.set_physics_process(false);
  w.tree.step_frame();
  EXPECT_EQ(scroll(*rt), 0.0f);
  // 241 right of the start's camera_x, but standing still: still held.
  hero.position = {241, 224};
  w.tree.step_frame();
  EXPECT_EQ(scroll(*rt), 0.0f);
  EXPECT_TRUE(rt->start_camera_locked);
  // Moving, she releases it; it eases toward her x - 240.
  hero.velocity = {135, 0};
  w.tree.step_frame();
  EXPECT_FALSE(rt->start_camera_locked);
  EXPECT_NEAR(scroll(*rt), 1.0f * (1.0f - std::exp(-9.0f / 60.0f)), 1e-4);
  hero.position = {1000, 224};
  for (int i = 0; i < 120; ++i) w.tree.step_frame();
  EXPECT_NEAR(scroll(*rt), 760.0f, 0.5f);
  EXPECT_FLOAT_EQ(rt->background->camera->position.x, 240 + scroll(*rt));
  // A respawn at a start entry jumps to its camera_x; one at a lamp jumps to follow her.
  rt->warp_zone(3);
  EXPECT_EQ(scroll(*rt), 1440.0f);
  rt->activate_lamp(rt->records.get("lamp_a").as_dictionary());
  rt->reset_player();
  EXPECT_EQ(scroll(*rt), hero.position.x - 240);
  // A world 480 wide never scrolls.
  rt->data.width = 480;
  hero.position = {400, 224};
  w.tree.step_frame();
  rt->update_view(0);
  EXPECT_EQ(scroll(*rt), 0.0f);
}

TEST(StageRuntimeView, QuayPiecesByGroundWidth) {
  struct Case {
    float width;
    std::vector<Rect2> rects;  // the destination rectangles, in drawing order
    int piece;                 // the quay piece of the first one
  };
  const std::vector<Case> cases{
      {600, {{0, 224, 172, 0}, {465, 224, 135, 0}, {172, 224, 146.5f, 0}, {318.5f, 224, 146.5f, 0}}, 0},
      {432, {{0, 224, 432, 0}}, 1},
      {433, {{0, 224, 433, 0}}, 0},
  };
  const std::vector<std::string> pieces{"assets/art/cookie.png", "assets/art/fence.png", "assets/art/jar.png", "assets/art/heart.png"};
  for (const Case& c : cases) {
    RuntimeWorld w("view-quay-" + std::to_string(static_cast<int>(c.width)));
    Dictionary doc = fixture("fx-small");
    Dictionary material = doc.get("terrain").as_dictionary().get("material").as_dictionary();
    material.set("renderer", "quay");
    Array paths;
    for (const std::string& p : pieces) paths.push_back(p);
    material.set("pieces", paths);
    record(doc, "ground_a").set("width", static_cast<double>(c.width));
    StageRuntime* rt = w.start(doc);
    rt->terrain_drawer->update_commands();
    const float band = rt->tex("quay_0")->size().y * 0.25f;
    std::vector<eng::DrawCommand> drawn;
    for (const eng::DrawCommand& cmd : rt->terrain_drawer->commands().commands) {
      if (cmd.rect.position.x < 800) drawn.push_back(cmd);  // the grounds beyond the first are out of view
    }
    ASSERT_EQ(drawn.size(), c.rects.size()) << c.width;
    for (size_t i = 0; i < drawn.size(); ++i) {
      Rect2 want = c.rects[i];
      want.size.y = band;
      EXPECT_EQ(drawn[i].rect, want) << c.width << " #" << i;
    }
    EXPECT_EQ(drawn[0].texture, rt->tex("quay_" + std::to_string(c.piece)).get()) << c.width;
    if (c.rects.size() == 4) {
      EXPECT_EQ(drawn[0].src, (Rect2{0, 0, 688, rt->tex("quay_0")->size().y}));
      EXPECT_EQ(drawn[1].src.position.x, 1572.0f);
      EXPECT_EQ(drawn[2].src, (Rect2{688, 0, 884, rt->tex("quay_0")->size().y}));
    }
  }
}

// "pixel_tiles": each visible block in view is tiled along its top with its own picture at a
// quarter of its size (cookie.png: 80 x 40, so 20 x 10 tiles), the last tile cut.
TEST(StageRuntimeView, PixelTilesLayEachBlocksOwnArtAlongItsTop) {
  RuntimeWorld w("view-tiles");
  Dictionary doc = fixture("fx-small");
  record(doc, "ground_a").set("width", 50.0);
  record(doc, "ground_gap").set("x", 50.0);
  record(doc, "ground_gap").set("width", 30.0);
  record(doc, "ground_b").set("visible", false);
  StageRuntime* rt = w.start(doc);
  rt->terrain_drawer->update_commands();
  std::vector<Rect2> rects, srcs;
  for (const eng::DrawCommand& cmd : rt->terrain_drawer->commands().commands) {
    rects.push_back(cmd.rect);
    srcs.push_back(cmd.src);
  }
  // ground_a: 20 + 20 + 10; the gap block is tiled too: 20 + 10; ground_b is not drawn.
  const std::vector<Rect2> want{{0, 224, 20, 10}, {20, 224, 20, 10}, {40, 224, 10, 10}, {50, 224, 20, 10}, {70, 224, 10, 10}};
  EXPECT_EQ(rects, want);
  ASSERT_EQ(srcs.size(), want.size());
  EXPECT_EQ(srcs[0], (Rect2{0, 0, 80, 40}));
  EXPECT_EQ(srcs[2], (Rect2{0, 0, 40, 40}));
}

// Trim hangs from the lower edge of the view, at least 6 below the design view: a sprite moved
// there, or with z 1 drawn by the trim drawer itself (mirrored when flipped).
TEST(StageRuntimeView, TrimHangsFromTheLowerEdgeOfTheView) {
  for (const double z : {2.0, 1.0}) {
    RuntimeWorld w("view-trim");
    Dictionary doc = fixture("fx-small");
    record(doc, "grass_a").set("z", z);
    record(doc, "grass_a").set("flip", z == 1.0);
    record(doc, "grass_a").set("offset", 4.0);
    StageRuntime* rt = w.start(doc);
    rt->trim_drawer->update_commands();
    eng::Sprite2D* sprite = rt->trim_sprites.at("grass_a");
    // bush.png is 48 x 36: 12 x 9 drawn; the bottom line is max(276, 270 + 3) + 4.
    const Rect2 want{120, 280 - 9, 12, 9};
    EXPECT_EQ(sprite->position, want.position) << z;
    const auto& cmds = rt->trim_drawer->commands().commands;
    if (z == 1.0) {
      EXPECT_FALSE(sprite->visible);
      ASSERT_EQ(cmds.size(), 1u);
      EXPECT_EQ(cmds[0].rect, want);
      EXPECT_TRUE(cmds[0].has(eng::DRAW_FLIP_H));
    } else {
      EXPECT_TRUE(sprite->visible);
      EXPECT_TRUE(cmds.empty());
    }
  }
}

TEST(StageRuntimeView, TheDeveloperHud) {
  RuntimeWorld w("view-dev-hud");
  Dictionary doc = fixture("fx-small");
  Array groups;
  for (int i = 0; i < 5; ++i) groups.push_back(Dictionary{{"id", "p" + std::to_string(i)}, {"category", "puzzle"}, {"counter", "p" + std::to_string(i)}});
  for (int i = 0; i < 3; ++i) groups.push_back(Dictionary{{"id", "b" + std::to_string(i)}, {"category", "balloon"}, {"counter", "b" + std::to_string(i)}});
  doc.get("mechanic_links").as_dictionary().set("groups", groups);
  StageRuntime* rt = w.start(doc);
  rt->player->set_physics_process(false);
  testing::internal::CaptureStdout();
  rt->complete("p0");
  rt->complete("p3");
  rt->mechanism("b1");
  testing::internal::GetCapturedStdout();
  rt->player->position = {1000, 224};
  rt->warp_zone(1);
  rt->player->position = {1000, 224};
  rt->update_view(0);
  EXPECT_EQ(rt->hud->text().substr(0, rt->hud->text().find('\n')),
            "Deneme sokağı · K3 · E03 · Bölge 3 | Şeker 0 · Puan 100");
  EXPECT_EQ(rt->hint->text(), "Bulmaca 2/5 · Balon 1/3 · Kayıt K2 · Can 3");
  EXPECT_NE(rt->hud->text().find("\nA/D: koş  Space: zıpla"), std::string::npos);
  EXPECT_TRUE(rt->hud->text().ends_with(" · F: balon yakala / fırlat"));
  // The reward notice, the reward candies in the count, and the nearest target's action.
  rt->reward_candies = 4;
  rt->reward_notice = "Sandık";
  rt->reward_timer = 1;
  const PropEntry& key = rt->props["key"];
  rt->player->position = key.sprite->position + key.size / 2 + Vec2{0, StageRuntime::BODY_RAISE};
  rt->update_view(0);
  EXPECT_NE(rt->hud->text().find("Şeker 4 · Puan 100"), std::string::npos) << rt->hud->text();
  EXPECT_EQ(rt->hint->text(), "Bulmaca 2/5 · Balon 1/3 · Kayıt K2 · Can 3 · Sandık · [E] Al");
}

TEST(StageRuntimeView, TheHostedTimerFlashesInItsLastThirtySeconds) {
  RuntimeWorld w("view-blink");
  Dictionary doc = fixture("fx-small");
  doc.set("stage_id", "4-2");
  StageRuntime* rt = w.start(doc, true);
  struct Case {
    double left;
    double clock;
    bool blink;
  };
  for (const Case& c : {Case{30.0, 0.0, true}, Case{31.0, 0.0, false}, Case{30.0, 0.4, false}, Case{12.0, 0.7, true}}) {
    rt->time_left = c.left;
    rt->world_clock = c.clock;
    rt->update_view(0);
    EXPECT_EQ(rt->hud_bar->blink, c.blink) << c.left << " " << c.clock;
  }
  EXPECT_EQ(rt->hud_bar->time_left, 12.0);
  EXPECT_EQ(rt->hud_bar->health, 3);
}

TEST(StageRuntimeView, TheMusicLoopsUntilTheRunEnds) {
  RuntimeWorld w("view-music");
  StageRuntime* rt = w.start(fixture("fx-small"));
  ASSERT_NE(rt->music, nullptr);
  ASSERT_TRUE(rt->music->stream);
  EXPECT_EQ(rt->music->bus, "Music");
  rt->music->stop();
  rt->music->finished.emit();
  EXPECT_TRUE(rt->music->playing());
  rt->end_run(true);
  w.tree.step_frame();
  EXPECT_FALSE(rt->music->playing());
  rt->music->finished.emit();
  EXPECT_FALSE(rt->music->playing());
}

}  // namespace
}  // namespace noralune
