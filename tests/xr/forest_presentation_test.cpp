// The presentations of stages 1-1 and 1-2 on the mixed-reality host (no GL: nodes, counts and
// shader parameters are read, not pixels).
#include "src/xr/forest_presentation.hpp"

#include "src/forest/forest_world.hpp"
#include "src/xr/dynamic_floors15.hpp"
#include "src/classic/player.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render/shader.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/forest/classic_visual_assembly.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/xr/ghost_platforms.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/passive_caps.hpp"
#include "src/xr/polish.hpp"
#include "src/xr/terrain_canvas.hpp"
#include "src/xr/plinth_hud.hpp"
#include "src/xr/stage_adjustments.hpp"
#include "support/temp_dir.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::count_of;
using testing::LiveBench;

// Fills `content` with links to the packaged content tree, all but the file `left_out`.
void link_all_but(const eng::testing::TempDir& content, const std::string& left_out) {
  namespace fs = std::filesystem;
  // The path is made absolute because a relative link target would be resolved from the link's own
  // folder, not from the working directory.
  const fs::path packaged = fs::absolute(testing::packaged_content());
  fs::path from = packaged, to = content.path();
  // Walks down the path one part at a time, linking the siblings of each part. For
  // "v2/level11/ghost_cache/spring" the folders v2, level11 and ghost_cache become real ones full
  // of links, and only spring is absent. The last part is never created, so a test can write its
  // own file there.
  for (const auto& part : fs::path(left_out)) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
      if (e.path().filename() != part) fs::create_symlink(e.path(), to / e.path().filename());
    }
    from /= part;
    to /= part;
  }
}

// Null when the stage has no presentation, or when the one bound is of another type.
ForestPresentation* presentation_of(LiveBench& bench) { return dynamic_cast<ForestPresentation*>(bench.host->level11_presentation); }

// A stage started, bound and run for three frames, with what it printed kept in log. The capture
// ends inside the constructor, because gtest allows one stdout capture at a time and several tests
// start their own afterwards.
struct Bound {
  LiveBench bench;
  std::string log;
  explicit Bound(const char* level = "--qa-level=1", bool presentations = true) : bench({level}) {
    // Must be set before the start, since the choice takes effect when the stage is bound. Turned
    // off, the generic mirror shows the stage and p() gives null.
    bench.presentations = presentations;
    ::testing::internal::CaptureStdout();
    bench.start();
    bench.frames(3);
    log = ::testing::internal::GetCapturedStdout();
  }
  ForestPresentation* p() { return presentation_of(bench); }
  Game* game() { return bench.host->valid_game(); }
};

TEST(ForestPresentation, EachBindingOfOneOneOrOneTwoGetsItsOwnAndAnotherStageGetsTheHostBack) {
  LiveBench bench({"--qa-level=1"});
  ::testing::internal::CaptureStdout();
  // The host is added by hand so that its meshes, shaders and transforms can be read before the
  // first frames bind a presentation and replace them.
  bench.host = bench.tree.root()->add_child(std::make_unique<LiveMain>());
  LiveMain& host = *bench.host;
  // What the host holds before any presentation.
  const auto plinth_mesh = host.plinth->mesh;
  const eng::Transform3D plinth_at = host.plinth->transform;
  const auto live_shader = host.live_material->shader;
  const auto terrain_shader = host.terrain_material->shader;
  bench.frames(3);
  ForestPresentation* first = presentation_of(bench);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->fallback);
  EXPECT_EQ(first->volume->name(), "Level11VisualVolume");
  // The presentation moves both voxel grids from the board into its own volume. The last stage of
  // this test checks that they are back under the board.
  EXPECT_EQ(host.live_grid->get_parent(), first->volume);
  EXPECT_EQ(host.terrain_grid->get_parent(), first->volume);
  EXPECT_NE(host.live_material->shader, live_shader);
  EXPECT_NE(host.plinth->mesh, plinth_mesh);
  EXPECT_FALSE(first->batches.empty());
  // The next binding frees this presentation, after which the plain pointer must not be used. The
  // weak handle can still be asked whether its object is alive.
  const eng::Weak<StagePresentation> first_alive = first;
  host.app->start_level(0, 0);  // retry
  bench.frames(3);
  const eng::Weak<StagePresentation> second_alive = host.level11_presentation;
  host.app->start_level(0, 1);  // 1-2
  bench.frames(3);
  ForestPresentation* third = presentation_of(bench);
  ASSERT_NE(third, nullptr);
  // Three bindings, each of the first two shut down and freed by the next.
  EXPECT_EQ(host.bind_count, 3);
  EXPECT_FALSE(first_alive.valid());
  EXPECT_FALSE(second_alive.valid());
  // The ids tell the two presentations apart even if the second were allocated at the address of
  // the first.
  EXPECT_NE(second_alive.id(), first_alive.id());
  EXPECT_EQ(third->volume->name(), "Level12VisualVolume");
  EXPECT_EQ(third->background->name(), "ContinuousBackdrop12");
  host.app->start_level(1, 0);  // 2-1: no presentation, the host as it was
  bench.frames(3);
  const std::string log = ::testing::internal::GetCapturedStdout();
  // A stage without a presentation still counts as a binding, as it is the one that shuts the
  // previous presentation down.
  EXPECT_EQ(host.bind_count, 4);
  // Two lines for 1-1, from the first start and the retry, and one for 1-2. Stage 2-1 adds none.
  EXPECT_EQ(count_of(log, "[LEVEL11] ENABLED thin_voxels=2,3,6 frames="), 2) << log;
  EXPECT_EQ(count_of(log, "[LEVEL12] ENABLED thin_voxels=2,3,6 frames="), 1);
  EXPECT_EQ(host.level11_presentation, nullptr);
  EXPECT_EQ(host.live_grid->get_parent(), host.board);
  EXPECT_EQ(host.terrain_grid->get_parent(), host.board);
  EXPECT_EQ(host.live_material->shader, live_shader);
  EXPECT_EQ(host.terrain_material->shader, terrain_shader);
  EXPECT_EQ(host.plinth->mesh, plinth_mesh);
  EXPECT_EQ(host.plinth->transform, plinth_at);
  EXPECT_EQ(host.board->find_child("Level12VisualVolume"), nullptr);
}

