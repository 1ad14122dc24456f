/*
 * Repaints scenery of the code-built stages at whatever place, size and mirroring a layout record
 * asks for. Painters work in the coordinates of the original stage, and `enter_tree` sets the
 * node's transform so that the record's anchor lands on its point. Each frame `draw` looks the
 * renderer's name up in PAINTERS and hands the painter a `Painting` with the canvas, the art, the
 * anchor's x and the host's clock. Motion is computed from that clock, and the one thing kept
 * between frames is the cache of ground placements. Pieces marked `inline_world` skip this path
 * and are painted by `draw_inline` on the host's canvas.
 */
#include "src/forest/classic_visual_assembly.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_tank.hpp"
#include "src/forest/canopy_lantern.hpp"
#include "src/forest/canopy_track_art.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/forest/forest_level.hpp"
#include "src/forest/forest_world.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float REFERENCE = LayoutVisualRecord::REFERENCE_SCALE;
constexpr float GROUND_SOLID = 60.0f;  // grounded pieces stand only on solids this tall or taller

// std::fmod keeps the sign of its first argument, so a negative remainder is moved up by one
// period: wrap(-10, 260) is 250.
float wrap(float v, float m) {
  const float r = std::fmod(v, m);
  return r < 0 ? r + m : r;
}

// --- Fixed pieces of the code-built stages ----------------------------------------------------
constexpr Rect2 WHALE{0, 107, 480, 145};  // x is the anchor's
// From here to the pendulum the positions are absolute stage coordinates, not offsets from the
// anchor. The distance between such a piece and the record's point therefore depends on the
// anchor: with an anchor x of 2500 and a ratio of 1 the cistern stands 90 right of the point.
constexpr Vec2 CISTERN{2590, 224};
constexpr Vec2 CISTERN_INLET{2590, 215};
constexpr Vec2 LID_STANDING{2630, 218};
constexpr float LID_HEIGHT = 26.0f;
constexpr Rect2 LID_LEFT{36, 4, 52, 88};
constexpr float LID_LEFT_W = 16.0f;
constexpr float LID_MIDDLE_X = 88.0f;
// The middle starts at source x 88, so a full 30-unit piece ends at 88 + 196 = 284, exactly where
// the right cap begins. Changing one of these numbers alone opens a seam in the lid.
constexpr float LID_MIDDLE_SOURCE = 196.0f;  // source pixels per 30 units of middle
constexpr float LID_MIDDLE_W = 30.0f;
constexpr Rect2 LID_RIGHT{284, 4, 60, 88};
constexpr float LID_RIGHT_W = 18.0f;
constexpr float BOTTLE_SKIP_FROM = 6600.0f, BOTTLE_SKIP_TO = 6990.0f;  // the bottle's own nodes
constexpr Vec2 VALVE{6920, 224};
constexpr Vec2 VALVE_WHEEL{6920, 182};
constexpr Vec2 MILL{16150, 270};
constexpr Vec2 MILL_CLOCK{16235, 242};
constexpr Vec2 MILL_GEAR{16150, 70};
constexpr Vec2 MILL_PENDULUM{16150, 84};

// --- Colours ----------------------------------------------------------------------------------
const Color STREAK{1, 0.93f, 0.97f, 0.75f};
const Color RING{1, 0.85f, 0.93f};
const Color RAIN = Color::hex("ffe5b49a");
const Color STEM = Color::hex("715063");
const Color PIPE = Color::hex("bd8c92");
const Color FILL = Color::hex("9df8d3");
const Color VENT = Color::hex("41667d");
const Color VENT_RIM = Color::hex("d2f8ee");
const Color VENT_SLIT = Color::hex("8adbdc");
const Color REED_CORD = Color::hex("614367");
const Color LOW_UMBRELLA = Color::hex("bb87ac");

}  // namespace

// What one painter call needs, built on the stack for that call. It holds references, so a painter
// must not keep it.
struct ClassicVisualAssembly::Painting {
  eng::Canvas& canvas;
  ForestArt& art;
  float x;      // the anchor's x in the code-built stage
  float clock;  // the host's world clock, seconds
};

