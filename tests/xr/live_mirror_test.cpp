// The generic mirror on the mixed-reality host, with stage 1-1 bound and its own presentation
// turned off, so the generic mirror draws it. No GL: batches and their counts are
// read, not pixels.
#include "src/xr/live_mirror.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

constexpr const char* SHEET = "res://assets/actors/noralune.png";

struct Bound {
  LiveBench bench{{"--qa-level=1"}};
  Game* game = nullptr;
  LiveMirror* mirror = nullptr;

  Bound() {
    ::testing::internal::CaptureStdout();
    bench.presentations = false;
    bench.start();
    bench.frames(3);
    log = ::testing::internal::GetCapturedStdout();
    game = bench.host->valid_game();
    mirror = bench.host->mirror.get();
  }
  // A heroine-sheet sprite drawn with its top-left corner at a screen point.
  eng::Sprite2D* sprite_at(eng::Vec2 screen) {
    auto tex = eng::Texture::load_decoded_on_upload(bench.tree.os().files(), SHEET);
    EXPECT_TRUE(tex);
    auto* s = game->create_child<eng::Sprite2D>("Probe");
    s->set_texture(*tex);
    s->set_hframes(4);
    s->set_vframes(5);
    s->set_centered(false);
    s->position = game->camera->screen_to_world(screen);
    return s;
  }
  // Runs frames until a new physics frame has synced.
  void play(int frames = 2) { bench.frames(frames); }
  bool registered(const eng::Sprite2D* s) const {
    for (const auto& r : mirror->sprites) {
      if (r.source.get() == s) return true;
    }
    return false;
  }
  std::string log;
};

TEST(LiveMirror, BindingBakesTheTerrainAndHidesTheMirroredSpritesFromTheImageOnly) {
  Bound b;
  ASSERT_NE(b.game, nullptr);
  ASSERT_NE(b.mirror, nullptr);
  EXPECT_NE(b.log.find("[V2] TERRAIN_MERGED prisms=" + std::to_string(b.game->data.solids.size()) + " mask=(4096, "), std::string::npos)
      << b.log;
  EXPECT_NE(b.log.find(" updates_per_frame=0"), std::string::npos);
  auto* terrain = static_cast<eng::InstancedMeshInstance3D*>(b.bench.host->terrain_grid);
  ASSERT_TRUE(terrain->instances);
  EXPECT_EQ(terrain->instances->instance_count(), static_cast<int>(b.game->data.solids.size()));
  const eng::Rect2 first = b.game->data.solids.front();
  EXPECT_EQ(terrain->instances->get_instance_custom_data(0), eng::Color(first.position.x, first.position.y, first.size.x, first.size.y));
  // The heroine is registered as an actor, hidden at the renderer, and still visible to the game.
  Player* heroine = b.game->player.get();
  ASSERT_NE(heroine, nullptr);
  const LiveMirror::RegisteredSprite* hers = nullptr;
  for (const auto& r : b.mirror->sprites) {
    if (heroine->is_ancestor_of(r.source.get())) hers = &r;
  }
  ASSERT_NE(hers, nullptr);
  EXPECT_TRUE(hers->actor);
  eng::Sprite2D* s = hers->source.get();
  EXPECT_TRUE(s->render_hidden || s->self_modulate.a == 0.0f);
  EXPECT_TRUE(s->visible);
  for (eng::Sprite2D* back : b.game->backdrops) EXPECT_TRUE(!back || back->render_hidden);
  // Decor carries its world bounds; the backdrop node shows the forest's day sky.
  bool decor = false;
  for (const auto& r : b.mirror->sprites) decor |= r.static_bounds.has_value() && !r.actor;
  EXPECT_TRUE(decor);
  ASSERT_EQ(b.mirror->background_nodes.size(), 1u);
  EXPECT_TRUE(b.mirror->background_nodes[0]->visible);
  EXPECT_GE(b.mirror->from_frame, 0);
  EXPECT_EQ(b.mirror->atlas_names[static_cast<size_t>(b.mirror->from_frame)], "backdrop_forest_day");
}

