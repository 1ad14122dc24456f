/*
 * Dresses the stage from MARKET_END onward and runs its tram, lift, mirror, plant, bridge and
 * canal rules. The region builders store props, targets and gadgets under string ids, and the
 * breathing-space pass then removes the older props that the new art replaces. Each fixed step
 * advances shared values such as tram_distance, vine_growth, bucket_fill and water_y and writes
 * them to the props by id. The effects run on those results, drawing ropes, light and water from
 * current sprite positions. Left of MARKET_END the effects come from Stage42Step3B, whose market
 * rules also run inside this update.
 */
#include "src/review/stage42_step3c.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"

namespace noralune {

namespace {

constexpr float ART_SCALE = 0.25f;
constexpr float CRATE_Y = 193.0f;
constexpr float CRATE_TIER = 20.0f;
constexpr float CRATE_TOP = 3.0f;
constexpr float MIN_STAND = 10.0f;
constexpr float RAIL_STEP = 120.0f;
// Rail pieces are laid between RAIL_FROM and RAIL_UNTIL, and only where there is floor beneath
// them.
constexpr float RAIL_FROM = 4110.0f;
constexpr float RAIL_UNTIL = 5750.0f;
constexpr float RAIL_Y = 212.0f;
constexpr float WATER_SURFACE = 205.0f;  // the sluice's middle level, where its key can be reached
// Surface y for water_index 0, 1 and 2. Since y grows downward, 160 is the highest. The middle
// entry must stay within 2 px of WATER_SURFACE, or the sluice key cannot be taken once the water
// settles.
constexpr float WATER_LEVELS[] = {252, 205, 160};
constexpr eng::Color MIRROR_OFF{0.86f, 0.9f, 1.0f, 1.0f};
const eng::Color SIGN_COLOUR = eng::Color::hex("#fff0cc");

// Each builder places the notes whose x lies in its own region, so moving a note across a region
// border hands it to another builder.
struct Note {
  Vec2 at;
  const char* lines;
};

constexpr Note NOTES[] = {
    {{4370, 62}, "B/J: eksik tekerleği şişir\nBalona zıpla → vagon ilerler · E: zil ile çağır"},
    {{4835, 139}, "E: makası GEÇİŞ hattına çevir\nSonra vagona dön"},
    {{5860, 109}, "E: pili al · ileride boş çerçeveye taşı"},
    {{6380, 112}, "Pili tak → sahanlığa bin\nE: asansörü tekrar çağır"},
    {{7790, 39}, "B/J: prizma balonu\nKırılan ışık → kristal basamak"},
    {{8600, 64}, "E: iki aynayı hizala\nKehribar alıcı ışık bekliyor"},
    {{10288, 117}, "★ yerinde · ☾ boş\nE: mavi hilali kilide yerleştir"},
    {{11670, 67}, "B/J: su balonu doldur\nE: filize dök → yapraklara tırman"},
    {{12580, 74}, "E: iki kollu boruyu sağa çevir\nSolmuş saksı canlanınca kapı açılır"},
    {{13520, 50}, "E: musluğu aç\nKova ağırlaşır, saksı yükselir"},
    {{15560, 103}, "B/J: iki kaldırma balonu\nArada bırak, yeniden bas"},
    {{16480, 80}, "E: suyu 1 / 2 / 3 yap\nAnahtar orta açıklığa yüzmeli"},
    {{17790, 53}, "E: nane dişlisini boş yuvaya tak\nHareketli kargoya bin → ödül"},
};

constexpr const char* LEAVES[] = {"leaf0", "leaf1", "leaf2"};
constexpr const char* MIRRORS[] = {"mirror0", "mirror1"};
constexpr Vec2 BREATH_CANDIES[] = {{5540, 98}, {9270, 54}, {12290, 80}, {13870, 86}, {18100, 100}};

std::string formatted(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Moves by at most step and stops at the goal without passing it: 10 toward 12 by 5 gives 12. The
// step must not be negative, because std::clamp needs its lower bound below its upper one.
float toward(float value, float goal, float step) { return value + std::clamp(goal - value, -step, step); }

}  // namespace

Stage42Step3C::Stage42Step3C() : Stage42Step3C("Stage42Step3C") {}
Stage42Step3C::Stage42Step3C(std::string name) : Stage42Step3B(std::move(name)) {}

std::vector<std::string> Stage42Step3C::missing_art() const {
  std::vector<std::string> out = Stage42Step3B::missing_art();
  out.insert(out.end(), c3_.missing().begin(), c3_.missing().end());
  return out;
}

// Adds one more layer in front of the base lookup; a "k1b_" key used below is still found through
// Stage42Step3B.
const std::shared_ptr<eng::Texture>& Stage42Step3C::asset(std::string_view key) {
  if (c3_.owns(key)) return c3_.get(get_tree()->os().files(), key);
  return Stage42Step3B::asset(key);
}

// --- Record operations ----------------------------------------------------------------------------

PropEntry& Stage42Step3C::part(const std::string& id, const std::string& art, Vec2 at, float top) {
  // The "3c_" prefix picks the folder and also keeps the prop when build_breathing_spaces clears
  // out older art.
  return obj(id, "3c_" + art, at, top);
}

// Uses the market's crate, so these props carry "k1b_" art, which the removal pass also spares.
// cargo_steps(8352, 2) makes step3c_8352_0 at y 193 and step3c_8352_1 at y 173.
void Stage42Step3C::cargo_steps(float x, int tiers) {
  for (int i = 0; i < tiers; ++i) {
    obj(formatted("step3c_%d_%d", static_cast<int>(x), i), "k1b_crate", {x, CRATE_Y - CRATE_TIER * static_cast<float>(i)},
        CRATE_TOP);
  }
}

PropEntry& Stage42Step3C::ground_part(const std::string& id, const std::string& art, float x, float top) {
  // The height comes from the picture at quarter scale, so the part rests on the ground whatever
  // its size: a picture 400 px tall is placed 100 px above GROUND_Y.
  const float h = asset("3c_" + art)->size().y * ART_SCALE;
  return part(id, art, {x, GROUND_Y - h}, top);
}

// Fills the gap below a floating part with a pedestal stretched to the exact height. Gaps under 10
// px get none.
void Stage42Step3C::stand(const std::string& id, float x, float height) {
  if (height < MIN_STAND) return;
  PropEntry& pedestal = part(id, "k3_pedestal", {x, GROUND_Y - height});
  const float picture = pedestal.sprite->texture() ? pedestal.sprite->texture()->size().y : 0.0f;
  // An 80 px picture for a 40 px gap gets a scale of 0.5. The check avoids dividing by zero when
  // there is no picture, and size.y is then set so the record agrees with what is drawn.
  if (picture > 0) pedestal.sprite->scale.y = height / picture;
  pedestal.size.y = height;
}

PropEntry& Stage42Step3C::gate3(const std::string& id, const std::string& art, float x) {
  PropEntry& gate = ground_part(id, art, x);
  // Solid only in the middle fifth: a gate 100 px wide blocks from 40 to 60 px, so the hero can
  // overlap the frame on both sides before being stopped.
  gate.barrier = add_solid(*world, {{x + 0.4f * gate.size.x, gate.home.y}, {0.2f * gate.size.x, gate.size.y}}, false);
  return gate;
}

// No balloon gives the full droop, one gives half and two give 0, which is level.
float Stage42Step3C::bridge_angle(int balloons) { return BRIDGE_DROOP * (1.0f - 0.5f * static_cast<float>(balloons)); }

void Stage42Step3C::bridge_half(const std::string& id, const std::string& art, Vec2 at, bool rising) {
  PropEntry& half = part(id, art, at);
  const float w = half.size.x, h = half.size.y;
  // A sloping strip 6 px thick in the picture's own coordinates. The rising half climbs from h - 9
  // on the left to 2 on the right, and the other half mirrors it.
  std::vector<Vec2> deck = rising ? std::vector<Vec2>{{1, h - 9}, {w - 1, 2}, {w - 1, 8}, {1, h - 3}}
                                  : std::vector<Vec2>{{1, 2}, {w - 1, h - 9}, {w - 1, h - 3}, {1, 8}};
  auto* body = world->create_child<eng::StaticBody2D>(id + "_deck");
  body->position = half.home;
  // One-way, so the deck holds from above and lets the hero through from below.
  body->set_shape_one_way(body->add_polygon(std::move(deck)), true, 2.0f);
  // Kept in the record so update_turning_bridge can move the collision together with the picture.
  half.body = body;
  half.top = 0.0f;
}

// --- Region builders ------------------------------------------------------------------------------

void Stage42Step3C::build_tram() {
  ground_part("fan_frame", "k2_fan_stand", 3996);
  part("fan", "k2_fan", {4011, 117});
  ground_part("bell_mast", "k2_mast", 4310);
  part("bell", "k2_bell", {4364, 101});
  target("bell", {4358, 205}, "recall_tram");
  cargo_steps(4314);
  ground_part("entry_landing", "k2_landing", 4350, 13);
  part("tram", "k2_tram", {4420, 116}, 24);
  // Hidden and not standable until tram_ready; update_yard_tram switches both together.
  part("tram_wheel", "k2_balloon_wheel", {4432, 182}, 2).sprite->visible = false;
  enable_top("tram_wheel", false);
  gadget("tram", "wheel", {4453, 204});
  // Changes the gadget just added, so it has to follow the gadget call directly.
  gadgets.back().owner = "tram_wheel";
  ground_part("buffer", "k2_buffer", 4770, 4);
  ground_part("switch", "k2_switch", 4900);
  target("switch", {4924, 203}, "switch");
  part("rail_fork", "k2_rail", {4840, 208}).sprite->rotation = 0.09f;
  ground_part("upper_rail", "k2_rail_bridge", 5480, 24);
  cargo_steps(5398);
  ground_part("rail_landing", "k2_landing", 5434, 3);
  cargo_steps(5890);
  ground_part("battery_stall", "k2_landing", 5930, 3);
  // carry_item gets the full art key, since the prefix is added by part() and not here.
  carry_item("battery", "3c_k2_battery", {5955, 143});
  ground_part("lift_frame", "k2_lift_frame", 6496);
  ground_part("battery_socket", "k2_socket", 6400);
  target("battery_socket", {6421, 203}, "battery_socket");
  part("blue_cable", "k2_cable", {6434, 181}).sprite->z_index = 1;
  part("elevator", "k2_elevator", {6510, 200}, 2);
  // Must equal the height the elevator was built at, because update_yard_elevator writes this
  // value to the prop every step.
  elevator_y = 200.0f;
  sweet({6552, 98});
  ground_part("station_upper", "k2_rail_bridge", 6640, 24);
  cargo_steps(6960);
  ground_part("station_landing", "k2_landing", 7000, 3);
  sweet({7040, 146});
  ground_part("exit_mast", "k2_mast", 7360);
  ground_part("line_mast", "k2_mast", 5390);
  for (const Note& n : NOTES) {
    if (region_at(n.at.x) == 1) note(n.lines, n.at);
  }
}

void Stage42Step3C::build_prism() {
  ground_part("prism_arch", "k3_arch", 7830);
  part("prism", "k3_prism", {7900, 112});
  part("prism_balloon", "k3_prism_balloon", {7918, 174}).sprite->visible = false;
  gadget("prism", "prism", {7924, 202});
  // Three steps, each 60 px further right and 30 px higher: (7970, 194), (8030, 164) and (8090,
  // 134). Their tops begin disabled, so they cannot carry the hero yet.
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{7970.0f + 60.0f * static_cast<float>(i), 194.0f - 30.0f * static_cast<float>(i)};
    const std::string id = "crystal" + std::to_string(i);
    part(id, "k3_crystal", at, 3);
    enable_top(id, false);
    // The pedestal reaches from 24 px below the crystal's origin to the ground, so a higher
    // crystal gets a taller one.
    stand("crystal_support" + std::to_string(i), at.x + 9, GROUND_Y - (at.y + 24));
  }
  ground_part("cakes", "k3_cakes", 8390, 28);
  cargo_steps(8314);
  cargo_steps(8352, 2);
  part("light_emitter", "k3_receiver", {8594, 130});
  stand("emitter_support", 8600, 12);
  ground_part("mirror0", "k3_mirror_left", 8673);
  // The last argument is the mirror's index, in the same order as MIRRORS and the centres in
  // trace_beam.
  target("mirror0", {8702, 203}, "mirror", 0);
  part("mirror1", "k3_mirror_right", {8760, 92});
  stand("mirror_support", 8769, 40);
  target("mirror1", {8789, 162}, "mirror", 1);
  cargo_steps(8730);
  cargo_steps(8798, 2);
  part("receiver", "k3_receiver", {8878, 94});
  stand("receiver_support", 8883, 48);
  gate3("mirror_gate", "k3_display", 9020);
  ground_part("moon_stand", "k3_lock", 9790, 13);
  cargo_steps(9752);
  carry_item("moon", "3c_k3_moon", {9830, 142});
  ground_part("shape_socket", "k3_lock", 10310, 3);
  target("shape_socket", {10361, 198}, "shape");
  gate3("shape_gate", "k3_display", 10470);
  ground_part("prism_arch2", "k3_arch", 10740);
  part("prism2", "k3_prism", {10808, 112});
  gadget("prism2", "prism", {10830, 202});
  part("bonus_crystal", "k3_crystal", {10890, 177}, 3);
  enable_top("bonus_crystal", false);
  stand("bonus_support", 10900, 20);
  ground_part("exit_display", "k3_display", 11260, 24);
  cargo_steps(11140);
  cargo_steps(11178, 2);
  ground_part("display_step", "k3_lock", 11216, 3);
  for (const Note& n : NOTES) {
    if (region_at(n.at.x) == 2) note(n.lines, n.at);
  }
}

void Stage42Step3C::build_garden() {
  ground_part("tank", "k4_tank", 11680);
  ground_part("source", "k4_source", 11790);
  gadget("water_source", "water", {11816, 203});
  gadgets.back().owner = "source";
  part("vine", "k4_vine", {11900, 82});
  target("vine", {11920, 207}, "vine");
  // The leaves climb 40 px right and 30 px up each time. They stay hidden and not standable until
  // update_grown_vine reaches their share of the growth, and their ids must match LEAVES.
  for (int i = 0; i < 3; ++i) {
    const std::string id = "leaf" + std::to_string(i);
    part(id, "k4_leaf", {11903.0f + 40.0f * static_cast<float>(i), 196.0f - 30.0f * static_cast<float>(i)}, 3)
        .sprite->visible = false;
    enable_top(id, false);
  }
  ground_part("basket_frame", "k4_gantry", 12160);
  part("basket", "k4_basket", {12260, 100});
  ground_part("basket_planter", "k4_planter_live", 12350, 31);
  ground_part("irrigation_tank", "k4_tank", 12590);
  part("irrigation_pipes", "k4_pipes", {12660, 142});
  part("valve", "k4_valve", {12676, 182});
  target("valve", {12696, 204}, "valve");
  ground_part("dry_planter", "k4_planter_dry", 12800, 17);
  ground_part("wrong_planter", "k4_planter_live", 12500, 31);
  gate3("vine_gate", "k4_trellis", 12940);
  cargo_steps(13530);
  cargo_steps(13568, 2);
  ground_part("tap_stand", "k4_tank", 13606, 18);
  ground_part("tap_step", "k4_planter_live", 13588, 31);
  part("tap_spout", "k4_tap", {13670, 100});
  target("tap", {13670, 133}, "tap");
  targets.back().owner = "tap_spout";
  // Bucket and planter lift are built where update_garden_bucket puts them at a fill of 0, so
  // nothing jumps on the first step.
  part("bucket", "k4_bucket", {13704, 112}).sprite->z_index = 3;
  ground_part("counter_frame", "k4_gantry", 13692);
  part("counter_pulley", "k4_pulley", {13795, 59});
  part("planter_lift", "k4_planter_lift", {13830, 166}, 26);
  ground_part("lift_destination", "k4_planter_live", 14045, 31);
  ground_part("garden_practice", "k4_vine", 14650);
  cargo_steps(14608);
  ground_part("garden_step", "k4_planter_live", 14760, 31);
  sweet({14790, 135});
  for (const Note& n : NOTES) {
    if (region_at(n.at.x) == 3) note(n.lines, n.at);
  }
}

void Stage42Step3C::build_canal() {
  bridge_half("bridge_left", "k5_bridge_left", {15688, 171}, true);
  bridge_half("bridge_right", "k5_bridge_right", {15788, 171}, false);
  for (const auto& [id, x] : {std::pair{"bridge_pier_l", 15682.0f}, std::pair{"bridge_pier_r", 15862.0f}}) {
    // ground_part places the pier at its full picture height. It is then squeezed to 32 px and
    // moved to y 192, and home and size are corrected along with the sprite so the record matches
    // the picture.
    PropEntry& pier = ground_part(id, "k5_bridge_post", x);
    const float picture = pier.sprite->texture() ? pier.sprite->texture()->size().y : 0.0f;
    if (picture > 0) pier.sprite->scale.y = 32.0f / picture;
    pier.sprite->position.y = 192.0f;
    pier.home.y = 192.0f;
    pier.size.y = 32.0f;
  }
  gadget("bridge", "bridge", {15720, 208});
  gadgets.back().owner = "bridge_left";
  part("bridge_b1", "k2_balloon_wheel", {15720, 220}).sprite->visible = false;
  part("bridge_b2", "k2_balloon_wheel", {15754, 212}).sprite->visible = false;
  // The boat at -1 is drawn in front of its water at -2, and both lie behind props at 0 or above.
  part("boat", "k5_boat", {16010, 136}).sprite->z_index = -1;
  for (int i = 0; i < 2; ++i) {
    part("boat_water" + std::to_string(i), "k5_water", {15950.0f + 180.0f * static_cast<float>(i), 208}).sprite->z_index =
        -2;
  }
  ground_part("waterwheel_stand", "k5_wheel_stand", 16212);
  part("waterwheel", "k5_waterwheel", {16203, 131});
  ground_part("sluice_cage", "k5_sluice", 16600);
  part("sluice_wheel", "k5_handwheel", {16546, 178});
  target("sluice_wheel", {16569, 202}, "sluice");
  part("sluice_key", "k5_key", {16638, 240});
  gate3("sluice_gate", "k5_sluice", 17060);
  target("sluice_gate", {17040, 208}, "sluice_gate");
  // The gear's y depends on its picture height, so the home is read back from the finished part.
  // The item and its pickup target are then registered by hand from that point.
  const Vec2 gear_home = ground_part("gear", "k5_gear", 17430).home;
  items["gear"] = CarryItem{gear_home, false};
  target("gear", gear_home + Vec2(21, 21), "pickup");
  cargo_steps(17824);
  cargo_steps(17862, 2);
  ground_part("crane", "k5_crane", 17905);
  target("gear_socket", {17960, 173}, "gear_socket");
  targets.back().owner = "crane";
  part("cargo", "k5_cargo", {18048, 176}, 3);
  ground_part("cargo_practice", "k5_cargo", 18680, 3);
  cargo_steps(18642);
  for (const Note& n : NOTES) {
    if (region_at(n.at.x) == 4) note(n.lines, n.at);
  }
}

// The base pass runs first and dresses the market. What is still left beyond MARKET_END without a
// "3c_" or "k1b_" picture is then dropped, and the new pieces follow.
void Stage42Step3C::build_breathing_spaces() {
  Stage42Step3B::build_breathing_spaces();
  // Gathered before removal, since erasing inside the loop over props would invalidate it.
  std::vector<std::string> step3_art;
  for (const auto& [id, entry] : props) {
    if (entry.home.x >= MARKET_END && !entry.art.starts_with("3c_") && !entry.art.starts_with("k1b_")) {
      step3_art.push_back(id);
    }
  }
  for (const std::string& id : step3_art) remove_prop(id);
  for (int k = 1; k < REGIONS; ++k) {
    obj(formatted("checkpoint_lamp_%d", k), "k1b_lantern", {ZONE * static_cast<float>(k) + 42, 110});
  }
  for (const Rect2& segment : floor) {
    const float limit = std::min(RAIL_UNTIL, segment.end().x - 2);
    // Lays whole pieces only, 2 px in from the floor's ends. A floor from 4000 to 4500 gets pieces
    // at 4110, 4230 and 4350; the next would end at 4590, past the limit of 4498.
    for (float x = std::max(segment.position.x + 2, RAIL_FROM); x + RAIL_STEP <= limit; x += RAIL_STEP) {
      part(formatted("rail3c_%d", static_cast<int>(x)), "k2_rail", {x, RAIL_Y});
    }
  }
  ground_part("waiting_landing", "k2_landing", 5710, 3);
  ground_part("gallery_showcase", "k3_display", 9260, 24);
  cargo_steps(9160);
  cargo_steps(9198, 2);
  ground_part("gallery_low", "k3_lock", 9236, 3);
  ground_part("garden_breath", "k4_planter_live", 13230, 31);
  ground_part("canal_cargo_low", "k5_cargo", 18380, 3);
  cargo_steps(18342);
  for (Vec2 candy : BREATH_CANDIES) sweet(candy);
}

// --- Beam ---------------------------------------------------------------------------------------

void Stage42Step3C::trace_beam() {
  // The pivots of the two mirrors, written separately from the parts in build_prism. Moving a
  // mirror there means moving its centre here too.
  const Vec2 centres[] = {{8702, 160}, {8789, 120}};
  const Vec2 receiver{8904, 120};
  // The direction from mirror 0 to mirror 1, about (0.91, -0.42): the path the light takes between
  // them when the first is aligned.
  const Vec2 across = (centres[1] - centres[0]).normalized();
  // Each trace starts afresh from the emitter with the receiver unlit, so an early return needs no
  // further clean-up.
  beam.assign(1, {8620, 160});
  receiver_lit = false;
  Vec2 from = beam.front();
  Vec2 dir{1, 0};
  for (int i = 0; i < 2; ++i) {
    const int state = mirror_states[static_cast<size_t>(i)];
    if (PropEntry* mirror = prop(MIRRORS[i])) {
      mirror->sprite->modulate = state == 1 ? eng::Color(1, 1, 1, 1) : MIRROR_OFF;
    }
    const Vec2 in = i == 0 ? Vec2(1, 0) : across;
    const Vec2 out = i == 0 ? across : Vec2(1, 0);
    // The normal that turns in to out is their normalised difference. State 1 uses it as it is;
    // states 0 and 2 turn the mirror by 0.35 radians either way, which swings the reflected light
    // by twice that, 0.7.
    const Vec2 normal = (in - out).normalized().rotated(static_cast<float>(state - 1) * 0.35f);
    const Vec2 along{-normal.y, normal.x};
    const Vec2 m0 = centres[i] - along * 22.0f, m1 = centres[i] + along * 22.0f;
    // The beam's next 500 px against the mirror's 44-px face.
    const Vec2 reach = dir * 500.0f;
    const Vec2 face = m1 - m0;
    const float denom = reach.x * face.y - reach.y * face.x;
    // Stays at -1 when beam and mirror are nearly parallel, so the range test below counts it as a
    // miss without a division by zero.
    float t = -1.0f, u = -1.0f;
    if (std::abs(denom) > 1e-6f) {
      const Vec2 d = m0 - from;
      t = (d.x * face.y - d.y * face.x) / denom;
      u = (d.x * reach.y - d.y * reach.x) / denom;
    }
    // t runs along the beam and u along the mirror face, and a hit needs both within 0 to 1. On a
    // miss the beam is shown for another 130 px and the trace ends.
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) {
      beam.push_back(from + dir * 130.0f);
      return;
    }
    const Vec2 hit = from + reach * t;
    beam.push_back(hit);
    // Mirror reflection: the part of dir along the normal is reversed. Both vectors have length 1,
    // so the result does too.
    dir = dir - normal * (2.0f * dir.dot(normal));
    // Starts slightly off the surface, so that rounding does not leave the new ray inside the
    // mirror.
    from = hit + dir * 0.01f;
  }
  // Finds the point of the ray nearest the receiver, up to 200 px ahead. From (8789, 120) going
  // straight right that is 115 px along and right on it. It lights when the ray passes within 7 px
  // and the receiver lies in front.
  const float ahead = std::clamp((receiver - from).dot(dir), 0.0f, 200.0f);
  receiver_lit = (receiver - from).dot(dir) > 0.0f && (from + dir * ahead).distance_to(receiver) <= 7.0f;
  beam.push_back(receiver_lit ? receiver : from + dir * 140.0f);
}