// What a presentation borrows of the host and must give back.
struct HostState {
  // Shared pointers compare by address, so equality here means the very same mesh, shader or
  // texture, not an equal copy. Holding them also keeps the originals alive, so a replacement
  // cannot reuse their address.
  std::shared_ptr<eng::Mesh> plinth_mesh;
  eng::Transform3D plinth_at;
  std::shared_ptr<eng::Shader> live_shader, terrain_shader;
  eng::Node *live_parent = nullptr, *terrain_parent = nullptr;
  std::shared_ptr<eng::Texture> terrain_source;
  std::vector<std::string> board_children, host_children;

  static HostState of(LiveMain& host) {
    // The values follow the order of the fields, and the two empty lists at the end are filled by
    // the loops below.
    HostState s{host.plinth->mesh, host.plinth->transform, host.live_material->shader, host.terrain_material->shader,
                host.live_grid->get_parent(), host.terrain_grid->get_parent(),
                std::get<std::shared_ptr<eng::Texture>>(*host.terrain_material->get_param("source_view")), {}, {}};
    for (int i = 0; i < static_cast<int>(host.board->get_child_count()); ++i) s.board_children.push_back(host.board->get_child(i)->name());
    for (int i = 0; i < static_cast<int>(host.get_child_count()); ++i) {
      const eng::Node* n = host.get_child(i);
      // The running Game and nodes waiting to be freed differ from stage to stage and are not the
      // host's own, so they are left out. Otherwise two snapshots could differ although all that
      // was borrowed is back.
      if (!n->is_queued_for_deletion() && !dynamic_cast<const Game*>(n)) s.host_children.push_back(n->name());
    }
    return s;
  }
  // The child lists are compared in order, so a node given back at another place among its
  // siblings also counts as a difference.
  bool operator==(const HostState&) const = default;
};

TEST(ForestPresentation, LeavingOneOneForTheMenuAndStartingTwoOneGivesTheHostBackAsItWas) {
  LiveBench bench({"--qa-level=1"});
  ::testing::internal::CaptureStdout();
  bench.host = bench.tree.root()->add_child(std::make_unique<LiveMain>());
  LiveMain& host = *bench.host;
  // Taken before any frame has run, while nothing is borrowed yet.
  const HostState before = HostState::of(host);
  bench.frames(3);
  ForestPresentation* p = presentation_of(bench);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->fallback);
  // Shows that the snapshot notices a bound presentation; without this, the equalities at the end
  // could hold for a snapshot that sees nothing.
  EXPECT_NE(HostState::of(host), before);
  host.app->leave_game();
  bench.frames(3);
  // Leaving for the menu hides the presentation's volume and panels but does not unbind it. The
  // host gets its things back only when 2-1 is bound.
  ASSERT_EQ(presentation_of(bench), p) << "it stays until the next binding";
  EXPECT_FALSE(p->volume->visible);
  EXPECT_FALSE(p->hud_panel->visible);
  EXPECT_FALSE(p->hint_panel->visible);
  host.app->start_level(1, 0);
  bench.frames(3);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(host.level11_presentation, nullptr);
  const HostState after = HostState::of(host);
  // Compared field by field rather than with one ==, so a failure names what was not given back.
  EXPECT_EQ(after.plinth_mesh, before.plinth_mesh);
  EXPECT_EQ(after.plinth_at, before.plinth_at);
  EXPECT_EQ(after.live_shader, before.live_shader);
  EXPECT_EQ(after.terrain_shader, before.terrain_shader);
  EXPECT_EQ(after.live_parent, before.live_parent);
  EXPECT_EQ(after.terrain_parent, before.terrain_parent);
  EXPECT_EQ(after.terrain_source, before.terrain_source);
  EXPECT_EQ(after.board_children, before.board_children);
  EXPECT_EQ(after.host_children, before.host_children);
}

TEST(ForestPresentation, MissingFilesLeaveTheStageToTheGenericMirror) {
  eng::testing::TempDir content("presentation_content");
  // A content tree without the stage folders: everything else links to the packaged one.
  const std::filesystem::path packaged = std::filesystem::absolute(testing::packaged_content());
  for (const auto& entry : std::filesystem::directory_iterator(packaged)) {
    // v2 cannot be a link like the others: it has to be a real folder so that some of its
    // subfolders can be left out.
    if (entry.path().filename() != "v2") std::filesystem::create_directory_symlink(entry.path(), content / entry.path().filename().string());
  }
  std::filesystem::create_directories(content / "v2");
  // These two folders stay available, so what is missing is the stage's own content and not that
  // of the generic mirror.
  for (const char* keep : {"shaders", "live_cache"}) std::filesystem::create_directory_symlink(packaged / "v2" / keep, content / "v2" / keep);
  LiveBench bench({"--qa-level=1"}, false, true, false, content.path().string());
  ::testing::internal::CaptureStdout();
  bench.start();
  bench.frames(3);
  const std::string log = ::testing::internal::GetCapturedStdout();
  ForestPresentation* p = presentation_of(bench);
  ASSERT_NE(p, nullptr);
  // A presentation object exists even when its files are missing. It only marks itself as a
  // fallback, so callers have to test this flag as well as the pointer.
  EXPECT_TRUE(p->fallback);
  EXPECT_NE(log.find("[CONTENT] res://v2/level11/NesneProfilleri.json"), std::string::npos) << log;
  EXPECT_NE(log.find("the generic mirror shows stage 1-1"), std::string::npos);
  EXPECT_EQ(log.find("[LEVEL11] ENABLED"), std::string::npos);
  EXPECT_TRUE(bench.host->mirror->background_nodes.front()->visible) << "the mirror's backdrop draws";
  EXPECT_NE(p->polish, nullptr) << "the interaction shell stays";
}