// The one list of renderer names: `known` and `draw` both search it, so a name that is accepted
// also has a painter. Two names may share a painter, as "cotton_tree" and "cherry" do.
const ClassicVisualAssembly::PainterEntry ClassicVisualAssembly::PAINTERS[] = {
    {"hollow_wafer", &ClassicVisualAssembly::paint_hollow_wafer},
    {"cam", &ClassicVisualAssembly::paint_cam},
    {"curtain", &ClassicVisualAssembly::paint_curtain},
    {"lantern", &ClassicVisualAssembly::paint_lantern},
    {"whale", &ClassicVisualAssembly::paint_whale},
    {"spool", &ClassicVisualAssembly::paint_spool},
    {"umbrella", &ClassicVisualAssembly::paint_umbrella},
    {"rain_cistern", &ClassicVisualAssembly::paint_rain_cistern},
    {"rain", &ClassicVisualAssembly::paint_rain},
    {"orchard", &ClassicVisualAssembly::paint_orchard},
    {"bottle", &ClassicVisualAssembly::paint_bottle},
    {"treehouse", &ClassicVisualAssembly::paint_treehouse},
    {"mill", &ClassicVisualAssembly::paint_mill},
    {"warm_light", &ClassicVisualAssembly::paint_warm_light},
    {"cotton_tree", &ClassicVisualAssembly::paint_cotton_tree},
    {"cherry", &ClassicVisualAssembly::paint_cotton_tree},
    {"reed", &ClassicVisualAssembly::paint_reed},
    {"fold_clock", &ClassicVisualAssembly::paint_fold_clock},
    {"escape_arch", &ClassicVisualAssembly::paint_escape_arch},
    {"ribbon_spool", &ClassicVisualAssembly::paint_ribbon_spool},
    {"low_umbrella", &ClassicVisualAssembly::paint_low_umbrella},
    {"snap", &ClassicVisualAssembly::paint_snap},
    {"crown", &ClassicVisualAssembly::paint_crown},
    {"boss", &ClassicVisualAssembly::paint_boss},
};

ClassicVisualAssembly::ClassicVisualAssembly() : eng::Node2D("ClassicVisualAssembly") {}

ClassicVisualAssembly::~ClassicVisualAssembly() = default;

bool ClassicVisualAssembly::known(std::string_view renderer) {
  return std::any_of(std::begin(PAINTERS), std::end(PAINTERS), [&](const PainterEntry& e) { return e.name == renderer; });
}

void ClassicVisualAssembly::enter_tree() {
  // Without this check, leaving and re-entering the tree would add a second tank to a bottle.
  if (has_meta("layout_id")) return;  // built once
  fields = LayoutVisualRecord::read(record);
  set_meta("layout_id", fields.id);
  scale = fields.ratio();
  if (fields.flip) scale.x = -scale.x;
  // Solves position + anchor * scale = point. With anchor x 1000, ratio 1.5 and point x 400 the
  // position is -1100. Flipped, the scale is -1.5 and the position 1900, and 1900 - 1500 is 400
  // again, so the piece mirrors about its anchor. The sign must be applied to `scale` before this
  // line.
  position = fields.point - fields.anchor() * scale;
  z_index = fields.z;
  if (fields.visual_renderer == "bottle") {
    auto tank = std::make_unique<BottleTank>();
    // The pointer is copied here, so this node's `game` has to be set before it enters the tree.
    tank->game = game;
    add_child(std::move(tank));
  }
}

void ClassicVisualAssembly::process(double /*dt*/) { queue_redraw(); }

void ClassicVisualAssembly::draw(eng::Canvas& canvas) {
  // Inline pieces leave here; drawing them as nodes as well would show them twice.
  if (inline_world || !game || !game->player.get() || !get_tree() || !fields.visual_renderer) return;
  for (const PainterEntry& e : PAINTERS) {
    if (e.name != *fields.visual_renderer) continue;
    Painting p{canvas, get_tree()->service<ForestArt>(), fields.anchor().x, static_cast<float>(game->world_clock)};
    (this->*e.paint)(p);
    return;
  }
}