// --- Fixed-rate update ----------------------------------------------------------------------------

void Stage42Step3C::physics_update(double dt) {
  advance_clocks(dt);
  charge_balloons(dt);
  place_balloon_beside();
  water_balloon_picture();
  place_carried();
  update_market_scale(dt);
  update_gates(dt);
  fade_gates();
  roll_shutter();
  update_awnings();
  follow_awning_bubbles();
  update_yard_tram(dt);
  update_yard_elevator(dt);
  update_mirrors();
  update_grown_vine(dt);
  update_irrigation(dt);
  swap_dry_planter();
  update_garden_bucket(dt);
  update_canal_sluice(dt);
  update_turning_bridge();
  update_canal_cargo();
  update_idle_motion();
  still_hopper();
  sway_boat();
  take_canal_keys();
  collect_candies();
  update_checkpoint();
}

void Stage42Step3C::water_balloon_picture() {
  // Set every step, so the picture returns to the plain bubble as soon as the water is gone.
  if (suspended_bubble) suspended_bubble->set_texture(asset(water_carried ? "3c_k4_water_balloon" : "bubble"));
}

void Stage42Step3C::fade_gates() {
  static const std::pair<const char*, const char*> PUZZLE_OF[] = {
      {"mirror_gate", "mirrors"}, {"shape_gate", "shape"}, {"vine_gate", "irrigation"}, {"sluice_gate", "sluice"}};
  for (const auto& [gate_id, puzzle] : PUZZLE_OF) {
    PropEntry* gate = prop(gate_id);
    if (!gate) continue;
    // These gates stay in place and fade when solved, so the sprite goes back to its home each
    // step. The barrier is not touched here.
    gate->sprite->position = gate->home;
    gate->sprite->modulate.a = is_solved(puzzle) ? GATE_FADED : 1.0f;
  }
}