TEST(StageAdjustments, ALampFortyAwayStaysAndOneNearerIsRemovedWithItsLine) {
  std::vector<eng::Vec2> lamps{{18910.0f, 300}, {18910.1f, 300}, {18990.0f, 300}, {18989.9f, 300}, {4000, 300}};
  ::testing::internal::CaptureStdout();
  // A lamp goes when it is less than 40 away, and exactly 40 stays: 18910.0 and 18990.0 are kept,
  // while 18910.1 and 18989.9, about 39.9 away, are removed. The result is the number removed, the
  // line is printed once for each, and the others keep their order.
  EXPECT_EQ(StageAdjustments::remove_lamps(lamps, 18950.0f, "[V15] removed_final_checkpoint x=18950"), 2);
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(lamps, (std::vector<eng::Vec2>{{18910.0f, 300}, {18990.0f, 300}, {4000, 300}}));
  EXPECT_EQ(count_of(log, "[V15] removed_final_checkpoint x=18950\n"), 2);
  std::vector<eng::Vec2> none;
  ::testing::internal::CaptureStdout();
  // An empty list gives 0 and prints nothing.
  EXPECT_EQ(StageAdjustments::remove_lamps(none, 18950.0f, "x"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(StageAdjustments, OneOneHidesTheDecorativeStumpAndTheLastLamp) {
  Bound b;
  ASSERT_NE(b.p(), nullptr);
  EXPECT_NE(b.log.find("[V8_SHOP] removed_decorative_stump=7830 tree=7833.4 real_shops=["), std::string::npos) << b.log;
  for (const eng::Vec2& lamp : b.game()->data.checkpoints) EXPECT_GT(std::fabs(lamp.x - 18950.0f), 40.0f);
}

TEST(StageAdjustments, TwoHourglassMantisesGiveFourJelliesAndTheShopNearTheTreehouseGoes) {
  // With presentations off, the test can call the adjustment itself and compare the enemies just
  // before and just after it.
  Bound b("--qa-level=2", /*presentations=*/false);
  Game* g = b.game();
  ASSERT_NE(g, nullptr);
  auto count = [g](std::string_view prefix) {
    int n = 0;
    // Counts live enemies whose kind starts with the prefix. Cleared handles and enemies already
    // queued for deletion are passed over, as they can stay in the list for a while.
    for (auto& w : g->enemies) n += w.get() && !w->is_queued_for_deletion() && w->kind.rfind(prefix, 0) == 0;
    return n;
  };
  EnemySpec extra;
  extra.kind = "hourglass_mantis";
  extra.pos = {3000, 200};
  extra.range = 30;
  // One more mantis is added and the surplus then taken away, so that the test starts from exactly
  // two whatever number the stage's data holds.
  g->spawn_enemy(extra);
  while (count("hourglass_mantis") > 2) {
    for (auto& w : g->enemies) {
      // The count is taken again for each enemy because each removal lowers it; one taken before
      // the loop would let it remove too many. Clearing the handle as well drops the enemy from
      // the count at once.
      if (w.get() && w->kind == "hourglass_mantis" && count("hourglass_mantis") > 2) w->queue_free(), w.reset();
    }
  }
  ASSERT_EQ(count("hourglass_mantis"), 2);
  const int jellies = count("jelly_");
  ::testing::internal::CaptureStdout();
  StageAdjustments::level12(*g);
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(count("hourglass_mantis"), 0);
  // Each of the two mantises is replaced by two jellies. The difference is checked because the
  // stage may already have jellies of its own.
  EXPECT_EQ(count("jelly_") - jellies, 4);
  EXPECT_NE(log.find(" jellies=" + std::to_string(jellies + 4)), std::string::npos) << log;
  // The small tolerance lets a shop exactly 80 away pass.
  for (const auto& shop : g->data.shops) EXPECT_GT(std::fabs(shop->pos.x - 13346.0f), 80.0f - 1e-3f);
}

TEST(ForestPresentation, TheHintCardGrowsDownFromItsTopAndTheHintWinsOverTheToast) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  Game* g = b.game();
  ASSERT_NE(g->contextual_hints, nullptr);
  p->set_hint("Jump");
  EXPECT_EQ(p->hint_view->size().y, 160.0f);
  // The card is 0.242 m wide for 1200 pixels of view, so 160 pixels of text make 0.242 * 160 /
  // 1200 = 0.0323 m of height.
  EXPECT_FLOAT_EQ(p->hint_height_m, 0.242f * 160.0f / 1200.0f);
  // The panel's origin is its centre, so the top edge is the origin plus half the height. At
  // 0.0323 m the centre lies near 0.4156; a taller card must move its centre down to keep the top
  // at 0.43175.
  EXPECT_FLOAT_EQ(p->hint_panel->transform.origin.y + p->hint_height_m / 2.0f, 0.43175f);
  // A long text takes more lines; the top stays.
  p->set_hint(std::string(400, 'w') + " " + std::string(300, 'a') + " words words words words words words words words words");
  EXPECT_GT(p->hint_view->size().y, 160.0f);
  EXPECT_FLOAT_EQ(p->hint_panel->transform.origin.y + p->hint_height_m / 2.0f, 0.43175f);
  // Hint and toast at once: the hint.
  g->toast_text = "TOAST";
  g->toast_time = 2.0;
  // An empty hint leaves the toast as the only text. Once a hint is set again below, it wins
  // although the toast still has time left.
  g->contextual_hints->current = "";
  p->update_ui(true);
  EXPECT_EQ(p->last_hint, "TOAST");
  EXPECT_TRUE(p->hint_panel->visible);
  g->contextual_hints->current = "jump";
  p->update_ui(true);
  EXPECT_EQ(p->last_hint, p->quest_hint("jump"));
  EXPECT_NE(p->last_hint, "TOAST");
  const int layouts = p->hint_layouts;
  p->update_ui(true);
  p->update_ui(true);
  // Since update_ui runs again and again, it compares the text with the last one and skips the
  // layout when they are equal.
  EXPECT_EQ(p->hint_layouts, layouts) << "the same text is laid out once";
  p->update_ui(false);
  EXPECT_FALSE(p->hint_panel->visible);
  EXPECT_FALSE(p->volume->visible);
}

TEST(PlinthHud, AStandingHeroineRepaintsNothingAndTheYellowChipCountsUp) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->hud, nullptr);
  b.game()->time_left = 200.0;  // the timer's whole seconds change only at the frames below
  b.bench.frames(3);
  // The HUD keeps the last painted state as a text and repaints only when a new one differs. Five
  // idle frames must therefore leave both the text and the revision alone.
  const std::string state = p->hud->previous;
  const int revision = p->hud->draw_revision;
  b.bench.frames(5);
  EXPECT_EQ(p->hud->previous, state);
  EXPECT_EQ(p->hud->draw_revision, revision) << "nothing changed, nothing painted";
  b.game()->health -= 1;
  b.bench.frames(2);
  EXPECT_NE(p->hud->previous, state);
  // The chip rounds up to whole seconds, so 44.2 shows as 45s, while an exact 45.0 stays 45s.
  EXPECT_EQ(PlinthHud::chip_text(44.2), "45s");
  EXPECT_EQ(PlinthHud::chip_text(45.0), "45s");
  b.game()->economy->effects["yellow"] = 44.2;
  EXPECT_DOUBLE_EQ(PlinthHud::yellow_seconds(*b.game()), 44.2);
  // The state text holds the remaining time as the whole second 44 and not as 44.2. A fraction in
  // it would change the text, and so repaint the HUD, in each frame.
  EXPECT_NE(PlinthHud::state_text(*b.game()).find(", 44]"), std::string::npos);
}

