// The full-stage prototype's five regions, each laid by its builder: the market (K1), the tram
// courtyard (K2), the prism arcade (K3), the rooftop garden (K4) and the canal bridge (K5), then
// the breathing spaces with their lamps, candies, bunting, stalls and rails.
#include <cmath>
#include <numbers>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {

namespace {

// Used for both slabs of the drawbridge in build_canal, the only shapes this file builds by hand.
constexpr float ONE_WAY_MARGIN = 2.0f;

// Holds only a pointer to its text, so each row needs a string that lives for the whole run, as
// the literals in the tables below do.
struct Note {
  Vec2 at;
  const char* text;
};

// The in-world notes, region by region.
constexpr Note MARKET_NOTES[] = {{{650, 112}, "B/J basılı: tenteyi ger\nKumaşa in → sıçra"},
                                 {{1050, 117}, "3 = 1 + 2\nE: al / kefeye bırak"},
                                 {{2080, 65}, "Yüksek anahtar → ileride naneli sandık"},
                                 {{2630, 163}, "ANAHTAR → E → ÖDÜL"}};
constexpr Note TRAM_NOTES[] = {{{4360, 94}, "B/J: balon tekerlek\nTekerleğe zıpla: vagon ilerler"},
                               {{4870, 144}, "E: ray makası\nÇıkmaz ↔ geçiş hattı"},
                               {{5920, 112}, "E: pili al → ileride boş yuva"},
                               {{6420, 150}, "Pili tak; platforma bin"}};
constexpr Note PRISM_NOTES[] = {{{7800, 64}, "B/J: prizma balonu\nIşık kristali basamağa dönüştürür"},
                                {{8620, 80}, "E: aynayı çevir\nIşını kehribar alıcıya ulaştır"},
                                {{10280, 136}, "★ yerinde · ☾ eksik\nE: hilali yerleştir"}};
constexpr Note GARDEN_NOTES[] = {{{11670, 110}, "B/J: su balonu doldur\nFilize götür · E: suyu dök"},
                                 {{12590, 112}, "E: suyu sağdaki solmuş saksıya yönlendir"},
                                 {{13530, 100}, "E: musluğu aç\nAğır kova iner, saksı yükselir"}};
constexpr Note CANAL_NOTES[] = {{{15590, 120}, "B/J: iki balon doldur\nBırakıp yeniden bas → ikinci balon"},
                                {{16480, 128}, "E: su seviyesi 1 / 2 / 3\nAnahtarı parmaklığın açıklığına yüzdür"},
                                {{17850, 90}, "E: nane dişlisini vinç yuvasına tak"}};

// The extra candies of the breathing spaces (the two at 6553 share one point with the tram
// courtyard's own).
constexpr Vec2 EXTRA_CANDIES[] = {{1285, 150},  {2730, 164},  {6553, 104},  {8075, 104},
                                  {10440, 150}, {12008, 104}, {14100, 108}, {18200, 110}};

// N is deduced from the table passed in, so a note can be added or dropped without a count to keep
// in step.
template <size_t N>
void write_notes(Stage42Step3& s, const Note (&notes)[N]) {
  for (const Note& n : notes) s.note(n.text, n.at);
}

}  // namespace

// Ids given to obj serve as lookup keys afterwards. The view asks for "scale_gate" to find the
// lower end of the scale's rope, so that id has to change in both places.
void Stage42Step3::build_market() {
  stack(160);
  stack(196, 2);
  stack(630);
  stack(2100);
  stack(2130, 2);
  stack(3100);
  obj("market_a", "stall_a", {232, 130}, 17);
  obj("wheel", "display_wheel", {239, 171});
  obj("jar_demo", "jar", {343, 200}, 4);
  tent("tent1", 674, 173);
  obj("scale_base", "scale_base", {1134, 168});
  obj("beam", "scale_beam", {1108, 157});
  obj("pan0", "scale_pan", {1095, 164}, 22);
  obj("pan1", "scale_pan", {1151, 164}, 22);
  obj("caramel", "weight_caramel", {1101, 168});
  obj("sugar1", "weight_sugar", {1155, 174});
  carry_item("weight", "weight_sugar", {1030, 212});
  // Each pan's target lies 15 right of and 24 below its prop: (1095, 164) gives (1110, 188) and
  // (1151, 164) gives (1166, 188). Moving a pan means moving its target by the same amount. The
  // last argument, 0 or 1, tells the two pans apart.
  target("pan0", {1110, 188}, "pan", 0);
  target("pan1", {1166, 188}, "pan", 1);
  shutter("scale_gate", 1290, 178);
  obj("scale_rope", "rope", {1168, 157});
  tent("tent_key", 2166, 160);
  obj("key", "key", {2280, 92});
  obj("chest", "chest", {2690, 196}, 4);
  target("chest", {2707, 208}, "chest");
  obj("market_b", "stall_b", {3140, 148}, 10);
  tent("tent_practice", 3250, 174);
  obj("jar_fall", "jar", {3202, 126});
  sweet({787, 104});
  write_notes(*this, MARKET_NOTES);
}

