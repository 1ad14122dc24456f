#pragma once
// The level dictionary of one classic stage: bounds, terrain, hazards, enemies, candies, lamps,
// exit gate, decor, shops and each world's devices. Plain data in design units (y grows
// downward; the ground line is y 224, solids reaching the bottom end at y 314).
//
// Three producers fill it: the stage catalogue's code-built stages, the Candy Forest builders, and
// the classic layout adapter converting an authored layout document. The classic stage host owns
// one as `data` for the stage's life; it writes into it while building (decor placement, shop
// prompts) and playing (the candy magnet); actors only read it.
//
// Shops alias on purpose: a decor item's `shop` is the very record held in `shops`, so placing
// the prop moves the shop too. duplicate() keeps that identity in the copy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

struct EnemySpec {
  std::string kind;
  Vec2 pos;            // home and start position
  float range = 0.0f;  // patrol reach either side of home
  int lift = -1;       // index in `lifts` of the bubble lift this enemy feeds; -1 for none
  // From authored documents only.
  int editor_direction = 0;              // 1 or -1: start direction; 0 when absent
  eng::Dictionary editor_behavior;       // {mode, left, right, speed}; empty: the kind's own behaviour
  std::string visibility = "species";    // "always" or "species"
  std::optional<eng::Dictionary> editor_record;  // the layout record (its z, scale and flip)
};

struct ShopRecord {
  Vec2 pos;                       // the shop's foot
  std::string kind;               // its prop kind
  std::string type;               // the stock it sells: "clock", "balloon", "candy" or "heart"
  std::optional<Vec2> icon_pos;   // set by the host: where the shop prompt is drawn
};

struct DecorItem {
  struct FrozenTransform {
    Vec2 position;
    Vec2 scale{1, 1};
  };

  Vec2 pos;  // wanted on the ground; the host replaces it by the fitted base point
  float scale = 1.0f;
  int kind_index = -1;  // worlds 2 and 3: 0, 1 or 2
  std::string kind;     // elsewhere: a prop kind of the world's art
  std::shared_ptr<ShopRecord> shop;  // the shop this prop stands for, shared with `shops`
  // From authored documents only.
  std::optional<FrozenTransform> frozen_transform;  // place exactly so, without fitting
  bool editor_flip = false;
  int editor_z = -5;
  // Set by the host while building.
  std::optional<Rect2> visible;  // the placed picture
  std::optional<float> ground_sink;
};

enum class TrackEnd : uint8_t { Top, Stop };    // riding past the end: land at land_end, or stop
enum class TrackStart : uint8_t { Floor, Stop };  // riding back past the start: land at land_start, or stop

struct GumTrack {
  int id = 0;               // its index in `tracks`
  Vec2 points[2];           // start and end of a straight strip
  Vec2 normal;              // out of the surface: (+-1, 0) on walls, (0, 1) under ceilings
  TrackEnd end = TrackEnd::Stop;
  Vec2 land_end;
  TrackStart start = TrackStart::Stop;
  Vec2 land_start;
  Rect2 strip;              // the drawn gum, 8 units thick
  float release_x = -1.0f;  // ceilings: where an auto-play pilot lets go; -1 for none
  int next = -1;            // linked track past the end, or -1
  int previous = -1;        // linked track past the start, or -1
  std::optional<Vec2> entry;
  bool recovery = false;
  std::optional<float> breath_rate;  // breath drained per second while riding
};

struct LiftSpec {
  Vec2 base;   // foot of the lift; its stack of bubbles rests on base.y
  int required = 0;
  std::vector<std::string> needs;  // one kind per needed bubble
  bool any_kind = false;           // no `needs` given: any kind is taken
  float top = 0.0f;                // the y the lift rises to
  Rect2 zone;
};

struct WindZone {
  float from = 0.0f;  // x range: from <= x < to
  float to = 0.0f;
  Vec2 force;
  Vec2 pulse;
  bool holds(float x) const { return from <= x && x < to; }
};

struct SoftHazard {
  Rect2 rect;
  Vec2 return_pos;  // `return`: where the heroine is put back, without a hit
};

struct Section {
  int panel = 0;
  float from = 0.0f;
  float to = 0.0f;
  // Candy Forest sections also carry a name and a target time.
  std::string name;
  std::optional<double> target_time;
};