TEST(ForestPresentation, The129thInstanceOfAMeshIsDroppedWithTheCapacityError) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  Game* g = b.game();
  auto tex = eng::Texture::load_decoded_on_upload(b.bench.tree.os().files(), "res://assets/actors/noralune.png");
  ASSERT_TRUE(tex);
  // One more than the capacity of 128. All the probes show the same frame of the same sheet and so
  // fall into one batch.
  for (int i = 0; i < 129; ++i) {
    auto* s = g->create_child<eng::Sprite2D>("Probe");
    s->set_texture(*tex);
    s->set_hframes(4);
    s->set_vframes(5);
    s->set_centered(false);
    // Placed through the camera so that the probes are on screen wherever the stage starts. One
    // outside the view might not reach a batch at all.
    s->position = g->camera->screen_to_world({200.0f + static_cast<float>(i % 10), 100.0f});
  }
  ::testing::internal::CaptureStderr();
  b.bench.frames(3);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Level11 sprite batch capacity"), std::string::npos);
  EXPECT_GT(p->capacity_errors, 0);
  int full = 0;
  for (auto& [key, batch] : p->batches) {
    // Batches that are not full are passed over; the count after the loop makes sure that at least
    // one was full.
    if (batch.count != ForestPresentation::BATCH_CAPACITY) continue;
    ++full;
    EXPECT_EQ(batch.mm->visible_instance_count(), ForestPresentation::BATCH_CAPACITY) << "the first 128 are shown";
  }
  EXPECT_GE(full, 1);
  // While the presentation draws the sprites, the mirror's own batches must stay hidden, or each
  // sprite would appear twice.
  for (auto& [key, batch] : b.bench.host->mirror->sprite_batches) EXPECT_FALSE(batch.node->visible) << key;
}