void Stage42Step3C::update_yard_tram(double dt) {
  PropEntry* wheel = prop("tram_wheel");
  if (!wheel) return;
  wheel->sprite->visible = tram_ready;
  enable_top("tram_wheel", tram_ready);
  const Vec2 at = wheel->sprite->position;
  // The feet must be within 4 px of the wheel's top and 22 px of its middle. The position is from
  // before this step's shift, which is where the hero last stood on it.
  if (tram_ready && stands_at(at.y + 2, 4, at.x + 21 - 22, at.x + 21 + 22)) {
    // Standing on the wheel restores full speed each step; once the hero is off, the speed falls
    // by 4 per second until the tram rests.
    tram_speed = TRAM_PUSH;
    mechanism("tram");
  }
  tram_speed = toward(tram_speed, 0.0f, static_cast<float>(4.0 * dt));
  // The route sets how far the tram may go, and min stops it there even if speed remains.
  tram_distance = std::min(route == 1 ? THROUGH_LINE : DEAD_END, tram_distance + tram_speed * static_cast<float>(dt));
  // The switch counts as solved when the tram has gone more than 200 px on route 1, not when the
  // lever is thrown.
  if (route == 1 && tram_distance > 200.0f) complete("switch");
  shift("tram", {4420 + tram_distance, 116});
  shift("tram_wheel", {4432 + tram_distance, 182});
}

