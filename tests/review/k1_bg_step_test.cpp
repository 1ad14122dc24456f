// The background review steps: the automatic travel and its turns, the hand scroll and Space,
// where the layers stand for a scroll, the READY lines, the depth materials of each step, and the
// test platform's key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "review/review_step_bench.hpp"
#include "src/review/k1_bg_step1.hpp"
#include "src/review/k1_bg_step1b.hpp"
#include "src/review/k1_bg_step1c.hpp"

namespace noralune {
namespace {

using review_bench::StepBench;
constexpr double DT = 1.0 / 60.0;

// NAN stands for no material or no such parameter. NaN equals nothing, itself included, so a value
// check on a missing parameter fails instead of passing by chance, and a check for absence has to
// use std::isnan.
float param(const eng::Node2D* layer, const char* name) {
  const eng::ShaderParam* p = layer->material ? layer->material->get_param(name) : nullptr;
  return p ? std::get<float>(*p) : NAN;
}

std::string shader_path(const eng::Node2D* layer) {
  return layer->material && layer->material->shader ? layer->material->shader->name() : "";
}

TEST(K1BgStep1, TheAutomaticTravelTurnsExactlyAtBothEnds) {
  StepBench<K1BgStep1> b("bg-travel");
  K1BgStep1& s = *b.scene;
  // A crossing takes 2400 * 60 / 38, about 3790 frames, so three crossings and the 200 spare
  // frames hold three turns: end, start, end. The spare frames cover only about 127 px, too little
  // for a fourth.
  int turns_at_end = 0, turns_at_start = 0;
  float lowest = 1e9f, highest = -1e9f;
  int last_direction = s.direction;
  // Out, back and out again.
  for (int i = 0; i < 3 * 2400 * 60 / 38 + 200; ++i) {
    s.scroll(DT, 0.0f);
    lowest = std::min(lowest, s.scroll_x);
    highest = std::max(highest, s.scroll_x);
    if (s.direction != last_direction) {
      (s.direction < 0 ? turns_at_end : turns_at_start) += 1;
      // One frame moves 38 / 60, about 0.63 px, which does not divide 2400 px evenly. The exact
      // comparison therefore demands that the scroll sits on the end in the frame it turns; an
      // overshoot or a remainder carried back would fail.
      EXPECT_EQ(s.scroll_x, s.direction < 0 ? K1BgStep1::TRAVEL : 0.0f);
      last_direction = s.direction;
    }
  }
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(highest, K1BgStep1::TRAVEL);
  EXPECT_EQ(turns_at_end, 2);
  EXPECT_EQ(turns_at_start, 1);
  EXPECT_TRUE(s.auto_scroll);
}

TEST(K1BgStep1, AHandScrollStopsTheTravelAndSpaceResumesItInItsLastDirection) {
  StepBench<K1BgStep1> b("bg-hand");
  K1BgStep1& s = *b.scene;
  // Five frames travel about 3.2 px, enough to reach the end from 2399 and turn. That makes left
  // the last direction, which the Space check further down relies on.
  s.scroll_x = 2399.0f;
  b.frames(5);
  ASSERT_EQ(s.direction, -1);
  // Holding D scrolls right at 180 px/s and stops the travel.
  s.scroll_x = 1000.0f;
  b.key(eng::Key::D, true);
  b.frames(1);
  // Read one frame after the press, so the frame that takes in the key is not measured; the next
  // 30 frames make 180 * 0.5 = 90 px.
  const float held_from = s.scroll_x;
  b.frames(30);
  EXPECT_FALSE(s.auto_scroll);
  EXPECT_NEAR(s.scroll_x - held_from, 180.0f * 30 * DT, 0.01f);
  b.key(eng::Key::D, false);
  b.frames(2);
  const float rest = s.scroll_x;
  b.frames(30);
  EXPECT_EQ(s.scroll_x, rest);
  // Space: the travel again, going left as it last went.
  b.tap(eng::Key::SPACE);
  EXPECT_TRUE(s.auto_scroll);
  b.frames(30);
  EXPECT_LT(s.scroll_x, rest);
  // A key repeat of Space is not a press.
  b.key(eng::Key::SPACE, true, true);
  b.frames(1);
  EXPECT_TRUE(s.auto_scroll);
}

TEST(K1BgStep1, HoldingAAndDTogetherDoesNothing) {
  StepBench<K1BgStep1> b("bg-both");
  K1BgStep1& s = *b.scene;
  s.scroll_x = 500.0f;
  b.key(eng::Key::A, true);
  // The right arrow opposes A here instead of D, so the two pairs of keys must cancel across each
  // other. The 60 measured frames then give the travel's own 38 px, not a hand scroll's 180.
  b.key(eng::Key::RIGHT, true);
  b.frames(1);
  const float from = s.scroll_x;
  b.frames(60);
  EXPECT_TRUE(s.auto_scroll);
  EXPECT_NEAR(s.scroll_x - from, 38.0f * 60 * DT, 0.01f);
}

TEST(K1BgStep1, EachLayerMovesOnScreenAtItsSpeed) {
  StepBench<K1BgStep1> b("bg-layers");
  K1BgStep1& s = *b.scene;
  const char* names[] = {"sky", "far", "near"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(s.layers[i]->name(), names[i]);
    EXPECT_EQ(s.layers[i]->z_index, static_cast<int>(i));
    ASSERT_EQ(s.layers[i]->children().size(), 6u);
    const float w = s.textures[i]->size().x * 0.25f;
    // Copy k is child k + 1, so the row starts one picture left of the layer's origin. Spacing by
    // the drawn width w sets the copies edge to edge.
    for (int k = -1; k <= 4; ++k) {
      auto* copy = dynamic_cast<eng::Sprite2D*>(s.layers[i]->children()[static_cast<size_t>(k + 1)].get());
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->position, eng::Vec2(k * w, -57));
      EXPECT_EQ(copy->scale, eng::Vec2(0.25f, 0.25f));
    }
  }
  struct Case {
    float scroll;
  };
  for (Case c : {Case{0}, Case{812.5f}, Case{2400}}) {
    s.scroll_x = c.scroll;
    s.apply_scroll();
    EXPECT_EQ(s.camera->position, eng::Vec2(240 + c.scroll, 135));
    for (size_t i = 0; i < 3; ++i) {
      // In the world a layer moves by the share of the scroll its speed leaves over. A speed of
      // 0.25, for instance, would put it at 609.375 plus its offset for scroll 812.5, which is
      // 203.125 px further left on screen.
      EXPECT_FLOAT_EQ(s.layers[i]->position.x, c.scroll * (1 - K1BgStep1::SPEEDS[i]) + K1BgStep1::OFFSETS[i]);
      // On screen (layer x minus the camera's travel) each layer has moved SPEEDS[i] times as far.
      EXPECT_NEAR((s.layers[i]->position.x - c.scroll) - K1BgStep1::OFFSETS[i], -K1BgStep1::SPEEDS[i] * c.scroll, 0.01f);
    }
  }
  EXPECT_NE(shader_path(s.layers[1]).find("haze_mix"), std::string::npos);
  EXPECT_FLOAT_EQ(param(s.layers[1], "amount"), 0.28f);
}

TEST(K1BgStep1C, PrintsTheThreeReadyLinesInOrder) {
  testing::internal::CaptureStdout();
  {
    StepBench<K1BgStep1C> b("bg-ready");
    // A failing ASSERT here would return from the test with stdout still captured; EXPECT lets it
    // run on to GetCapturedStdout().
    EXPECT_TRUE(b.scene->missing_pictures().empty());
  }
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t one = out.find("K1_BG_STEP1_READY 480x270 canvas_items/expand; native scale=0.25; no mirroring\n");
  const size_t two = out.find("K1_BG_STEP1B_READY correction=true native panels, P=test platform\n");
  const size_t three = out.find("K1_BG_STEP1C_READY upper restoration=50%, lower band protected\n");
  // npos is the largest size_t, so without these three checks a missing third line would still
  // pass two < three.
  ASSERT_NE(one, std::string::npos) << out;
  ASSERT_NE(two, std::string::npos) << out;
  ASSERT_NE(three, std::string::npos) << out;
  EXPECT_LT(one, two);
  EXPECT_LT(two, three);
}

TEST(K1BgStep1C, TheCorrectedLayersMoveToTheSecondShaderKeepingTheirParameters) {
  StepBench<K1BgStep1C> b("bg-1c");
  const K1BgStep1C& s = *b.scene;
  const eng::Node2D* far = s.layers[1];
  const eng::Node2D* near = s.layers[2];
  EXPECT_NE(shader_path(far).find("k1_bg_depth_1c"), std::string::npos);
  EXPECT_NE(shader_path(near).find("k1_bg_depth_1c"), std::string::npos);
  struct Row {
    const char* name;
    float far, near;
  };
  const Row rows[] = {{"contrast", 0.72f, 0.72f},   {"saturation", 0.7f, 0.7f},  {"haze", 0.28f, 0.28f},
                      {"lower_calm", 0.35f, 0.78f}, {"baseline_haze", 0.28f, 0}, {"clean_panel", NAN, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // NAN in the table means the layer must not have the parameter at all: clean_panel belongs to
    // the near layer only.
    if (std::isnan(r.far)) {
      EXPECT_TRUE(std::isnan(param(far, r.name)));
    } else {
      EXPECT_FLOAT_EQ(param(far, r.name), r.far);
    }
    EXPECT_FLOAT_EQ(param(near, r.name), r.near);
  }
  // The near layer: eighteen panels a, b, c in turn, 80 px over each other.
  b.frames(1);
  ASSERT_EQ(near->children().size(), 18u);
  const auto* first = dynamic_cast<const eng::Sprite2D*>(near->children()[0].get());
  const auto* second = dynamic_cast<const eng::Sprite2D*>(near->children()[1].get());
  // The 320 picture pixels taken off are 80 px at the 0.25 scale. A picture 2240 px wide, for
  // instance, would be drawn 560 px wide and placed every 480 px.
  const float step = (first->texture()->size().x - 320) * 0.25f;
  EXPECT_EQ(first->position, eng::Vec2(-3 * step, 103));
  EXPECT_EQ(second->position, eng::Vec2(-2 * step, 103));
  EXPECT_NE(first->texture(), second->texture());
  EXPECT_NEAR(first->texture()->size().x * 0.25f - step, 80.0f, 0.01f);
  ASSERT_NE(s.fog, nullptr);
  EXPECT_EQ(s.fog->layer, K1BgStep1B::FOG_LAYER);
}

TEST(K1BgStep1B, WithoutCorrectionTheLayersKeepStepOnesLookAndThereIsNoFog) {
  eng::SceneTree tree;
  eng::OsConfig c;
  const char* packaged = std::getenv("NORALUNE_CONTENT");
  c.content_root = packaged ? packaged : "content";
  tree.set_service(std::make_shared<eng::Os>(c));
  auto step = std::make_unique<K1BgStep1B>();
  // The switch is set before the step enters the tree, which is why the tree is built by hand
  // here. Afterwards the tree owns the step and s only points to it.
  step->correction_enabled = false;
  auto* s = static_cast<K1BgStep1B*>(tree.set_current_scene(std::move(step)));
  tree.step_frame();
  EXPECT_NE(shader_path(s->layers[1]).find("haze_mix"), std::string::npos);
  EXPECT_EQ(s->layers[2]->children().size(), 6u);
  EXPECT_EQ(s->fog, nullptr);
  ASSERT_NE(s->platform, nullptr);
  EXPECT_TRUE(s->platform_ui->visible);
}

TEST(K1BgStep1B, TheTestPlatformStandsCentredAndPTogglesItWithoutFlicker) {
  StepBench<K1BgStep1B> b("bg-platform");
  K1BgStep1B& s = *b.scene;
  EXPECT_EQ(s.platform->name(), "SingleTestPlatform");
  EXPECT_EQ(s.platform_ui->name(), "ReadabilityTest");
  EXPECT_EQ(s.platform_ui->layer, 2);
  EXPECT_EQ(s.platform->position, eng::Vec2((480 - 132) * 0.5f, 270 * 0.77f));
  b.key(eng::Key::P, true);
  b.frames(1);
  EXPECT_FALSE(s.platform_ui->visible);
  // The odd count matters: if each repeat toggled the platform, five would leave it visible and
  // fail the check below, while an even number would end hidden and go unnoticed.
  for (int i = 0; i < 5; ++i) {
    b.key(eng::Key::P, true, true);
    b.frames(1);
  }
  EXPECT_FALSE(s.platform_ui->visible);
  b.key(eng::Key::P, false);
  b.tap(eng::Key::P);
  EXPECT_TRUE(s.platform_ui->visible);
}

}  // namespace
}  // namespace noralune
