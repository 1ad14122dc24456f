// The ground review steps on their minimal stage host: falls, the finish, the jump keys, the HUD
// beats, the background they drive and the plant trim of step 2c.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/label.hpp"
#include "review/review_step_bench.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/k1_ground_step2.hpp"
#include "src/review/k1_ground_step2b.hpp"
#include "src/review/k1_ground_step2c.hpp"

namespace noralune {
namespace {

using review_bench::StepBench;
using eng::Vec2;

template <class Step>
struct Ground : StepBench<Step> {
  explicit Ground(const std::string& tag, eng::SceneTree* external = nullptr) : StepBench<Step>(tag, external) {}
  Player& hero() { return *this->scene->player.get(); }
  // Her feet at the point, still, then the frames run.
  void put(Vec2 point, int frames = 1) {
    hero().position = point;
    hero().velocity = {};
    this->frames(frames);
  }
  bool settle(int limit = 240) {
    for (int i = 0; i < limit; ++i) {
      this->frames(1);
      if (hero().is_on_floor()) return true;
    }
    return false;
  }
};

template <class Step>
void falls_count_as_deaths_at_the_start(const char* tag, float gap_x) {
  Ground<Step> g(tag);
  Step& s = *g.scene;
  ASSERT_TRUE(g.settle());
  g.put({gap_x, 200});
  s.background->scroll_x = 300;
  for (int i = 0; i < 240 && s.deaths == 0; ++i) g.frames(1);
  ASSERT_EQ(s.deaths, 1);
  // The same frame: back at the start, the view at 0, not smoothed.
  EXPECT_EQ(g.hero().position, K1GroundHost::START);
  EXPECT_EQ(g.hero().velocity, Vec2());
  EXPECT_EQ(s.background->scroll_x, 0.0f);
  EXPECT_EQ(s.background->camera->get_screen_center_position().x, 240.0f);
  EXPECT_FALSE(s.ended);
}

TEST(K1GroundStep2, AFallIsADeathAtTheStartWithTheViewAtZeroAtOnce) {
  falls_count_as_deaths_at_the_start<K1GroundStep2>("ground2-fall", 464);
}

TEST(K1GroundStep2B, AFallIsADeathAtTheStartWithTheViewAtZeroAtOnce) {
  falls_count_as_deaths_at_the_start<K1GroundStep2B>("ground2b-fall", 1870);
}

TEST(K1GroundStep2C, TheFinishNeedsTheHeroineOnTheFloorPastX2315) {
  Ground<K1GroundStep2C> g("ground2c-finish");
  K1GroundStep2C& s = *g.scene;
  g.put({2310, 224}, 3);
  EXPECT_FALSE(s.finished);
  // In the air past the line: nothing until she lands.
  g.put({2330, 150});
  EXPECT_FALSE(s.finished);
  ASSERT_TRUE(g.settle());
  g.frames(1);
  EXPECT_TRUE(s.finished);
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(s.hud_text(), "K1 TAMAMLANDI · Zemin denemesi burada biter. R: başa dön");
  // Frozen: running does nothing.
  const Vec2 at = g.hero().position;
  g.key(eng::Key::A, true);
  g.frames(30);
  g.key(eng::Key::A, false);
  EXPECT_EQ(g.hero().position, at);
  // R: back to the start, playing again, the death count kept.
  g.tap(eng::Key::R);
  EXPECT_FALSE(s.finished);
  EXPECT_FALSE(s.ended);
  EXPECT_EQ(s.deaths, 0);
  EXPECT_LT(g.hero().position.x, 200);
}

TEST(K1GroundStep2, AJumpPressCountsOnceAndTheFirstJumpIsSavedAsLearned) {
  Ground<K1GroundStep2> g("ground2-jump");
  K1GroundStep2& s = *g.scene;
  const auto profile = g.dir / "user" / "noralune.cfg";
  ASSERT_TRUE(g.settle());
  EXPECT_FALSE(std::filesystem::exists(profile));
  g.key(eng::Key::SPACE, true);
  int takeoffs = 0;
  bool grounded = true;
  for (int i = 0; i < 180; ++i) {
    g.frames(1);
    // The held key keeps repeating; repeats are no presses.
    g.key(eng::Key::SPACE, true, true);
    const bool now = g.hero().is_on_floor();
    if (grounded && !now && g.hero().velocity.y < 0) ++takeoffs;
    grounded = now;
    EXPECT_FALSE(s.review_controls->edge);
  }
  EXPECT_EQ(takeoffs, 1);
  EXPECT_TRUE(s.review_controls->held);
  ASSERT_TRUE(std::filesystem::exists(profile));
  std::ifstream in(profile);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("jump"), std::string::npos);
  // R while Space is held lets go of it until the key's next event.
  g.key(eng::Key::R, true);
  g.frames(1);
  EXPECT_FALSE(s.review_controls->held);
  g.key(eng::Key::SPACE, true, true);
  g.frames(1);
  EXPECT_TRUE(s.review_controls->held);
}

TEST(K1GroundSteps, TheHudNamesTheBeatOfEachScreen) {
  constexpr const char* HELP = " | A/D: koş  Space: zıpla  R: başa dön";
  const char* step2[] = {"E1 · ÖĞRET", "E2 · ÇEŞİTLENDİR", "E3 · ÜST CEP", "E4 · BİRLEŞİK TEST", "E5 · BİTİŞ"};
  const char* step2b[] = {"E1 · ÖĞRET", "E2 · ÇEŞİTLENDİR", "E3 · RİTİM", "E4 · BİRLEŞİK TEST", "E5 · BİTİŞ"};
  Ground<K1GroundStep2> a("hud-2");
  Ground<K1GroundStep2B> b("hud-2b");
  Ground<K1GroundStep2C> c("hud-2c");
  const float xs[] = {20, 500, 1000, 1500, 2300};
  for (int screen = 0; screen < 5; ++screen) {
    SCOPED_TRACE(screen);
    a.hero().position.x = xs[screen];
    a.scene->update_view(0);
    EXPECT_EQ(a.scene->hud_text(), std::string("ADIM 2 | ") + step2[screen] + HELP);
    b.hero().position.x = xs[screen];
    b.scene->update_view(0);
    EXPECT_EQ(b.scene->hud_text(), std::string("ADIM 2b | ") + step2b[screen] + HELP);
    c.hero().position.x = xs[screen];
    c.scene->update_view(0);
    EXPECT_EQ(c.scene->hud_text(), std::string("ADIM 2c | ") + step2b[screen] + HELP);
  }
  // Past the world's ends the first and last beats hold.
  a.hero().position.x = -50;
  a.scene->update_view(0);
  EXPECT_NE(a.scene->hud_text().find(step2[0]), std::string::npos);
  EXPECT_EQ(a.scene->hud->text(), a.scene->hud_text());
}

TEST(K1GroundSteps, TheHostDrivesTheBackgroundAndFollowsTheHeroine) {
  Ground<K1GroundStep2B> g("ground-view");
  K1GroundStep2B& s = *g.scene;
  K1BgStep1C& bg = *s.background;
  EXPECT_FALSE(bg.is_processing());
  EXPECT_FALSE(bg.keys_enabled);
  EXPECT_FALSE(bg.auto_scroll);
  EXPECT_FALSE(bg.platform_ui->visible);
  EXPECT_FALSE(bg.instruction->visible);
  EXPECT_EQ(s.chapter, 4);
  EXPECT_EQ(s.data.width, 2400.0f);
  EXPECT_EQ(s.world_layer->layer, 3);
  EXPECT_TRUE(s.world_layer->follow_viewport);
  EXPECT_EQ(s.world->name(), "TerrainAndPlayer");
  ASSERT_NE(s.gate, nullptr);
  EXPECT_EQ(s.gate->position, Vec2(2340, 224));
  EXPECT_EQ(g.hero().name(), "Noralune");
  // The view closes 1 - e^(-9 dt) of its distance each frame and stops at 1920.
  g.hero().position.x = 1240;
  s.update_view(0.1);
  EXPECT_NEAR(bg.scroll_x, 1000 * (1 - std::exp(-0.9)), 0.01);
  g.hero().position.x = 2390;
  s.update_view(0);
  EXPECT_EQ(bg.scroll_x, 1920.0f);
  EXPECT_EQ(bg.camera->position.x, 2160.0f);
  EXPECT_TRUE(s.missing_pictures().empty());
}

TEST(K1GroundStep2, FlowerPicturesFollowTheirSequenceForEveryIndex) {
  const std::map<int64_t, std::string> cases{{0, "flowers_a"}, {1, "flowers_c"}, {3, "flowers_d"}, {7, "flowers_b"},
                                             {8, "flowers_a"}, {-1, "flowers_b"}, {-8, "flowers_a"}, {-3, "flowers_a"}};
  for (const auto& [k, name] : cases) EXPECT_EQ(K1GroundStep2::flower_name(k), name) << k;
}

TEST(K1GroundStep2C, TrimPlantsStayInsideTheirIslandsNeighboursDifferAndTheSeedRepeats) {
  Ground<K1GroundStep2C> g("ground2c-trim");
  K1GroundStep2C& s = *g.scene;
  const std::vector<eng::Rect2>& islands = s.grounds();
  auto width = [&](const std::string& name) { return s.tex(name)->size().x * 0.25f; };
  ASSERT_FALSE(s.trim.empty());
  std::vector<int> per_island(islands.size(), 0);
  for (size_t i = 0; i < s.trim.size(); ++i) {
    const TrimRow& row = s.trim[i];
    SCOPED_TRACE(i);
    const eng::Rect2& island = islands[static_cast<size_t>(row.island)];
    EXPECT_GE(row.x, island.position.x + 1);
    EXPECT_LE(row.x + width(row.name), island.end().x - 1);
    EXPECT_GE(row.offset, -1.0f);
    EXPECT_LE(row.offset, 3.0f);
    if (i > 0) {
      EXPECT_GE(row.island, s.trim[i - 1].island);
      if (s.trim[i - 1].island == row.island) {
        EXPECT_NE(s.trim[i - 1].name, row.name);
      }
    }
    ++per_island[static_cast<size_t>(row.island)];
  }
  for (int n : per_island) EXPECT_GT(n, 3);
  // Plants overlap: each starts before the one before it ends.
  for (size_t i = 1; i < s.trim.size(); ++i) {
    if (s.trim[i].island == s.trim[i - 1].island) {
      EXPECT_LT(s.trim[i].x, s.trim[i - 1].x + width(s.trim[i - 1].name));
    }
  }
  auto drawn = [&](int v) { return width(K1GroundStep2C::variant_name(v)); };
  const std::vector<TrimRow> again = K1GroundStep2C::make_trim(islands, drawn);
  ASSERT_EQ(again.size(), s.trim.size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, s.trim[i].name);
    EXPECT_EQ(again[i].x, s.trim[i].x);
    EXPECT_EQ(again[i].offset, s.trim[i].offset);
  }
  const std::vector<TrimRow> other = K1GroundStep2C::make_trim(islands, drawn, 7);
  bool differs = other.size() != again.size();
  for (size_t i = 0; !differs && i < other.size(); ++i) differs = other[i].x != again[i].x;
  EXPECT_TRUE(differs);
}