// The tram and its wheel are separate props. The wheel is created first, then hidden and its top
// switched off by id, so obj has to come before enable_top.
void Stage42Step3::build_tram() {
  stack(4740);
  stack(4375);
  stack(5950);
  stack(5980, 2);
  stack(6990);
  obj("fan", "c2_station_fan", {4030, 130}, -1, true);
  obj("bell", "c2_tram_bell", {4350, 132});
  target("bell", {4361, 204}, "recall_tram");
  obj("rail_fork", "rail_tile", {4620, 211}, -1, true).sprite->rotation = 0.14f;
  obj("tram", "c2_tram", {4420, 153}, 4);
  // obj returns the new entry, which lets the sprite be hidden in the same statement. The wheel
  // therefore exists from the start but is not seen yet.
  obj("tram_wheel", "bubble", {4530, 188}, 2).sprite->visible = false;
  enable_top("tram_wheel", false);
  gadget("tram", "wheel", {4548, 206});
  // back() is the gadget added by the line above, so nothing that adds a gadget may come between
  // the two. The gadget's id is "tram", while its owner is the wheel prop.
  gadgets.back().owner = "tram_wheel";
  obj("switch", "rail_switch", {4900, 188});
  target("switch", {4918, 205}, "switch");
  obj("battery_stall", "stall_c", {6020, 162}, 9);
  carry_item("battery", "battery", {6044, 137});
  obj("battery_socket", "sign", {6460, 182});
  target("battery_socket", {6475, 197}, "battery_socket");
  // The view ties the battery socket's rope to this prop's sprite, found by the id "elevator".
  obj("elevator", "elevator", {6510, 204}, 2);
  obj("station_crate", "crate", {7040, 170}, 1);
  sweet({6553, 104});
  write_notes(*this, TRAM_NOTES);
}

// The first prism has three crystals and the second has one. All four tops are disabled here, so
// none of them can be stood on when the region is first laid.
void Stage42Step3::build_prism() {
  stack(8740);
  stack(8770);
  stack(9780);
  obj("prism", "prism", {7900, 90});
  gadget("prism", "prism", {7920, 197});
  obj("prism_balloon", "bubble", {7912, 167}).sprite->visible = false;
  // The steps climb to the right, 60 across and 30 up each time, since y grows downwards: 194,
  // 164, 134.
  const Vec2 crystals[] = {{7970, 194}, {8030, 164}, {8090, 134}};
  for (int i = 0; i < 3; ++i) {
    // Gives "crystal0" to "crystal2". The same string goes to obj and enable_top, so the top
    // switched off belongs to the step just made.
    const std::string id = "crystal" + std::to_string(i);
    obj(id, "crystal_step", crystals[i], 1);
    enable_top(id, false);
  }
  obj("cakes", "cake_stand", {8400, 156}, 5);
  obj("mirror0", "c3_mirror_left", {8690, 153});
  target("mirror0", {8702, 176}, "mirror", 0);
  obj("mirror1", "c3_mirror_right", {8780, 113});
  target("mirror1", {8789, 159}, "mirror", 1);
  obj("receiver", "display_wheel", {8890, 117});
  shutter("mirror_gate", 8960, 178);
  obj("moon_stand", "cake_stand", {9815, 156}, 5);
  carry_item("moon", "moon", {9838, 134});
  obj("shape_socket", "sign", {10340, 174});
  target("shape_socket", {10355, 195}, "shape");
  shutter("shape_gate", 10410, 178);
  obj("prism2", "prism", {10790, 92});
  gadget("prism2", "prism", {10800, 200});
  obj("bonus_crystal", "crystal_step", {10850, 177}, 1);
  enable_top("bonus_crystal", false);
  write_notes(*this, PRISM_NOTES);
}