TEST(ForestPresentation, APropFadesOutAsItNearsTheStripsEdgeAndTheHeroineDoesNot) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  Game* g = b.game();
  const eng::Files& files = b.bench.tree.os().files();
  auto sprite = [&](const char* texture, int h, int v, float right_edge) {
    auto tex = eng::Texture::load_decoded_on_upload(files, texture);
    EXPECT_TRUE(tex);
    auto* s = g->create_child<eng::Sprite2D>("Probe");
    s->set_texture(*tex);
    s->set_hframes(h);
    s->set_vframes(v);
    s->set_centered(false);
    // The sprite is not centred, so its position is its top left corner. Taking its width off the
    // wanted right edge puts that edge at the given screen x.
    s->position = g->camera->screen_to_world({right_edge - s->get_rect().size.x, 100.0f});
    return s;
  };
  auto batch_of = [p](const std::string& stem) -> ForestPresentation::Batch* {
    for (auto& [key, batch] : p->batches) {
      // Batch keys hold more than the picture's name, so a part of the key is enough to match. The
      // result is null when no batch matches.
      if (key.find(stem) != std::string::npos) return &batch;
    }
    return nullptr;
  };
  ForestPresentation::Batch* mint = batch_of("bush_cotton_mint");
  ASSERT_NE(mint, nullptr);
  b.bench.frames(2);
  // The stage may show bushes of its own, so the test counts from what is there before the probes
  // are added.
  const int before = mint->count;
  // A small prop (edge fade) with its right edge 5 inside the strip's 470, one touching it, and
  // the heroine's sheet (no fade) at the same place.
  sprite("res://assets/art/ch1/bush_cotton_mint.png", 1, 1, 465.0f);
  // This right edge lies on the strip's limit of 470, so its distance is 0 and the fade gives 0:
  // the sprite gets no instance.
  sprite("res://assets/art/ch1/bush_cotton_mint.png", 1, 1, 470.0f);
  // (With a child, so the mirror hides it from the 2D image by its own colour: the board still
  // shows it whole.)
  sprite("res://assets/actors/noralune.png", 4, 5, 465.0f)->create_child<eng::Node2D>("Child");
  b.bench.frames(3);
  EXPECT_EQ(mint->count, before + 1) << "the one touching the edge is gone";
  bool half = false;
  // The fade travels in the alpha of the instance's colour. At 5 inside the edge, t = 5 / 10 = 0.5
  // and 3 * 0.25 - 2 * 0.125 = 0.5.
  for (int i = 0; i < mint->count; ++i) half |= std::fabs(mint->mm->get_instance_color(i).a - 0.5f) < 1e-3f;
  EXPECT_TRUE(half) << "smoothstep(0, 10, 5)";
  auto alpha_of = [p](const std::string& stem) {
    for (auto& [key, batch] : p->batches) {
      if (key.find(stem) != std::string::npos && batch.count > 0) return batch.mm->get_instance_color(batch.count - 1).a;
    }
    // An alpha of -1 cannot occur, so a missing batch fails the comparison instead of passing
    // unnoticed.
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(alpha_of("noralune_4x5_0"), 1.0f) << "no fade for the heroine's kind";
}

TEST(ForestPresentation, EveryMaterialGetsTheClipBoxAlsoOneAddedWhileTheBoardIsStill) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->clip_transform.has_value());
  const eng::Vec3 min = p->config.clip_min;
  for (const auto& m : p->materials) {
    // The clip box reaches the shaders only as parameters of each material. A material outside
    // this list would be drawn beyond the board's edges.
    const auto* sent = m->get_param("clip_min");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(std::get<eng::Vec3>(*sent), min);
  }
  auto later = std::make_shared<eng::Material3D>();
  // The box is sent again only when the board moves, so a material that joins while it is still
  // has to receive it here.
  p->add_material(later);
  ASSERT_NE(later->get_param("clip_max"), nullptr) << "sent when it joins, not at the next move";
  EXPECT_EQ(std::get<eng::Vec3>(*later->get_param("clip_max")), p->config.clip_max);
  // Moving the board sends again.
  b.bench.host->board->transform.origin.x += 0.1f;
  auto moved = std::make_shared<eng::Material3D>();
  // Put into the list directly, past add_material, so that the parameter checked below can only
  // have come from update_clip.
  p->materials.push_back(moved);
  p->update_clip();
  EXPECT_NE(moved->get_param("clip_world_to_board_origin"), nullptr);
}

TEST(TerrainView, ASolidGetsTheDataOfItsVisiblePartOnly) {
  // The strip shown runs from x 10 to 470 and ends at y 270. In the third case a scroll of -560
  // puts the solid at 440 to 540, of which 30 remain; in the fourth, 250 to 290 is cut at 270,
  // which leaves 20.
  const struct {
    eng::Rect2 solid;
    eng::Vec2 offset;
    eng::Rect2 expected;
  } cases[] = {
      {{100, 200, 50, 20}, {0, 0}, {100, 200, 50, 20}},         // inside
      {{0, 200, 40, 20}, {0, 0}, {10, 200, 30, 20}},            // half left of the strip
      {{1000, 200, 100, 20}, {-560, 0}, {440, 200, 30, 20}},    // half right, under a scroll
      {{100, 250, 50, 40}, {0, 0}, {100, 250, 50, 20}},         // below the view
      {{-200, 200, 100, 20}, {0, 0}, {-200, 200, 0, 0}},        // wholly outside: no size
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForestPresentation::visible_part(c.solid, c.offset), c.expected) << c.solid.position.x;
  }
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->terrain_view, nullptr);
  EXPECT_EQ(std::get<std::shared_ptr<eng::Texture>>(*b.bench.host->terrain_material->get_param("source_view")), p->terrain_view->texture());
  auto* grid = static_cast<eng::InstancedMeshInstance3D*>(b.bench.host->terrain_grid);
  // The rectangles are cut in canvas coordinates, so the offset is taken off again before the
  // comparison with the instance data, which is in stage coordinates: 440 + 560 = 1000 in the
  // third case above.
  const eng::Vec2 offset = b.game()->camera->get_canvas_transform().origin;
  // Instance i belongs to solid i. A solid outside the view keeps its instance with no size;
  // dropping it would shift the data of those after it.
  for (size_t i = 0; i < b.game()->data.solids.size(); ++i) {
    const eng::Rect2 part = ForestPresentation::visible_part(b.game()->data.solids[i], offset);
    EXPECT_EQ(grid->instances->get_instance_custom_data(static_cast<int>(i)),
              eng::Color(part.position.x - offset.x, part.position.y - offset.y, part.size.x, part.size.y));
  }
}