TEST(LiveMirror, ASpriteWithoutAnEntryOrWithItsOwnShaderStaysInTheImage) {
  Bound b;
  eng::Sprite2D* plain = b.sprite_at({100, 100});
  plain->set_hframes(2);  // no entry for this signature
  eng::Sprite2D* parent_material = b.sprite_at({120, 100});
  parent_material->use_parent_material = true;
  eng::Sprite2D* region = b.sprite_at({140, 100});
  region->set_region_enabled(true);
  region->set_region_rect({{0, 0}, {40, 40}});  // part of a frame: no mesh covers it
  eng::Sprite2D* mirrored = b.sprite_at({160, 100});
  b.play();
  EXPECT_FALSE(b.registered(plain));
  EXPECT_FALSE(b.registered(parent_material));
  EXPECT_FALSE(b.registered(region));
  EXPECT_TRUE(b.registered(mirrored));
  EXPECT_FALSE(plain->render_hidden);
}

TEST(LiveMirror, AnEnemySpawnedAfterBindingIsRegisteredAndHiddenOnTheNextPlayingFrame) {
  Bound b;
  ASSERT_FALSE(b.game->data.enemies.empty());
  EnemySpec spec = b.game->data.enemies.front();
  spec.pos = b.game->player->position + eng::Vec2{60, 0};
  Enemy* e = b.game->spawn_enemy(spec);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(b.mirror->pending_sprites.empty());
  b.bench.frame();
  bool found = false;
  for (const auto& r : b.mirror->sprites) {
    eng::Sprite2D* s = r.source.get();
    if (s && e->is_ancestor_of(s)) {
      found = true;
      EXPECT_TRUE(r.actor);
      EXPECT_TRUE(s->render_hidden || s->self_modulate.a == 0.0f);
    }
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(b.mirror->pending_sprites.empty());
}

TEST(LiveMirror, ASpriteUpToFourPixelsOutsideTheViewIsStillMirrored) {
  // A probe whose right edge is 3 px left of the view still shows, 6 px not; likewise its left
  // edge right of the view.
  const struct {
    float edge;
    bool right_edge, mirrored;
  } cases[] = {{-3, true, true}, {-6, true, false}, {483, false, true}, {486, false, false}, {200, false, true}};
  for (const auto& c : cases) {
    Bound b;
    eng::Sprite2D* s = b.sprite_at({0, 100});
    const float width = s->get_rect().size.x;
    s->position = b.game->camera->screen_to_world({c.right_edge ? c.edge - width : c.edge, 100});
    s->set_frame(0);
    b.play();
    ASSERT_TRUE(b.registered(s));
    const std::string key = b.bench.host->manifest.find(std::string(SHEET) + "|4|5")->key_at(0);
    ASSERT_FALSE(key.empty());
    const LiveMirror::SpriteBatch& batch = b.mirror->sprite_batches.at(key + "|prop");
    EXPECT_EQ(batch.count, c.mirrored ? 1 : 0) << c.edge;
    EXPECT_EQ(batch.node->visible, c.mirrored) << c.edge;
  }
}

TEST(LiveMirror, TheTwoHundredFiftySeventhInstanceOfABatchIsReportedAndNotDrawn) {
  Bound b;
  for (int i = 0; i < 257; ++i) b.sprite_at({100.0f + i % 50, 80.0f + i / 50})->set_frame(1);
  ::testing::internal::CaptureStderr();
  b.play();
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string key = b.bench.host->manifest.find(std::string(SHEET) + "|4|5")->key_at(1);
  const LiveMirror::SpriteBatch& batch = b.mirror->sprite_batches.at(key + "|prop");
  EXPECT_EQ(batch.count, 256);
  EXPECT_EQ(batch.instances->visible_instance_count(), 256);
  EXPECT_GE(b.mirror->capacity_errors, 1);
  EXPECT_NE(err.find("V2 sprite batch capacity exceeded"), std::string::npos) << err;
}

// Without compute shaders (here the null painter; also performance mode 0) there is no pass: the
// live grid shows the source view as a flat face on the board.
TEST(LiveMirror, WithoutComputeTheLiveGridIsAFlatFaceOfTheSourceView) {
  Bound b;
  EXPECT_EQ(b.mirror->compact_effect, nullptr);
  ASSERT_NE(b.mirror->live_face, nullptr);
  EXPECT_EQ(b.mirror->live_face->get_parent(), b.bench.host->live_grid);
  EXPECT_EQ(b.log.find("[V4] GPU_COMPACTION"), std::string::npos);
  EXPECT_TRUE(b.bench.host->live_grid->visible) << "while the stage plays";
}

}  // namespace
}  // namespace noralune