// The three leaves follow the pattern of the prism's crystals: numbered ids and tops disabled once
// the props exist.
void Stage42Step3::build_garden() {
  stack(13550);
  stack(13580, 2);
  stack(14620);
  obj("tank", "water_tank", {11700, 148});
  gadget("water_source", "water", {11760, 205});
  // No prop made here is called "water_source", so the gadget just added is tied to the tank by
  // hand.
  gadgets.back().owner = "tank";
  obj("vine", "c4_vine", {11900, 115});
  target("vine", {11920, 207}, "vine");
  // Each leaf is 45 further right and 30 higher than the one before, from (11903, 196) up to
  // (11993, 136).
  const Vec2 leaves[] = {{11903, 196}, {11948, 166}, {11993, 136}};
  for (int i = 0; i < 3; ++i) {
    const std::string id = "leaf" + std::to_string(i);
    obj(id, "c4_planter_lift", leaves[i], 22);
    enable_top(id, false);
  }
  obj("basket", "c4_berry_basket", {12260, 122}, -1, true);
  obj("irrigation_tank", "water_tank", {12610, 148});
  obj("valve", "c4_water_valve", {12670, 185});
  target("valve", {12684, 199}, "valve");
  obj("dry_planter", "c4_planter_lift", {12770, 191}, 22);
  shutter("vine_gate", 12890, 178);
  obj("tap_stand", "stall_c", {13620, 162}, 8);
  target("tap", {13661, 156}, "tap");
  // "tap" is a target id without a prop of that name in this region, so its owner is set to the
  // stand. It has to follow the target call directly, because back() means the newest target.
  targets.back().owner = "tap_stand";
  // The view reads this sprite's position each time it draws: two things depend on it, the rope's
  // end and how far the tap's drops fall.
  obj("bucket", "c4_bucket", {13680, 145});
  obj("counter_pulley", "gear", {13879, 88});
  obj("planter_lift", "c4_planter_lift", {14070, 202}, 22);
  obj("garden_practice", "c4_vine", {14650, 115});
  obj("garden_step", "c4_planter_lift", {14674, 173}, 22);
  write_notes(*this, GARDEN_NOTES);
}

void Stage42Step3::build_canal() {
  stack(17870);
  stack(17900, 2);
  // The two halves of the drawbridge stand on slabs of their own outline.
  PropEntry& left = obj("bridge_left", "c5_bridge_left", {15712, 236});
  // Both references are still read after this second obj call, so the code relies on obj leaving
  // existing entries where they are in memory.
  PropEntry& right = obj("bridge_right", "c5_bridge_right", {15784, 196});
  // Gives one bridge half a static one-way body. The body sits at the half's home, so outline
  // points are measured from there and not from the stage's origin. The halves were made without a
  // fourth argument to obj, and body and top are filled in here instead.
  const auto slab = [this](PropEntry& half, std::vector<Vec2> outline) {
    auto* body = world->create_child<eng::StaticBody2D>(half.id + "_top");
    body->position = half.home;
    const int shape = body->add_polygon(std::move(outline));
    body->set_shape_one_way(shape, true, ONE_WAY_MARGIN);
    half.body = body;
    half.top = 0;
  };
  // The outlines are built from the sprites' sizes, so new art of another size moves the slabs'
  // ends with it.
  const Vec2 l = left.size, r = right.size;
  // Left half: the upper edge climbs from 9 above the bottom at the left to 2 below the top at the
  // right. The lower edge runs 6 beneath it at both ends, as 8 - 2 = 6 and (l.y - 3) - (l.y - 9) =
  // 6. The right half mirrors this and slopes down.
  slab(left, {{1, l.y - 9}, {l.x - 1, 2}, {l.x - 1, 8}, {1, l.y - 3}});
  slab(right, {{1, 2}, {r.x - 1, r.y - 9}, {r.x - 1, r.y - 3}, {1, 8}});
  gadget("bridge", "bridge", {15730, 208});
  gadgets.back().owner = "bridge_left";
  obj("bridge_b1", "bubble", {15743, 217}).sprite->visible = false;
  obj("bridge_b2", "bubble", {15768, 204}).sprite->visible = false;
  obj("boat", "c5_cargo_boat", {15970, 260}, -1, true);
  obj("waterwheel", "waterwheel", {16220, 190}, -1, true);
  obj("sluice_wheel", "c4_water_valve", {16550, 194});
  target("sluice_wheel", {16564, 208}, "sluice");
  obj("sluice_cage", "cage", {16600, 177});
  obj("sluice_key", "c5_sluice_key", {16628, 240});
  shutter("sluice_gate", 17050, 178);
  target("sluice_gate", {17040, 208}, "sluice_gate");
  carry_item("gear", "gear", {17430, 202});
  obj("crane", "crane", {17940, 116});
  target("gear_socket", {17975, 166}, "gear_socket");
  // The socket has no prop of its own name, so the crane is made its owner.
  targets.back().owner = "crane";
  // The crane's rope in the view ends at this sprite and follows it when it moves.
  obj("cargo", "c5_cargo_crate", {18120, 190}, 1);
  obj("cargo_practice", "c5_cargo_crate", {18680, 190}, 1);
  write_notes(*this, CANAL_NOTES);
}