// Looks through the host's direct children, so an inline piece nested deeper is not found. It
// draws the whale for each marked child without checking the renderer's name.
void ClassicVisualAssembly::draw_inline(const Game& host, eng::Canvas& canvas) {
  if (!host.get_tree()) return;
  for (const std::unique_ptr<eng::Node>& child : host.children()) {
    const auto* piece = dynamic_cast<const ClassicVisualAssembly*>(child.get());
    if (!piece || !piece->inline_world) continue;
    const std::shared_ptr<eng::Texture> t = host.get_tree()->service<ForestArt>().tex("whale_bridge_r1");
    // The picture is the same for every piece, so when it is missing there is nothing to draw for
    // the rest either.
    if (!t) return;
    // Inline drawing bypasses the node's own canvas, so its position and scale are applied by
    // hand. The pop below must match this push, or the host's later drawing would be shifted and
    // scaled too.
    canvas.push_transform(eng::Transform2D::from_parts(piece->position, 0.0f, piece->scale));
    canvas.draw_texture_rect(t, {{piece->fields.anchor().x + WHALE.position.x, WHALE.position.y}, WHALE.size});
    canvas.pop_transform();
  }
}

float ClassicVisualAssembly::surface(float x) const { return game ? ForestLevel::surface(game->data, x) : ForestLevel::GROUND; }

// Finds where a piece can stand once for each combination of kind, point and size, then draws from
// the cache. The solids and decor are read on that first draw, so later changes to them do not
// move a cached piece. Callers should pass a steady point: an animated one would add an entry for
// each new value.
void ClassicVisualAssembly::grounded(Painting& p, std::string_view kind, Vec2 point, float size) {
  const PlacementKey key{std::string(kind), point.x, point.y, size};
  auto it = grounded_placements.find(key);
  if (it == grounded_placements.end()) {
    // Stays empty when the picture is missing or no place is found. That result is cached too, so
    // the search is not repeated every frame.
    std::optional<DecorPlacement::Placement> placed;
    std::unique_ptr<eng::Sprite2D> prop = p.art.prop(kind);
    if (prop->texture()) {
      prop->scale = {REFERENCE * size, REFERENCE * size};
      std::vector<Rect2> floors;
      for (const Rect2& s : game->data.solids) {
        // Thin platforms are left out: a solid 40 tall cannot carry a grounded piece, one of 60
        // can.
        if (s.size.y >= GROUND_SOLID) floors.push_back(s);
      }
      std::vector<Rect2> shops;
      for (const DecorItem& item : game->data.decor) {
        if (item.shop && item.visible) shops.push_back(*item.visible);
      }
      placed = get_tree()->service<DecorPlacement>().ground(*prop, point, floors, shops);
    }
    it = grounded_placements.emplace(key, placed).first;
  }
  // The sprite was given REFERENCE * size, while `piece` takes the size without that factor, so it
  // is divided out again here.
  if (it->second) p.art.piece(p.canvas, kind, it->second->position, it->second->scale.x / REFERENCE);
}

// --- Painters ------------------------------------------------------------------------------------

void ClassicVisualAssembly::paint_hollow_wafer(Painting& p) { p.art.piece(p.canvas, "hollow_wafer_r1", {p.x + 240, 238}); }

void ClassicVisualAssembly::paint_cam(Painting& p) {
  p.art.piece(p.canvas, "cam_axle", {p.x, 280}, 1.3f);
  // One full turn takes 10 seconds. The hub follows so that it covers the middle of the disk.
  p.art.piece_turned(p.canvas, "cam_disk", {p.x, 168}, 1.65f, -p.clock * PI / 5);
  p.art.piece(p.canvas, "cam_hub", {p.x, 168}, 1.4f);
}