void Stage42Step3C::update_yard_elevator(double dt) {
  if (is_solved("battery")) {
    // Travels 24 px per second, so the 90 px between 200 and 110 take 3.75 seconds. Without the
    // battery elevator_y does not change.
    elevator_y = toward(elevator_y, elevator_return ? 200.0f : 110.0f, static_cast<float>(24.0 * dt));
    // A recalled lift waits at the bottom until the hero steps on, which clears the recall and
    // sends it up again.
    if (elevator_return && elevator_y >= 200.0f && stands_at(202, 4, 6512, 6592)) elevator_return = false;
  }
  shift("elevator", {6510, elevator_y});
}

void Stage42Step3C::update_grown_vine(double dt) {
  // Growth starts once the vine has been watered and takes about 2.2 seconds from 0 to 1.
  if (inventory.contains("vine_watered")) vine_growth = std::min(1.0f, vine_growth + static_cast<float>(0.45 * dt));
  if (PropEntry* vine = prop("vine")) {
    // Drawn at no less than 15 percent, so a seedling shows before any water arrives.
    const float g = std::max(0.15f, vine_growth);
    vine->sprite->scale = {ART_SCALE * g, ART_SCALE * g};
    // The offsets keep the foot on the ground and the middle in place while the picture scales
    // from its top-left corner: at 0.15 it moves 58.65 px right and stands 21.3 px tall.
    vine->sprite->position = {11900 + 69 * (1 - g), GROUND_Y - 142 * g};
  }
  for (int i = 0; i < 3; ++i) {
    const char* id = LEAVES[i];
    // The leaves open at one third, two thirds and full growth, so the last one appears in the
    // step that also counts the vine as done.
    const bool grown = vine_growth >= static_cast<float>(i + 1) / 3.0f;
    if (PropEntry* leaf = prop(id)) leaf->sprite->visible = grown;
    enable_top(id, grown);
  }
  if (vine_growth >= 1.0f) mechanism("vine");
}