// Reads the floor islands to place the rails, so they must be filled in before this runs; with
// none, no rail is laid.
void Stage42Step3::build_breathing_spaces() {
  for (int k = 0; k < REGIONS; ++k) {
    const float x = ZONE * static_cast<float>(k);
    obj("cp" + std::to_string(k), "lamp", {x + 70, 176});
    // k counts from 0 and the sign from 1, so lamp "cp0" stands beside "K1".
    note("K" + std::to_string(k + 1) + " · KAYIT NOKTASI", {x + 35, 155});
  }
  static constexpr const char* STALLS[] = {"stall_a", "stall_b", "stall_c"};
  // e also counts from 0, while the HUD adds 1 to its screen number.
  for (int e = 0; e < STAGE_SCREENS; ++e) {
    const float x = SCREEN_WIDTH * static_cast<float>(e);
    const std::string n = std::to_string(e);
    for (float dx : {80.0f, 112.0f, 144.0f}) {
      // Half a sine wave lifts the middle candy: dx 80 gives y 190, dx 112 gives 190 - 20 = 170,
      // and dx 144 is back at 190.
      sweet({x + dx, 190.0f - 20.0f * std::sin((dx - 80.0f) / 64.0f * std::numbers::pi_v<float>)});
    }
    if (e % 2 == 1) obj("flag" + n, "bunting", {x + 270, 100}, -1, true);
    // Picks every fourth screen: 3, 7, 11 and so on. With e % 3 the stalls take turns, as 3 gives
    // stall_a, 7 gives stall_b and 11 gives stall_c.
    if (e % 8 == 3 || e % 8 == 7) {
      obj("breath_stall" + n, STALLS[e % 3], {x + 200, 148}, -1, true);
      stack(x + 290);
    }
    if (e >= 8 && e <= 15) {
      for (int j = 0; j < 4; ++j) {
        const float left = x + 128.0f * static_cast<float>(j);
        bool on_one = false;
        // A rail piece is laid only when its whole 128 width rests on one island. A piece from
        // 4000 to 4128 over an island ending at 4100 is left out, so no rail hangs over a gap.
        for (const Rect2& island : floor) on_one |= left >= island.position.x && left + 128.0f <= island.end().x;
        if (on_one) obj("rail" + n + "_" + std::to_string(j), "rail_tile", {left, 214}, -1, true);
      }
    }
    // Screens 17, 19, 21 and 23 get a cake stand; the next line gives 25, 27, 29 and 31 a planter.
    if (e >= 17 && e <= 23 && e % 2 == 1) obj("display" + n, "cake_stand", {x + 300, 156}, 5);
    if (e >= 25 && e <= 31 && e % 2 == 1) obj("planter" + n, "c4_planter_lift", {x + 290, 191}, 22);
  }
  for (Vec2 c : EXTRA_CANDIES) sweet(c);
}

}  // namespace noralune