TEST(PassiveCaps, ASpringNearTheViewGetsItsCapAndOneFarOffDoesNot) {
  const eng::Rect2 view{1000, 0, 480, 270};
  // The view spans x 1000 to 1480. On the right the gap runs from 1480 to the spring's left edge;
  // on the left it runs to its right edge, which is why the width of 64 is taken off there as
  // well.
  EXPECT_TRUE(PassiveCaps::near_view({1480 + 150, 200, 64, 22}, view)) << "150 outside: within 100 + 180";
  EXPECT_TRUE(PassiveCaps::near_view({1000 - 150 - 64, 200, 64, 22}, view));
  EXPECT_FALSE(PassiveCaps::near_view({1480 + 300, 200, 64, 22}, view)) << "300 outside";
  EXPECT_FALSE(PassiveCaps::near_view({1000 - 300 - 64, 200, 64, 22}, view));
}

TEST(GhostPlatforms, EveryWindowOnlyPlatformHasItsGhostShownOnlyThroughAnOpenWindow) {
  EXPECT_EQ(GhostPlatforms::key_for(0, "", {0, 0, 64, 22}), "stone");
  EXPECT_EQ(GhostPlatforms::key_for(0, "spring", {0, 0, 64, 22}), "spring");
  // The first stage names its ghosts by kind alone, with an empty kind read as stone. The second
  // adds the platform's size in whole pixels, so 64.7 becomes 64.
  EXPECT_EQ(GhostPlatforms::key_for(1, "stone", {0, 0, 64.7f, 22}), "stone_64_22");
  // The frame starts 64 left of the platform and 48 above it, so (100, 200) gives (36, 152). Its
  // width is 64 + 2 * 64 = 192. On the second stage it is 22 taller, which is this platform's
  // height.
  EXPECT_EQ(GhostPlatforms::frame_for(0, {100, 200, 64, 22}), (eng::Rect2{36, 152, 192, 160}));
  EXPECT_EQ(GhostPlatforms::frame_for(1, {100, 200, 64, 22}), (eng::Rect2{36, 152, 192, 182}));
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->ghost_platforms, nullptr);
  EXPECT_TRUE(p->ghost_platforms->missing.empty());
  ASSERT_EQ(p->ghost_platforms->items.size(), b.game()->sour_bodies.size());
  for (const GhostPlatforms::Item& item : p->ghost_platforms->items) {
    EXPECT_EQ(item.node->get_parent(), p->volume);
    EXPECT_EQ(item.node->name(), "Ghost_" + item.kind);
    EXPECT_FLOAT_EQ(std::get<float>(*item.material->get_param("window_radius")), 0.0f) << "her window is closed";
    // Being in the presentation's list is what gets a ghost's material the board's clip box.
    EXPECT_NE(std::find(p->materials.begin(), p->materials.end(), item.material), p->materials.end());
    const eng::Rect2 frame = GhostPlatforms::frame_for(0, item.source->rect);
    EXPECT_EQ(std::get<eng::Vec2>(*item.material->get_param("origin_game")), frame.position);
  }
}

TEST(GhostPlatforms, AMissingGhostIsReportedOnceAndItsPlatformsGoWithout) {
  eng::testing::TempDir content("ghost_content");
  // Only the picture folder of one kind is left out, so the other kinds must still get their
  // ghosts.
  link_all_but(content, "v2/level11/ghost_cache/spring");
  LiveBench bench({"--qa-level=1"}, false, true, false, content.path().string());
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  bench.start();
  bench.frames(3);
  ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  ForestPresentation* p = presentation_of(bench);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->ghost_platforms, nullptr);
  // Several springs stand in the stage, yet the message appears once: a missing kind is remembered
  // in missing and not reported for each platform.
  EXPECT_EQ(count_of(err, "Missing hidden platform ghost: spring"), 1) << err;
  EXPECT_EQ(p->ghost_platforms->missing, std::vector<std::string>{"spring"});
  int springs = 0;
  for (const SourPlatform* s : bench.host->valid_game()->sour_bodies) springs += s->spec.kind == "spring";
  // Guards the subtraction below, which would prove nothing in a stage without springs.
  EXPECT_GT(springs, 0);
  EXPECT_EQ(p->ghost_platforms->items.size(), bench.host->valid_game()->sour_bodies.size() - static_cast<size_t>(springs));
  for (const auto& item : p->ghost_platforms->items) EXPECT_NE(item.kind, "spring");
}

// Stage 1-2 with the heroine on the ground before the rain bridge's gap, the camera come to her
// (the how-to-play panel closed, or the stage stays paused).
struct AtTheRainBridge : Bound {
  // Stays without a size when there is no presentation, no dynamic floors or no rain bridge.
  // ready() tests for that, because a gtest ASSERT cannot be used in a constructor; each test has
  // to check it first.
  eng::Rect2 rain;
  AtTheRainBridge() : Bound("--qa-level=2") {
    const std::optional<eng::Rect2> r = p() && p()->dynamic_floors ? DynamicFloors15::bridge_rect(*game(), "rain") : std::nullopt;
    if (!r) return;
    rain = *r;
    if (p()->polish) p()->polish->close_tutorial();
    // 60 to the left of the bridge and 2 above its top, so she lands on the ground before the gap.
    // The frames that follow give the camera time to reach her.
    game()->player->position = rain.position + eng::Vec2{-60.0f, -2.0f};
    bench.frames(90);
  }
  bool ready() { return rain.size.x > 0.0f; }
  // A box's instance data for a bridge rectangle: its visible part in stage coordinates.
  eng::Color box_data(const eng::Rect2& r) {
    // Uses the camera's offset at the moment of the call, so it must be called after the frames
    // whose boxes it is compared with.
    const eng::Vec2 offset = game()->camera->get_canvas_transform().origin;
    const eng::Rect2 part = ForestPresentation::visible_part(r, offset);
    return eng::Color(part.position.x - offset.x, part.position.y - offset.y, part.size.x, part.size.y);
  }
};