void Stage42Step3C::swap_dry_planter() {
  PropEntry* planter = prop("dry_planter");
  if (!planter) return;
  const bool live = watered > 0.8f;
  // Back to plain white, because the wet and dry pictures show the change and a leftover tint
  // would colour them.
  planter->sprite->modulate = eng::Color(1, 1, 1, 1);
  planter->sprite->set_texture(asset(live ? "3c_k4_planter_live" : "3c_k4_planter_dry"));
  // The two pictures differ in height, so y changes with them, 160 when live and 172 when dry.
  // shift is called only when the y differs.
  const float y = live ? 160.0f : 172.0f;
  if (planter->sprite->position.y != y) shift("dry_planter", {planter->sprite->position.x, y});
}

void Stage42Step3C::update_garden_bucket(double dt) {
  // Fills or drains at 0.16 per second, 6.25 seconds from end to end. The bucket sinks from 112 to
  // 166 while the planter rises from 166 to 94.
  bucket_fill = toward(bucket_fill, tap ? 1.0f : 0.0f, static_cast<float>(0.16 * dt));
  shift("bucket", {13704, 112 + 54 * bucket_fill});
  shift("planter_lift", {13830, 166 - 72 * bucket_fill});
  if (bucket_fill >= 1.0f) complete("bucket");
}

