// The button glyphs of the headset's 1-1 and 1-2 (no GL: nodes, meshes and positions are read).
#include "src/xr/prompt_icons13.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_world.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/polish.hpp"
#include "src/xr/prompt_art13.hpp"
#include "src/xr/prompt_icons15.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using eng::Vec2;

// The host with stage 1-1 (level 1) or 1-2 (level 2) bound and its how-to-play panel closed.
struct Bound {
  // The bench owns the host, so the raw pointers handed out below are good only while this Bound
  // lives, and the ones into a stage only while that stage is bound.
  testing::LiveBench bench;
  explicit Bound(const char* level) : bench({level}) {
    ::testing::internal::CaptureStdout();
    bench.start();
    bench.frames(3);
    ::testing::internal::GetCapturedStdout();
    // The glyphs stay hidden while the how-to-play panel is open, so it is closed here and one
    // more frame runs before a test looks at them.
    if (presentation() && presentation()->polish) presentation()->polish->close_tutorial();
    bench.frames(1);
  }
  // Null when no presentation is bound or the bound one is not a ForestPresentation.
  ForestPresentation* presentation() { return dynamic_cast<ForestPresentation*>(bench.host->level11_presentation); }
  Game* game() { return bench.host->valid_game(); }
  // Finds the glyph node among the presentation's children. The PromptIcons15 of 1-2 is found by
  // the same cast, so one helper serves both stages. The result must be fetched again after a
  // level change, because the old node goes with its presentation.
  PromptIcons13* icons() {
    ForestPresentation* p = presentation();
    if (!p) return nullptr;
    for (const auto& child : p->children()) {
      if (auto* icons = dynamic_cast<PromptIcons13*>(child.get())) return icons;
    }
    return nullptr;
  }
  // Counts the visible glyph nodes. A handle whose node is gone gives null and counts as hidden.
  // The caller must know that icons() is not null.
  int shown() {
    int n = 0;
    for (const auto& glyph : icons()->glyphs) n += glyph.get() && glyph.get()->visible;
    return n;
  }
};

TEST(PromptIcons, EachBoundForestStageGetsItsGlyphsInThePresentationsVolume) {
  Bound b("--qa-level=1");
  PromptIcons13* icons = b.icons();
  ASSERT_NE(icons, nullptr);
  // 1-1 has the plain PromptIcons13; the derived kind belongs to 1-2, as the end of this test
  // checks.
  EXPECT_EQ(dynamic_cast<PromptIcons15*>(icons), nullptr);
  for (const auto& glyph : icons->glyphs) {
    ASSERT_NE(glyph.get(), nullptr);
    EXPECT_EQ(glyph.get()->get_parent(), b.presentation()->volume);
    EXPECT_FALSE(glyph.get()->cast_shadow);
  }
  // The letters: flat, within their 7 x 7 source pixels, y up.
  const float P = PromptIcons13::P;
  EXPECT_EQ(icons->x_mesh->triangle_count(), 10u);
  EXPECT_EQ(icons->b_mesh->triangle_count(), 12u);
  const eng::Aabb x = icons->x_mesh->aabb(), bee = icons->b_mesh->aabb();
  EXPECT_NEAR(x.size.x, 6 * P, 1e-6);
  EXPECT_NEAR(x.size.z, 0, 1e-9);
  // The B runs from -3.5 P to 3.5 P, so its mesh is centred on its origin in height and can be
  // placed by the button's centre.
  EXPECT_NEAR(bee.position.y, -3.5f * P, 1e-6);
  EXPECT_NEAR(bee.size.y, 7 * P, 1e-6);
  // A copy of the handle, not of the node: it does not keep the glyph alive, so get() turns null
  // once the old presentation is destroyed.
  const auto first = icons->glyphs[0];
  b.bench.host->app->start_level(0, 1);
  b.bench.frames(3);
  EXPECT_EQ(first.get(), nullptr) << "the glyphs went with 1-1's presentation";
  ASSERT_NE(b.icons(), nullptr);
  EXPECT_NE(dynamic_cast<PromptIcons15*>(b.icons()), nullptr);
}