struct SourMotion {
  float x_amplitude = 0.0f;
  float y_amplitude = 0.0f;
  float phase = 0.0f;
};

// --- Candy Forest records ---------------------------------------------------------------------

// What one window-only platform of `sour` is (`sour_specs` runs parallel to `sour`).
struct SourSpec {
  std::string kind;       // "stone", "bark", "cam", "spring", "flow", "rib", ...
  Rect2 origin;           // the platform's rectangle when it was made (moved along by the adapter)
  int index = 0;          // its position in `sour` when it was made
  std::string requires_key;  // the record's `requires`: solid only once this forest solve key is
                             // solved; empty when the platform has no such condition
};

// One forest mechanism. Its `kind` is also the forest solve key it is solved under; the other
// fields exist only for the kinds that use them.
struct ForestMechanism {
  std::string kind;
  Vec2 pos;                     // window tests, prompts and drawing are measured from here
  std::optional<Rect2> door;    // the door it opens
  std::optional<Vec2> lamp;     // 1-1 "circuit": the lamp it enables
  std::optional<Vec2> lock;     // where a carried item is delivered
  std::optional<Vec2> stand;    // where the heroine stands to work it
  std::vector<Vec2> leaves;     // 1-2 "rain": the two rain-catching leaves
  std::optional<Rect2> bridge;  // the bridge it makes solid
  std::optional<float> rise;    // 1-2 weights: how far the weight cube rises
  std::optional<Vec2> receiver; // 1-3 "fold": the point the fold leads to
};

// One foreground garden strip, one per 480-unit screen; its y is not used (the strip follows
// the bottom edge of the screen).
struct ForegroundEntry {
  Vec2 pos;
  bool flip = false;
};

// A rail cart or seedpod lift of stage 1-2.
struct VehicleSpec {
  std::string id;    // also its forest solve key
  std::string kind;  // "rail" or "lift"
  Vec2 from;
  Vec2 to;
  float speed = 0.0f;
};

struct LevelData {
  // Descriptive: no rule reads these.
  int chapter = 0;
  int stage = 0;
  std::string name;
  std::string identity;
  std::string tutorial;
  bool forest = false;

  Vec2 spawn;
  float width = 0.0f;
  std::optional<float> left_limit;  // 12 when absent
  std::optional<float> top;
  Color tint{1, 1, 1, 1};
  Color accent{1, 1, 1, 1};

  std::vector<Rect2> solids;
  std::vector<std::string> materials;  // parallel to solids
  std::vector<Rect2> hazards;
  std::vector<std::string> hazard_kinds;  // parallel to hazards
  std::vector<SoftHazard> soft_hazards;
  std::vector<Rect2> canals;
  std::vector<Rect2> rails;
  std::vector<GumTrack> tracks;
  std::vector<LiftSpec> lifts;

  Vec2 checkpoint;
  std::vector<Vec2> checkpoints;
  Vec2 gate;

  std::vector<EnemySpec> enemies;
  std::vector<Vec2> candies;
  std::vector<std::string> candy_styles;  // parallel to candies; "pink" where missing
  std::vector<DecorItem> decor;
  std::vector<std::shared_ptr<ShopRecord>> shops;

  Vec2 oven;
  std::vector<Vec2> ovens;
  Vec2 wind;
  std::vector<WindZone> wind_zones;

  std::vector<Rect2> sour;
  std::vector<SourMotion> sour_motion;  // may be shorter than sour
  std::vector<Vec2> hidden_candies;     // each also in candies
  std::vector<Rect2> route;
  std::optional<Rect2> water;
  std::vector<Vec2> air_nodes;
  std::vector<SourSpec> sour_specs;             // parallel to sour
  std::vector<ForestMechanism> mechanisms;      // order matters (the 1-1 gear is the second)
  std::vector<ForegroundEntry> foreground;
  std::vector<VehicleSpec> vehicles;
  std::vector<Section> sections;

  eng::Array extra_records;  // `_extra_records`: authored layout records that fill no field
  eng::Dictionary extra;     // any further keys of an authored document, carried unchanged

  // A deep copy in which each decor item's shop is the copy's own entry of `shops`.
  LevelData duplicate() const;
};

}  // namespace noralune