void Stage42Step3C::update_canal_sluice(double dt) {
  // The clamp keeps water_index inside the array. At 22 px per second the water takes about 2.1
  // seconds from 252 to 205.
  water_y = toward(water_y, WATER_LEVELS[std::clamp(water_index, 0, 2)], static_cast<float>(22.0 * dt));
  if (PropEntry* key = prop("sluice_key")) key->sprite->position = {16638, water_y - 32};
}

void Stage42Step3C::update_turning_bridge() {
  const float angle = bridge_angle(bridge_balloons);
  // The sprite turns about its own origin, so the origin is placed where the turned hinge point
  // lands on BRIDGE_PIVOT. The pivot then stays still at any angle.
  const Vec2 at = BRIDGE_PIVOT - BRIDGE_HINGE.rotated(angle);
  if (PropEntry* half = prop("bridge_left")) {
    half->sprite->position = at;
    half->sprite->rotation = angle;
    // The body takes the same position and angle as the picture, or the hero would walk on a deck
    // that is not where it is drawn.
    if (half->body) {
      half->body->position = at;
      half->body->rotation = angle;
    }
  }
  if (PropEntry* b1 = prop("bridge_b1")) b1->sprite->visible = bridge_balloons >= 1;
  if (PropEntry* b2 = prop("bridge_b2")) b2->sprite->visible = bridge_balloons >= 2;
  if (bridge_balloons >= 2) mechanism("bridge");
}