void ClassicVisualAssembly::paint_curtain(Painting& p) {
  constexpr float TOP = -20.0f, SPAN = 260.0f, WIDTH = 112.0f;
  p.art.water(p.canvas, {{p.x - 120, 228}, {240, 112}}, p.clock);
  if (const std::shared_ptr<eng::Texture> t = p.art.tex("syrup_curtain_r1")) {
    // The picture fills the span once and scrolls down through it, wrapping.
    const Vec2 size = t->size();
    // `s` is how far the picture has scrolled, and the seam lies at TOP + s. At clock 1 it is 90:
    // the picture's upper 170 units are drawn from 70 down to 240, and its lower 90 units fill the
    // gap from -20 to 70.
    const float s = wrap(90 * p.clock, SPAN);
    const float left = p.x - WIDTH / 2;
    const float lower = SPAN - s;  // units of the picture's top part, shown below the seam
    if (lower > 0) p.canvas.draw_texture_region(t, {{left, TOP + s}, {WIDTH, lower}}, {{0, 0}, {size.x, size.y * lower / SPAN}});
    if (s > 0) {
      p.canvas.draw_texture_region(t, {{left, TOP}, {WIDTH, s}}, {{0, size.y * lower / SPAN}, {size.x, size.y * s / SPAN}});
    }
  }
  constexpr float SPEEDS[] = {150, 190, 230};
  for (int i = 0; i < 9; ++i) {
    const auto fi = static_cast<float>(i);
    // Multiples of 37 wrapped at 92 scatter the nine streaks over the 92 units around the anchor
    // without random numbers, so they keep their columns from frame to frame: streak 3 gives 111,
    // wrapped to 19, and stands 27 left of the anchor.
    const float sx = p.x - 46 + std::fmod(37 * fi, 92.0f);
    const float y = TOP + wrap(SPEEDS[i % 3] * p.clock + 53 * fi, SPAN);
    p.canvas.draw_line({sx, y}, {sx, y + (i % 2 == 0 ? 14.0f : 22.0f)}, STREAK, 2);
  }
  for (int i = 0; i < 5; ++i) {
    // A ripple's cycle of 2 lasts 1.25 s. Five ripples 0.4 apart spread evenly over it, and each
    // grows from radius 4 to 16 while it fades to nothing, so its restart does not show.
    const float r = wrap(1.6f * p.clock + 0.4f * static_cast<float>(i), 2);
    p.canvas.draw_arc({p.x - 30 + 15 * static_cast<float>(i), 232}, 4 + 6 * r, PI, 2 * PI, 12,
                      RING.with_alpha(0.8f * (1 - r / 2)), 2);
  }
  p.art.piece(p.canvas, "syrup_splash", {p.x, 245}, 1.8f);
}

void ClassicVisualAssembly::paint_lantern(Painting& p) { p.art.hanging_lantern(p.canvas, p.x, 108, 1.3f, p.clock); }

// The empty painter keeps the name in PAINTERS, so `known` accepts it.
void ClassicVisualAssembly::paint_whale(Painting& /*p*/) {}  // drawn with the terrain (draw_inline)

void ClassicVisualAssembly::paint_spool(Painting& p) {
  p.art.piece(p.canvas, "spool_frame", {p.x - 55, 224}, 1.55f);
  p.art.piece_turned(p.canvas, "spool_reel", {p.x - 55, 142}, 1.55f, 0.25f * p.clock);
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(game->forest);
  if (!canopy) return;
  for (const VehicleState& v : canopy->vehicles) {
    // The track is matched to its spool by exact equality of the x values: a record whose anchor
    // is even slightly off the rail's start draws the spool without a track.
    if (v.spec.kind == "rail" && v.spec.from.x == p.x) CanopyTrackArt::track(p.canvas, v.spec.from, v.spec.to);
  }
}

void ClassicVisualAssembly::paint_umbrella(Painting& p) {
  // The size comes from the x rounded towards zero, so it stays the same in every frame: 300 is
  // divisible by 3 and gives the big plant, 301 the small one.
  const bool big = static_cast<long long>(p.x) % 3 == 0;
  grounded(p, "umbrella_plant", {p.x, surface(p.x)}, big ? 1.15f : 0.8f);
}