TEST(PromptIcons, SeventeenPromptsGiveSixteenGlyphsAndTheViewsEdgesHideThem) {
  Bound b("--qa-level=1");
  PromptIcons13& icons = *b.icons();
  // One prompt more than there are glyphs: the seventeenth must be dropped without writing past
  // the last glyph.
  icons.entries.assign(17, {{240, 135}, 'B'});
  icons.place({}, 0.0);
  EXPECT_EQ(b.shown(), 16);
  eng::MeshInstance3D& glyph = *icons.glyphs[0].get();
  EXPECT_EQ(glyph.mesh, icons.b_mesh);
  // Screen x 240 is the middle of the view and becomes 0. Screen y runs down and the volume's y
  // runs up, so 135 becomes (270 - 135) * P.
  EXPECT_EQ(glyph.transform.origin, (eng::Vec3{0, 135 * PromptIcons13::P, 0.0337f}));
  struct Case {
    Vec2 at;
    bool shown;
  };
  // Both limits are exclusive: a glyph shows for x between 16 and 464 and y between 0 and 270. The
  // sideways margin keeps it off the view's left and right edges.
  const Case cases[] = {
      {{15, 135}, false}, {{16, 135}, false}, {{17, 135}, true},  {{463, 135}, true}, {{464, 135}, false},
      {{465, 135}, false}, {{240, 0}, false}, {{240, 1}, true},   {{240, 269}, true}, {{240, 270}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    icons.entries = {{c.at, 'X'}};
    icons.place({}, 0.0);
    EXPECT_EQ(glyph.visible, c.shown);
    // The mesh is checked for hidden glyphs too. The first glyph carried a B before this loop and
    // must change its letter when its slot is used again.
    EXPECT_EQ(glyph.mesh, icons.x_mesh);
    EXPECT_EQ(b.shown(), c.shown ? 1 : 0) << "the other glyphs hide";
  }
  // Through the stage's canvas and with the bob.
  icons.entries = {{{1000, 100}, 'X'}};
  // The canvas shift takes (1000, 100) to (200, 120), which is inside the view although the world
  // x is not. The bob then lifts it by 2 * sin(0.8), about 1.43, to a screen y near 118.57.
  const double clock = 0.2;
  icons.place(eng::Transform2D::translation({-800, 20}), clock);
  const float y = 120 - static_cast<float>(2 * std::sin(4 * clock));
  EXPECT_NEAR(glyph.transform.origin.x, (200 - 240) * PromptIcons13::P, 1e-6);
  EXPECT_NEAR(glyph.transform.origin.y, (270 - y) * PromptIcons13::P, 1e-6);
}

TEST(PromptIcons, NoGlyphShowsInThePauseMenuOrWithTheHowToPlayPanelOpen) {
  Bound b("--qa-level=1");
  Game& g = *b.game();
  g.player->position = g.data.shops.front()->pos;  // at a shop: its glyph, once the camera came
  b.bench.frames(90);
  ASSERT_EQ(b.bench.host->app->screen, "game");
  // The count is kept so that resuming can be checked to bring back just as many glyphs, whatever
  // number the place gives.
  const int playing = b.shown();
  EXPECT_GE(playing, 1);
  b.bench.host->app->pause();
  b.bench.frames(2);
  EXPECT_EQ(b.shown(), 0) << "pause";
  b.bench.host->app->resume();
  b.bench.frames(2);
  EXPECT_EQ(b.shown(), playing);
  b.presentation()->show_tutorial();
  b.bench.frames(2);
  ASSERT_TRUE(b.presentation()->tutorial_open());
  EXPECT_EQ(b.shown(), 0) << "the how-to-play panel";
}

// 1-1: the circuit's hold prompt and the yellow seal are worked with B, the other prompts with X.
TEST(PromptIcons, OneOnesCircuitAndYellowSealShowBAndItsOtherPromptsX) {
  Bound b("--qa-level=1");
  Game& g = *b.game();
  // Moves the player and collects at once, with no frame between, so neither the camera nor the
  // view's edges matter. The letter is the one at exactly that centre, or '-' when no prompt
  // stands there.
  const auto letter_at = [&](Vec2 her, Vec2 centre) {
    g.player->position = her;
    b.icons()->collect(g);
    for (const auto& e : b.icons()->entries) {
      if (e.centre == centre) return e.letter;
    }
    return '-';
  };
  EXPECT_EQ(letter_at(ForestWorld::CIRCUIT_LAMP, ForestWorld::CIRCUIT_PROMPT + PromptArt13::HOLD_BUTTON), 'B');
  EXPECT_EQ(letter_at({8430, 224}, PromptIcons13::YELLOW_PROMPT), 'B');
  EXPECT_EQ(letter_at(ForestWorld::KEY_REST, ForestWorld::KEY_REST - Vec2{0, 35}), 'X') << "the root key";
  EXPECT_EQ(letter_at(ForestWorld::CIRCUIT_LAMP + Vec2{0, 120}, ForestWorld::CIRCUIT_PROMPT + PromptArt13::HOLD_BUTTON), '-')
      << "100 or more away";
}

// A shop's glyph: in 1-1 with any of its icon showing, in 1-2 from proximity 0.5 (85) on.
TEST(PromptIcons, AShopsGlyphShowsFartherOffInOneOneThanInOneTwo) {
  struct Case {
    const char* level;
    float distance;
    bool glyph;
  };
  const Case cases[] = {
      {"--qa-level=1", 110, true},
      {"--qa-level=1", 125, false},
      {"--qa-level=2", 110, false},
      {"--qa-level=2", 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.distance));
    Bound b(c.level);
    Game& g = *b.game();
    const ShopRecord& shop = *g.data.shops.front();
    // The offset is sideways only, so the case's distance is the full distance to the shop.
    g.player->position = shop.pos + Vec2{c.distance, 0};
    b.icons()->collect(g);
    const Vec2 button = CityEconomy::icon_point(shop) + PromptArt13::SHOP_BUTTON;
    int found = 0;
    // Entries are counted, not just looked for, so a shop collected twice fails as well.
    for (const auto& e : b.icons()->entries) found += e.centre == button && e.letter == 'X';
    EXPECT_EQ(found, c.glyph ? 1 : 0);
  }
}