void Stage42Step3C::update_canal_cargo() {
  if (!is_solved("gear")) return;
  // The place depends on phase alone: the cargo circles between x 18003 and 18093 and y 136 and
  // 176, and joins that path wherever phase has it when the gear is solved.
  const float p = static_cast<float>(0.45 * phase);
  shift("cargo", {18048 + 45 * std::sin(p), 156 - 20 * std::cos(p)});
}

void Stage42Step3C::sway_boat() {
  if (PropEntry* boat = prop("boat")) boat->sprite->position.x = 16010 + 45 * static_cast<float>(std::sin(0.25 * phase));
}

void Stage42Step3C::take_canal_keys() {
  const Vec2 body = body_point();
  PropEntry* key = prop("key");
  if (key && !inventory.contains("key") && body.distance_to(key->sprite->position + Vec2(8, 12)) <= KEY_REACH) {
    inventory.insert("key");
    key->sprite->visible = false;
  }
  PropEntry* sluice_key = prop("sluice_key");
  // Besides being in reach, the key needs the water within 2 px of the middle level. Water passing
  // through on its way to another level also counts, for about 0.18 seconds at its normal speed.
  if (sluice_key && !inventory.contains("sluice_key") && std::abs(water_y - WATER_SURFACE) <= 2.0f &&
      body.distance_to(sluice_key->sprite->position + Vec2(12, 18)) <= SLUICE_KEY_REACH) {
    inventory.insert("sluice_key");
    // Hidden and not removed, so the record can still be looked up by update_canal_sluice.
    sluice_key->sprite->visible = false;
  }
}

// --- Effects ------------------------------------------------------------------------------------

void Stage42Step3C::draw_effects(eng::Canvas& canvas) {
  if (!initialized) return;
  // Goes by the camera and not the hero, so one of the two sets of effects is drawn per frame.
  if (background->camera->position.x < MARKET_END) {
    Stage42Step3B::draw_effects(canvas);
    return;
  }
  draw_canal_city_effects(canvas);
}