void ClassicVisualAssembly::paint_rain_cistern(Painting& p) {
  p.art.piece(p.canvas, "rain_cistern", CISTERN, 1.5f);
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(game->forest);
  // Reads a charge as 0 to 2, with 0 for a missing key or another kind of controller, so the fill
  // bars stay within their 30 units; a charge of 1 fills 15.
  const auto charge = [&](const char* key) {
    if (!canopy) return 0.0f;
    auto it = canopy->charge.find(key);
    return it == canopy->charge.end() ? 0.0f : std::clamp(static_cast<float>(it->second), 0.0f, 2.0f);
  };
  if (!game->data.mechanisms.empty()) {
    // Takes the leaves of the stage's first mechanism, and at most two of them. Their order
    // matters: the first shows the "rain_left" charge and the second "rain_right".
    const std::vector<Vec2>& leaves = game->data.mechanisms.front().leaves;
    for (size_t i = 0; i < leaves.size() && i < 2; ++i) {
      const Vec2 leaf = leaves[i];
      p.art.piece(p.canvas, "rain_catch_leaf", leaf, 0.8f);
      p.canvas.draw_line({leaf.x, 224}, leaf - Vec2{0, 3}, STEM, 5);
      p.canvas.draw_line(leaf + Vec2{0, 5}, CISTERN_INLET, PIPE, 3);
      const float c = charge(i == 0 ? "rain_left" : "rain_right");
      if (c > 0) p.canvas.draw_rect({leaf - Vec2{15, 8}, {30 * c / 2, 4}}, FILL);
    }
  }
  // Until the rain is solved the lid stands upright beside the cistern. Past this block `canopy`
  // is known not to be null, which the bridge code below relies on.
  if (!(canopy && canopy->is_solved("rain"))) {
    p.art.piece_turned(p.canvas, "rain_bridge_lid", LID_STANDING, 1.2f, -PI / 2);
    return;
  }
  const std::shared_ptr<eng::Texture> t = p.art.tex("rain_bridge_lid");
  if (!t) return;
  const Rect2 r = canopy->rain_bridge_rect();
  const float top = r.position.y;
  const float last = r.end().x - LID_RIGHT_W;
  p.canvas.draw_texture_region(t, {{r.position.x, top}, {LID_LEFT_W, LID_HEIGHT}}, LID_LEFT);
  // Lays the middle in pieces of 30 between the two caps and crops the last one, so the picture is
  // not squeezed. A bridge 100 wide leaves 66 for the middle: pieces of 30, 30 and 6, the last
  // taking 39.2 source pixels.
  for (float x = r.position.x + LID_LEFT_W; x < last;) {
    const float w = std::min(LID_MIDDLE_W, last - x);
    p.canvas.draw_texture_region(t, {{x, top}, {w, LID_HEIGHT}},
                                 {{LID_MIDDLE_X, LID_LEFT.position.y}, {LID_MIDDLE_SOURCE * w / LID_MIDDLE_W, LID_LEFT.size.y}});
    x += w;
  }
  p.canvas.draw_texture_region(t, {{last, top}, {LID_RIGHT_W, LID_HEIGHT}}, LID_RIGHT);
}

void ClassicVisualAssembly::paint_rain(Painting& p) {
  // The anchor's x doubles as the drop's phase, so drops from different records fall out of step:
  // at clock 0 an anchor of 100 puts the drop at 35 + 100 = 135.
  const float y = 35 + wrap(90 * p.clock + p.x, 190);
  p.canvas.draw_line({p.x, y}, {p.x - 5, y + 12}, RAIN, 1);
}

void ClassicVisualAssembly::paint_orchard(Painting& p) { p.art.piece(p.canvas, "orchard_canopy_b21", {p.x, 153}); }

void ClassicVisualAssembly::paint_bottle(Painting& p) {
  // One bottle record paints the vents of all the stage's air nodes, apart from those strictly
  // between the two skip limits.
  for (const Vec2& node : game->data.air_nodes) {
    if (node.x > BOTTLE_SKIP_FROM && node.x < BOTTLE_SKIP_TO) continue;
    p.art.piece(p.canvas, "air_node_base", node, 1.1f);
    p.canvas.draw_rect({node + Vec2{-10, -42}, {20, 8}}, VENT);
    p.canvas.draw_rect({node + Vec2{-9, -43}, {18, 3}}, VENT_RIM);
    for (float dx : {-5.0f, 0.0f, 5.0f}) p.canvas.draw_rect({node + Vec2{dx - 1, -40}, {2, 5}}, VENT_SLIT);
    for (int i = 0; i < 3; ++i) {
      const auto fi = static_cast<float>(i);
      // A bubble climbs 22 units and starts over. The fade divides by 26, so it still has about
      // 15% of its opacity when it jumps back.
      const float rise = wrap(9 * p.clock + 7 * fi, 22);
      p.canvas.draw_rect({node + Vec2{-5 + 5 * fi, -46 - rise}, {2, 2}}, Color(0.8f, 1, 1, 1 - rise / 26));
    }
  }
  p.art.piece(p.canvas, "valve_stand", VALVE, 1.4f);
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(game->forest);
  float turn = 0;
  if (canopy && canopy->valve_open) {
    turn = PI / 2;
  } else if (canopy) {
    auto it = canopy->charge.find("valve");
    // The wheel follows the charge while the valve is being opened. A charge of 0.6 is an eighth
    // of a turn and 1.2 a quarter, the same angle as the open valve.
    if (it != canopy->charge.end()) turn = static_cast<float>(it->second) * PI / 2.4f;
  }
  p.art.piece_turned(p.canvas, "valve_wheel", VALVE_WHEEL, 1.2f, turn);
  // The bottle itself is the tank child.
}

