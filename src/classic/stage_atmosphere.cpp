/*
 * Paints hanging drops or clouds above each decor item, the chapter deciding which. The host must
 * set `game` first, since draw() takes the chapter, stage, decor list and accent colour from it.
 * Without a game, or in another world, nothing is drawn.
 */
#include "src/classic/stage_atmosphere.hpp"

#include "engine/canvas/canvas.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"

namespace noralune {

namespace {

// World 2: honey drops hanging on threads.
constexpr float DROP_SPACING = 16.0f;
constexpr Vec2 DROP_ABOVE{0, -60};
constexpr float DROP_STAGGER = 18.0f;
constexpr float THREAD_LENGTH = 70.0f;
constexpr float DROP_RADIUS = 7.0f;  // plus the stage index
constexpr float DROP_SPREAD = 5.0f;
constexpr const char* THREAD = "75516b";
constexpr const char* DROP_EDGE = "c88b64";

// World 3: little clouds, and in stage 3-3 wind streaks.
constexpr float CLOUD_SPACING = 25.0f;
constexpr Vec2 CLOUD_ABOVE{0, -145};
constexpr float CLOUD_STAGGER = 16.0f;
constexpr float CLOUD_RADIUS = 14.0f;
constexpr float PUFF_RADIUS = 12.0f;
constexpr Vec2 PUFF_AT{12, -7};
constexpr const char* PUFF = "f2e8ff";
constexpr int STREAKS = 4;
constexpr Vec2 STREAK_FROM{-20, -185};
constexpr Vec2 STREAK_TO{40, -115};
constexpr float STREAK_SPACING = 14.0f;

}  // namespace

// Only the drawing order is fixed here; `game` is still null at this point.
StageAtmosphere::StageAtmosphere() : eng::Node2D("Atmosphere") { z_index = Game::ATMOSPHERE_LAYER; }

void StageAtmosphere::draw(eng::Canvas& canvas) {
  if (!game || !(Levels::oven_world(game->chapter) || Levels::wind_world(game->chapter))) return;
  const LevelData& data = game->data;
  const int stage = game->stage;
  const auto width = 2.0f;
  for (const DecorItem& item : data.decor) {
    const Vec2 p = item.pos;
    // The stage counts from 0, so the first stage gets two figures per item and the third gets
    // four.
    for (int n = 0; n <= stage + 1; ++n) {
      const auto step = static_cast<float>(n);
      const auto stagger = static_cast<float>(n % 2);
      if (Levels::oven_world(game->chapter)) {
        // Odd figures hang higher: the first drop is at (0, -60) from the item, the second at (16,
        // -78).
        const Vec2 drop = p + Vec2{DROP_SPACING * step, DROP_ABOVE.y - DROP_STAGGER * stagger};
        // The thread goes first so that the drop covers its lower end.
        canvas.draw_line(drop - Vec2{0, THREAD_LENGTH}, drop, Color::hex(THREAD), width);
        canvas.draw_circle(drop, DROP_RADIUS + static_cast<float>(stage), data.accent);
        canvas.draw_line(drop - Vec2{DROP_SPREAD, 0}, drop + Vec2{DROP_SPREAD, 0}, Color::hex(DROP_EDGE), width);
      } else {
        const Vec2 cloud = p + Vec2{CLOUD_SPACING * step, CLOUD_ABOVE.y - CLOUD_STAGGER * stagger};
        canvas.draw_circle(cloud, CLOUD_RADIUS, data.accent);
        canvas.draw_circle(cloud + PUFF_AT, PUFF_RADIUS, Color::hex(PUFF));
      }
    }
    // Streaks belong to the item, not to each cloud, so this stays outside the inner loop;
    // otherwise the translucent lines would pile up.
    if (Levels::spiral_stage(game->chapter, stage)) {
      for (int k = 0; k < STREAKS; ++k) {
        const Vec2 along{STREAK_SPACING * static_cast<float>(k), 0};
        canvas.draw_line(p + along + STREAK_FROM, p + along + STREAK_TO, Color(0.7f, 1.0f, 0.95f, 0.25f), 5.0f);
      }
    }
  }
}

}  // namespace noralune