// Each group is drawn only when its spot is near the view. Ropes run from a fixed point to the
// current sprite position, so they follow whatever the last step moved.
void Stage42Step3C::draw_canal_city_effects(eng::Canvas& canvas) {
  if (near_view({4450, 160}, 200)) {
    market_rope(canvas, {4380, 116}, {5440, 116});
    market_rope(canvas, {4380, 101}, {4380, 116});
    market_rope(canvas, {5440, 101}, {5440, 116});
  }
  if (near_view({4900, 200}, 200)) {
    draw_text_at(canvas, {4900, 166}, route == 1 ? "GEÇİŞ →" : "ÇIKMAZ ×", 8, SIGN_COLOUR);
  }
  if (const PropEntry* lift = prop("elevator"); lift && near_view({6550, 160}, 100)) {
    market_rope(canvas, {6552, 86}, lift->sprite->position + Vec2(42, 2));
  }
  // Before the first trace the beam may hold no points, and a line needs two.
  if (beam.size() >= 2 && near_view({8780, 160}, 200)) {
    canvas.draw_polyline(beam, eng::Color::hex("#ffe390"), 1.5f);
  }
  if (is_counted("prism") && near_view({7920, 160}, 200)) {
    canvas.draw_line({7922, 184}, {7942, 198}, eng::Color::hex("#fff0b5"), 1.0f);
    canvas.draw_line({7942, 198}, {8000, 197}, eng::Color::hex("#82f0e2"), 2.0f);
  }
  if (is_solved("shape") && near_view({10350, 190}, 180)) {
    // Once placed, the moon is shown by this drawing in the socket.
    canvas.draw_texture_rect(asset("3c_k3_moon"), {{10372, 183}, {20, 24}});
  }
  if (const PropEntry* basket = prop("basket"); basket && near_view({12280, 120}, 230)) {
    market_rope(canvas, {12288, 65}, basket->sprite->position + Vec2(28, 1));
  }
  const std::shared_ptr<eng::Texture>& drop = asset("3c_k4_water_balloon");
  const PropEntry* bucket = prop("bucket");
  const PropEntry* lift = prop("planter_lift");
  if (bucket && lift && near_view({13800, 150}, 230)) {
    const Vec2 a{13728, 67}, b{13872, 67};
    market_rope(canvas, a, b);
    market_rope(canvas, a, bucket->sprite->position + Vec2(24, 2));
    market_rope(canvas, b, lift->sprite->position + Vec2(10, 2));
    market_rope(canvas, b, lift->sprite->position + Vec2(74, 2));
    if (tap) {
      // The drops end at the bucket, so their path grows as it sinks: 59 px at y 166. At y 112 the
      // result would be 5 and is raised to 8, which also keeps the divisor of fmod above zero.
      const double fall = std::max(8.0, static_cast<double>(bucket->sprite->position.y) - 107.0);
      for (int j = 0; j < 4; ++j) {
        const float y = 122.0f + static_cast<float>(std::fmod(26.0 * phase + 11.0 * j, fall));
        canvas.draw_texture_rect(drop, {{13706, y}, {3, 4}});
      }
    }
  }
  if (valve == 1 && near_view({12800, 180}, 180)) {
    for (int j = 0; j < 4; ++j) {
      const float y = 184.0f + static_cast<float>(std::fmod(25.0 * phase + 4.0 * j, 19.0));
      canvas.draw_texture_rect(drop, {{12814, y}, {3, 4}});
    }
  }
  const Rect2 view = view_rect();
  if (view.end().x > 15360.0f) {
    const std::shared_ptr<eng::Texture>& water = asset("3c_k5_water");
    // Water fills the gaps between neighbouring floor segments, which must therefore be in order
    // from left to right. Writing i + 1 < size keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < floor.size(); ++i) {
      const float left = floor[i].end().x, right = floor[i + 1].position.x;
      if (left < 15360.0f || left >= view.end().x || right <= view.position.x) continue;
      const float w = right - left;
      // The source is four times the drawn size, so the picture keeps its quarter scale at any gap
      // width: a gap of 100 px takes 400 px of it.
      canvas.draw_texture_region(water, {{left, 246}, {w, 64}}, {{0, 0}, {4 * w, 256}});
    }
  }
  // Fills from the surface down to the ground, and is skipped when the level is at or below it,
  // where the height would be zero or negative.
  if (water_y < GROUND_Y && near_view({16650, 210}, 100)) {
    canvas.draw_texture_rect(asset("3c_k5_water"), {{16612, water_y}, {76, GROUND_Y - water_y}},
                             eng::Color(1, 1, 1, 0.65f));
  }
  if (const PropEntry* cargo = prop("cargo"); cargo && near_view({18040, 160}, 180)) {
    market_rope(canvas, {18083, 135}, cargo->sprite->position + Vec2(29, 1));
    // After the puzzle is solved the gear is drawn in the crane's socket here, from the same
    // condition that starts the cargo moving.
    if (is_solved("gear")) canvas.draw_texture_rect(asset("3c_k5_gear"), {{17940, 150}, {36, 36}});
  }
}

}  // namespace noralune