void ClassicVisualAssembly::paint_treehouse(Painting& p) {
  p.art.piece(p.canvas, "treehouse_round", {p.x, 224}, 1.6f);
  for (float dx : {-100.0f, 0.0f, 100.0f}) p.art.piece(p.canvas, "canopy_leaf_sweet", {p.x + dx, 258}, 1.5f);
}

void ClassicVisualAssembly::paint_mill(Painting& p) {
  p.art.piece(p.canvas, "mill_frame", MILL, 1.5f);
  p.art.piece(p.canvas, "clock_tree_r1", MILL_CLOCK, 1.05f);
  p.art.piece_turned(p.canvas, "mill_gear", MILL_GEAR, 1.6f, 0.4f * p.clock);
  // Swings 0.5 radians to each side with a period of 4 seconds.
  p.art.piece_turned(p.canvas, "mill_pendulum", MILL_PENDULUM, 1.5f, 0.5f * std::sin(PI * p.clock / 2));
}

void ClassicVisualAssembly::paint_warm_light(Painting& p) {
  // The remainder of x varies the height between lanterns but holds it still over time: an x of
  // 1000 leaves 1 and hangs the lantern at 79, and for positive x the range is 78 to 114.
  const float y = 78 + static_cast<float>(static_cast<long long>(p.x) % 37);
  CanopyLantern::draw(p.canvas, p.art, p.x, y, 1.2f, p.clock, game->data.top.value_or(0.0f) - 96);
}

void ClassicVisualAssembly::paint_cotton_tree(Painting& p) { grounded(p, "tree_cotton", {p.x + 25, surface(p.x)}, 1.35f); }

void ClassicVisualAssembly::paint_reed(Painting& p) {
  p.art.piece(p.canvas, "lantern_reed", {p.x, surface(p.x)}, 1.5f);
  p.art.hanging_lantern(p.canvas, p.x, 105, 1.2f, p.clock, REED_CORD);
}

void ClassicVisualAssembly::paint_fold_clock(Painting& p) {
  // All four parts take their height from this one ground value, so the clock stays in one piece
  // on uneven terrain.
  const float y = surface(p.x);
  p.art.piece(p.canvas, "fold_clock_frame", {p.x, y}, 1.8f);
  p.art.piece(p.canvas, "fold_clock_dial", {p.x, y - 135}, 1.5f);
  p.art.piece(p.canvas, "fold_clock_crown", {p.x, y - 195}, 1.3f);
  p.art.piece(p.canvas, "fold_clock_portal", {p.x, y - 10}, 1.4f);
}

void ClassicVisualAssembly::paint_escape_arch(Painting& p) {
  p.art.piece(p.canvas, "escape_root_arch", {p.x, 246}, 2.1f);
  p.art.piece(p.canvas, "fallen_candy_bark", {p.x + 40, 224}, 1.7f);
  p.art.piece(p.canvas, "broken_sapling", {p.x - 170, 224}, 1.5f);
}