TEST(PromptIcons, OneTwosVehicleHasTwoGlyphsAndAWeightsTurnsFromXToBOnceLetGo) {
  Bound b("--qa-level=2");
  Game& g = *b.game();
  // A cast to a reference throws if the stage is not the canopy world, so the test ends here
  // instead of going on with a null pointer.
  auto& canopy = dynamic_cast<ForestCanopyWorld&>(*g.forest);
  ASSERT_FALSE(canopy.vehicles.empty());
  const VehicleState& vehicle = canopy.vehicles.front();
  g.player->position = vehicle.pos;
  b.icons()->collect(g);
  const Vec2 prompt = ForestCanopyWorld::vehicle_prompt(vehicle);
  // Guards the two indexed reads below. They also fix the order: the vehicle's glyphs come first,
  // left before right.
  ASSERT_GE(b.icons()->entries.size(), 2u);
  EXPECT_EQ(b.icons()->entries[0].centre, prompt + Vec2(-30, -0.5f));
  EXPECT_EQ(b.icons()->entries[0].letter, 'X');
  EXPECT_EQ(b.icons()->entries[1].centre, prompt + Vec2(31, -0.5f));
  EXPECT_EQ(b.icons()->entries[1].letter, 'B');

  const ForestMechanism* weight = canopy.mechanism("weight_a");
  ASSERT_NE(weight, nullptr);
  // Where the player stands to work the weight and where its prompt is drawn come from two
  // different calls. The first puts her in reach, the second gives the centre to look for.
  g.player->position = canopy.mechanism_stand(*weight);
  const Vec2 button = canopy.mechanism_prompt(*weight) + PromptArt13::HOLD_BUTTON;
  const auto letter_at = [&]() {
    b.icons()->collect(g);
    for (const auto& e : b.icons()->entries) {
      if (e.centre == button) return e.letter;
    }
    return '-';
  };
  EXPECT_EQ(letter_at(), 'X');
  // Sets the released state directly instead of playing the press of X. The next collect must read
  // it and change the letter at the same place.
  canopy.released["weight_a"] = true;
  EXPECT_EQ(letter_at(), 'B');
}

}  // namespace
}  // namespace noralune