TEST(DynamicFloors15, ARainBridgeIsAGhostUntilSolvedThenABoxOfTheTerrainView) {
  AtTheRainBridge b;
  ASSERT_TRUE(b.ready());
  ForestPresentation* p = b.p();
  Game* g = b.game();
  const GhostPlatforms::Item* ghost = nullptr;
  for (const auto& item : p->ghost_platforms->items) {
    if (item.kind == "rain_bridge") ghost = &item;
  }
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(p->ghost_platforms->items.back().kind, "iris_bridge") << "rain, then iris, after the platforms";
  // The node is shown while the bridge is unsolved and on screen, even with her window closed. It
  // is the radius of 0 sent to the material that lets nothing be seen of it.
  EXPECT_TRUE(ghost->node->visible) << "unsolved and on screen";
  EXPECT_FLOAT_EQ(std::get<float>(*ghost->material->get_param("window_radius")), 0.0f);
  EXPECT_EQ(p->dynamic_floors->count, 0);
  EXPECT_FALSE(p->dynamic_floors->node->visible);
  g->forest->solved["rain"] = true;
  g->forest->solved["iris"] = true;
  b.bench.frames(2);
  EXPECT_FALSE(ghost->node->visible) << "solved: the box shows it";
  // At least one and not exactly one, since the iris bridge is solved too and may also be on
  // screen.
  ASSERT_GE(p->dynamic_floors->count, 1);
  EXPECT_TRUE(p->dynamic_floors->node->visible);
  EXPECT_EQ(p->dynamic_floors->boxes->get_instance_custom_data(0), b.box_data(b.rain)) << "the rain bridge takes the first box";
}

TEST(DynamicFloors15, BothBridgesOnScreenGiveTwoBoxesRainFirstAndAnOffScreenOneGivesUpItsPlace) {
  AtTheRainBridge b;
  ASSERT_TRUE(b.ready());
  ForestPresentation* p = b.p();
  Game* g = b.game();
  ForestMechanism *iris = nullptr, *rain = nullptr;
  for (ForestMechanism& m : g->data.mechanisms) {
    if (m.kind == "iris") iris = &m;
    if (m.kind == "rain") rain = &m;
  }
  ASSERT_TRUE(iris && iris->bridge && rain);
  // The iris bridge brought before the rain bridge, on the same screen.
  const eng::Rect2 iris_at{b.rain.position + eng::Vec2{-100.0f, 0.0f}, {40.0f, 12.0f}};
  // Moved to 100 left of the rain bridge and 40 wide, so it ends 60 before it. It then comes first
  // from left to right, and the order checked below cannot be an order by position.
  iris->bridge = iris_at;
  g->forest->solved["rain"] = true;
  g->forest->solved["iris"] = true;
  b.bench.frames(2);
  // The third component is the visible width, which would be 0 for a bridge outside the strip.
  ASSERT_GT(b.box_data(iris_at).b, 0.0f) << "the iris bridge is on screen";
  EXPECT_EQ(p->dynamic_floors->count, 2);
  EXPECT_EQ(p->dynamic_floors->boxes->visible_instance_count(), 2);
  EXPECT_EQ(p->dynamic_floors->boxes->get_instance_custom_data(0), b.box_data(b.rain));
  EXPECT_EQ(p->dynamic_floors->boxes->get_instance_custom_data(1), b.box_data(iris_at));
  // The rain bridge solved but off screen: the iris bridge takes the first box.
  rain->bridge = eng::Rect2{b.rain.position + eng::Vec2{3000.0f, 0.0f}, b.rain.size};
  // Boxes are packed without gaps: a solved bridge that is off screen takes no box, so the count
  // falls to 1 and the iris bridge moves from the second to the first.
  b.bench.frames(2);
  EXPECT_EQ(p->dynamic_floors->count, 1);
  EXPECT_EQ(p->dynamic_floors->boxes->get_instance_custom_data(0), b.box_data(iris_at));
  EXPECT_TRUE(p->dynamic_floors->node->visible);
}

TEST(ForestPresentation, OneTwoMipmapsItsOwnSkies) {
  Bound b("--qa-level=2");
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->mip_textures.empty());
  for (const auto& [path, mip] : p->mip_textures) {
    // Mipmapped copies are keyed by the picture's path, so a path from 1-1 here would mean that
    // this stage had prepared the wrong skies.
    EXPECT_EQ(path.find("backdrop_forest_"), std::string::npos) << path << ": a sky of 1-1";
    EXPECT_TRUE(mip->options().mipmaps) << path;
  }
  // Each copy of a sky whose picture has a mipmapped copy shows that copy.
  int mipped = 0;
  for (const ForestPresentation::Copy& c : p->copies) {
    // The source is a weak handle and may be gone, or may have no texture. Such copies, and
    // pictures without a mipmapped version, are passed over.
    const eng::Sprite2D* source = c.source.get();
    if (!source || !source->texture()) continue;
    auto it = p->mip_textures.find(source->texture()->source_path());
    if (it == p->mip_textures.end()) continue;
    EXPECT_EQ(c.copy->texture(), it->second);
    ++mipped;
  }
  // Without this count the loop could skip each copy and the test would still pass.
  EXPECT_GT(mipped, 0) << "1-2's own skies are drawn from their mipmapped copies";
}