void ClassicVisualAssembly::paint_ribbon_spool(Painting& p) {
  for (float end : {p.x - 40, p.x + 275}) {
    p.art.piece(p.canvas, "spool_frame", {end, 224}, 1.6f);
    p.art.piece_turned(p.canvas, "spool_reel", {end, 135}, 1.6f, 0.2f * p.clock);
  }
  p.art.piece(p.canvas, "window_anchor", {p.x - 40, 224}, 1.3f);
  for (float dx : {0.0f, 64.0f, 128.0f, 192.0f}) p.art.piece(p.canvas, "ribbon_bridge", {p.x + dx, 242}, 1.1f);
}

void ClassicVisualAssembly::paint_low_umbrella(Painting& p) {
  // Keeps the plant's point at least 58 below the bottom of the view and no higher than 310: a
  // view ending at 270 gives 328, one ending at 240 gives 310.
  const float y = std::max(310.0f, game->city_visible_rect().end().y + 58);
  p.art.piece(p.canvas, "umbrella_plant", {p.x, y}, Vec2{0.65f, 0.65f}, LOW_UMBRELLA);
}

// Draws the trap at the controller's SNAP point, not at the anchor. Once `snap_gone` is set it
// floats off in a bubble; before that its pose follows the repeating snap cycle.
void ClassicVisualAssembly::paint_snap(Painting& p) {
  const ForestWorld* forest = game->forest;
  const Vec2 trap = ForestWorld::SNAP;
  if (forest && forest->snap_gone) {
    const auto t = static_cast<float>(forest->snap_float);
    if (t >= 2.5f) return;
    // Fully opaque for the first 1.5 s, then fading to nothing at 2.5 s. At t = 2 the trap is 140
    // up, half transparent and drawn at scale 0.4.
    const float a = std::clamp(2.5f - t, 0.0f, 1.0f);
    const Vec2 at = trap + Vec2{4 * std::sin(5 * t), -70 * t};
    const float s = 0.8f * std::max(0.2f, 1 - 0.25f * t);
    p.art.piece(p.canvas, "snap_trap_r1", at, Vec2{s, s}, Color(1, 1, 1, a));
    const Vec2 bubble = at - Vec2{0, 24};
    p.canvas.draw_circle(bubble, 30, Color(1, 0.7f, 0.9f, 0.25f * a));
    p.canvas.draw_arc(bubble, 30, 0, 2 * PI, 32, Color(1, 0.85f, 0.95f, 0.8f * a), 2);
    return;
  }
  const float phase = wrap(p.clock, static_cast<float>(ForestWorld::SNAP_CYCLE));
  Vec2 s{0.8f, 0.8f};
  Vec2 at = trap;
  // The trap swells and shivers from 0.55 to 1.0 as a warning, then is pressed wide and flat until
  // 1.45. For the rest of the cycle it keeps its resting shape.
  if (phase > 0.55f && phase < 1.0f) {
    s = s * Vec2{1.08f, 1.12f};
    at.x += 1.5f * std::sin(60 * p.clock);
  } else if (phase > 1.0f && phase < 1.45f) {
    s = s * Vec2{1.18f, 0.72f};
  }
  p.art.piece(p.canvas, "snap_trap_r1", at, s, Color(1, 1, 1, 1));
}

void ClassicVisualAssembly::paint_crown(Painting& p) {
  p.art.piece(p.canvas, "crown_sweet_branch", {p.x, 192 + 6 * std::sin(PI * p.clock / 2 + p.x)}, 1.6f);
  p.art.piece(p.canvas, "tree_cotton", {p.x - 45, 177}, 0.8f);
  for (int j = 0; j < 4; ++j) {
    const auto fj = static_cast<float>(j);
    // Each petal drifts 180 units to the right and starts again at the anchor. They set out 36
    // apart and each keeps its own height, from 30 to 144.
    p.art.piece(p.canvas, "storm_petal", {p.x + wrap(35 * p.clock + 36 * fj, 180), 30 + 38 * fj}, 0.55f);
  }
}

void ClassicVisualAssembly::paint_boss(Painting& p) {
  // Outside the bubble window: the window pass draws the revealed Heartwood itself.
  const auto* finale = dynamic_cast<const ForestFinaleWorld*>(game->forest);
  // Draws nothing under another kind of controller or while the finale has no boss.
  if (finale && finale->boss) finale->boss->draw(p.canvas, false);
}

}  // namespace noralune