// A plant wider than what is left of its island is pushed back inside, and the island ends there
// without another draw.
TEST(K1GroundStep2C, ThePlantAtAnIslandsEndIsPushedInsideAndEndsIt) {
  const std::vector<eng::Rect2> islands{{0, 224, 40, 176}, {100, 224, 40, 176}};
  const std::vector<TrimRow> rows = K1GroundStep2C::make_trim(islands, [](int) { return 30.0f; });
  ASSERT_FALSE(rows.empty());
  for (const TrimRow& row : rows) {
    const eng::Rect2& island = islands[static_cast<size_t>(row.island)];
    EXPECT_GE(row.x, island.position.x + 1);
    EXPECT_LE(row.x + 30, island.end().x - 1);
  }
  EXPECT_EQ(rows.back().island, 1);
  // Pictures of no width (a broken file's stand-in) still end every island.
  const std::vector<TrimRow> thin = K1GroundStep2C::make_trim(islands, [](int) { return 0.0f; });
  EXPECT_FALSE(thin.empty());
  EXPECT_LT(thin.size(), 200u);
}

}  // namespace
}  // namespace noralune

namespace noralune {
namespace {

// A ground narrower than a flower picture (the 80-px one at x 960) shows one picture per row,
// centred on it and overhanging both ends.
TEST(K1GroundStep2, ANarrowGroundShowsOneCentredFlowerPerRow) {
  Ground<K1GroundStep2> g("ground2-narrow");
  g.hero().position = {1000, 224};
  g.scene->update_view(0);
  eng::CommandList list;
  eng::Canvas canvas(list);
  g.scene->draw_terrain(canvas);
  std::vector<float> rows;
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind != eng::DrawKind::TextureRect || c.rect.size != Vec2(160, 40)) continue;
    if (c.rect.position.x == 960 + (80 - 160) / 2) rows.push_back(c.rect.position.y);
  }
  EXPECT_EQ(rows, (std::vector<float>{246, 280, 314}));
}

}  // namespace
}  // namespace noralune