TEST(ForestPresentation, EachHollowWaferOfOneOneIsShownByItsStandInSprite) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  Game* g = b.game();
  int wafers = 0;
  for (int i = 0; i < static_cast<int>(g->get_child_count()); ++i) {
    auto* assembly = dynamic_cast<ClassicVisualAssembly*>(g->get_child(i));
    if (!assembly || assembly->fields.visual_renderer != "hollow_wafer") continue;
    ++wafers;
    auto* proxy = dynamic_cast<eng::Sprite2D*>(assembly->find_child("V2_HollowVoxelProxy"));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->position, (eng::Vec2{assembly->fields.anchor().x + 240.0f, 238.0f}));
    EXPECT_EQ(proxy->scale, (eng::Vec2{0.25f, 0.25f}));
    EXPECT_TRUE(assembly->render_hidden) << "the set piece leaves the 2D image";
    EXPECT_TRUE(proxy->is_visible_in_tree());
    const auto& sprites = b.bench.host->mirror->sprites;
    auto it = std::find_if(sprites.begin(), sprites.end(), [proxy](const auto& r) { return r.source.get() == proxy; });
    ASSERT_NE(it, sprites.end());
    EXPECT_EQ(it->signature, "v2:hollow_wafer_r1");
    EXPECT_EQ(it->frame, -1);
    EXPECT_FALSE(it->actor);
    EXPECT_EQ(std::count_if(sprites.begin(), sprites.end(), [proxy](const auto& r) { return r.source.get() == proxy; }), 1);
    // Brought on screen, its mesh stands on the board.
    if (p->polish) p->polish->close_tutorial();
    g->player->position = {assembly->fields.anchor().x + 240.0f, 200.0f};
    b.bench.frames(60);
    int shown = 0;
    // Adds up the instances of the set-piece batches only; other sprites near the wafer do not
    // count.
    for (const ForestPresentation::Batch* batch : p->active) shown += batch->kind == "set_piece" ? batch->count : 0;
    EXPECT_EQ(shown, 1);
  }
  EXPECT_GT(wafers, 0);
  Bound other("--qa-level=2");
  ASSERT_NE(other.p(), nullptr);
  EXPECT_EQ(other.game()->find_child("V2_HollowVoxelProxy", true), nullptr) << "1-2 makes none";
}

TEST(ForestPresentation, WithoutTheWafersMeshTheSetPieceStaysInThePicture) {
  eng::testing::TempDir content("wafer_content");
  // The manifest must be absent among the links: writing through a link would change the packaged
  // file itself.
  link_all_but(content, "v2/level11/cache/manifest.json");
  auto manifest = nlohmann::json::parse(std::ifstream(std::filesystem::path(testing::packaged_content()) / "v2/level11/cache/manifest.json"));
  manifest["sprites"].erase("v2:hollow_wafer_r1");
  // The temporary stream is closed at the end of this statement, so the changed manifest is
  // complete on disk before the bench starts and reads it.
  std::ofstream(content / "v2/level11/cache/manifest.json") << manifest.dump();
  LiveBench bench({"--qa-level=1"}, false, true, false, content.path().string());
  ::testing::internal::CaptureStdout();
  bench.start();
  bench.frames(3);
  const std::string log = ::testing::internal::GetCapturedStdout();
  ASSERT_NE(presentation_of(bench), nullptr);
  EXPECT_NE(log.find("has no v2:hollow_wafer_r1; the hollow wafer stays flat"), std::string::npos) << log;
  Game* g = bench.host->valid_game();
  EXPECT_EQ(g->find_child("V2_HollowVoxelProxy", true), nullptr);
  for (int i = 0; i < static_cast<int>(g->get_child_count()); ++i) {
    if (auto* assembly = dynamic_cast<ClassicVisualAssembly*>(g->get_child(i))) {
      // With no mesh to stand in for it, the set piece must go on drawing itself, or it would be
      // seen nowhere.
      EXPECT_FALSE(assembly->render_hidden);
    }
  }
}

TEST(ForestPresentation, TheStageShadersGoOnItsMaterials) {
  Bound b;
  ForestPresentation* p = b.p();
  ASSERT_NE(p, nullptr);
  // Gives an empty name for a missing material or shader, so the searches below fail with a plain
  // message instead of a null dereference.
  auto shader_of = [](const std::shared_ptr<eng::Material3D>& m) { return m && m->shader ? m->shader->name() : std::string(); };
  EXPECT_NE(shader_of(b.bench.host->live_material).find("v2/level11/live_voxel.glsl"), std::string::npos);
  EXPECT_NE(shader_of(b.bench.host->terrain_material).find("v2/level11/terrain_voxel.glsl"), std::string::npos);
  EXPECT_NE(shader_of(p->background->material_override).find("v2/level11/backdrop.glsl"), std::string::npos);
  for (const auto& [key, batch] : p->batches) {
    EXPECT_NE(shader_of(batch.node->material_override).find("v2/level11/thin_voxel.glsl"), std::string::npos) << key;
    ASSERT_NE(batch.node->material_override->get_param("clip_to_board"), nullptr);
    // The clip setting differs by kind, so each batch is compared with the profile of its own
    // kind.
    EXPECT_EQ(std::get<float>(*batch.node->material_override->get_param("clip_to_board")), p->profile(batch.kind).clip_to_board);
  }
  const auto* depth = b.bench.host->live_material->get_param("visual_depth_voxels");
  ASSERT_NE(depth, nullptr);
  // The live grid has no sprite kind of its own and takes its depth from the profile named
  // "procedural".
  EXPECT_EQ(std::get<float>(*depth), p->profile("procedural").thickness_voxels);
}

}  // namespace
}  // namespace noralune
