/*
 * Builds the market region as props stored under string ids, then moves and draws them by looking
 * those ids up again. The breathing-space pass runs after the base stage's own and drops the props
 * left of MARKET_END whose art has no "k1b_" prefix, so whatever this code places must carry that
 * prefix to stay. In each fixed step the scale, shutter and awning bubbles are placed from sprite
 * positions and state set earlier in the same step, so the call order matters. The HUD and the
 * effects read that same state (tilt, scale_slot, the solved puzzles, k1_tents) and leave the
 * stage beyond MARKET_END to the base class.
 */
#include "src/review/stage42_step3b.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"

namespace noralune {

namespace {

constexpr float CRATE_Y = 193.0f;
// Tiers stack upward from CRATE_Y: a crate two high has its pieces at y 193 and 173.
constexpr float CRATE_TIER = 20.0f;
constexpr float CRATE_TOP = 3.0f;
constexpr float TENT_Y = 150.0f;
constexpr float TENT_TOP = 8.0f;
constexpr float ART_SCALE = 0.25f;
constexpr int SHUTTER_Z = 2;
constexpr int FLAGS_Z = 0;
constexpr float ROPE_THICKNESS = 2.0f;
constexpr float LABEL_SIZE = 8.0f;
const eng::Color LABEL_COLOUR = eng::Color::hex("#fff1d4");

struct MarketPiece {
  const char* id;
  const char* art;
  Vec2 at;
  float top;
};

// Lanterns and bunting of the market's breathing spaces.
constexpr float LANTERN_XS[] = {12, 940, 1428, 1918, 2610, 3504};
constexpr float LANTERN_Y = 110.0f;
constexpr float FLAG_XS[] = {1450, 2880, 3440};

// The falling candies of the two hoppers.
constexpr Vec2 HOPPERS[] = {{502, 108}, {3145, 108}};
// One tint per falling candy, indexed by j in draw_market_effects, so the loop there must not run
// past this array.
const eng::Color CANDY_TINTS[] = {eng::Color::hex("#ffffff"), eng::Color::hex("#a8f6c2"), eng::Color::hex("#fff09a"),
                                      eng::Color::hex("#bfa9f5")};

// Text longer than 63 bytes is cut, not overrun. A format with a single %d may leave b out,
// because snprintf ignores surplus arguments.
std::string formatted(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Changes the first match only and returns the text unaltered when there is none, so a changed
// base wording shows through instead of failing.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

Stage42Step3B::Stage42Step3B() : Stage42Step3B("Stage42Step3B") {}
Stage42Step3B::Stage42Step3B(std::string name) : Stage42Step3(std::move(name)) {}

// Looks in this step's folder first and passes other keys down to the base class, so each layer
// needs to know just its own prefix.
const std::shared_ptr<eng::Texture>& Stage42Step3B::asset(std::string_view key) {
  if (k1b_.owns(key)) return k1b_.get(get_tree()->os().files(), key);
  return Stage42Step3::asset(key);
}

std::vector<std::string> Stage42Step3B::missing_art() const {
  std::vector<std::string> out = missing_assets();
  out.insert(out.end(), k1b_.missing().begin(), k1b_.missing().end());
  return out;
}

// Callers give the bare art name. The prefix added here selects the folder in asset() and also
// spares the prop in build_breathing_spaces.
PropEntry& Stage42Step3B::market_obj(const std::string& id, const std::string& art, Vec2 at, float top) {
  return obj(id, "k1b_" + art, at, top);
}

// The id holds the whole part of x and the tier: market_crate(218, 2) makes market_crate_218_0 at
// y 193 and market_crate_218_1 at y 173. Two stacks at the same x would therefore clash.
void Stage42Step3B::market_crate(float x, int count) {
  for (int i = 0; i < count; ++i) {
    market_obj(formatted("market_crate_%d_%d", static_cast<int>(x), i), "crate",
               {x, CRATE_Y - CRATE_TIER * static_cast<float>(i)}, CRATE_TOP);
  }
}

// Each pair is the part first and its owner second. The lookup skips poles that have no record,
// for instance after remove_prop.
std::vector<std::pair<std::string, std::string>> Stage42Step3B::prop_parts() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [tent, home] : k1_tents) {
    if (prop(tent + "_pole_l")) out.emplace_back(tent + "_pole_l", tent);
    if (prop(tent + "_pole_r")) out.emplace_back(tent + "_pole_r", tent);
  }
  return out;
}

// Everything hangs off x: with x 268 the awning is at 268, the poles at 264 and 452 and the gadget
// at 368. The suffixes _pole_l and _pole_r are spelled out again in prop_parts, so they must
// change together.
void Stage42Step3B::market_tent(const std::string& id, float x) {
  market_obj(id, "awning", {x, TENT_Y}, TENT_TOP);
  market_obj(id + "_pole_l", "pole", {x - 4, 128});
  market_obj(id + "_pole_r", "pole", {x + 184, 128});
  // Starts hidden. The position given here lasts until follow_awning_bubbles first ties the bubble
  // to its awning.
  market_obj(id + "_bubble", "bubble", {x + 78, 174}).sprite->visible = false;
  gadget(id, "awning", {x + 100, 199});
  k1_tents[id] = {x, TENT_Y};
  tent_bubbles_.emplace_back(id, id + "_bubble");
}

// Splits the gate into a solid barrier, a hidden sprite that carries the position, and a visible
// copy inside a clipping window. roll_shutter passes the hidden sprite's offset to the copy, so
// the shutter seems to roll up behind the top edge of the opening.
void Stage42Step3B::market_shutter() {
  market_obj("scale_frame", "gate_frame", {1260, 94});
  PropEntry& gate = market_obj("scale_gate", "shutter", SHUTTER_AT);
  gate.barrier = add_solid(*world, {SHUTTER_AT, SHUTTER_SIZE}, false);
  auto* window = world->create_child<eng::Control>("scale_gate_clip");
  window->mouse_filter = eng::MouseFilter::Ignore;
  window->clip_children = true;
  window->set_position(SHUTTER_AT);
  window->set_size(SHUTTER_SIZE);
  window->z_index = SHUTTER_Z;
  auto* visual = window->create_child<eng::Sprite2D>("scale_gate_visual");
  // This sprite is not made through obj(), so texture, corner origin and quarter scale are set by
  // hand. With the origin at the corner, position {0, 0} fills the window from its top left.
  visual->set_texture(asset("k1b_shutter"));
  visual->set_centered(false);
  visual->scale = {ART_SCALE, ART_SCALE};
  // Hidden but kept, because roll_shutter still reads its position.
  gate.sprite->visible = false;
  gate.clip = window;
  gate.visual = visual;
}

// Many ids here are looked up by literal name later. update_market_scale expects pan0, pan1,
// caramel, sugar1 and weight to exist, so renaming one means changing both places.
void Stage42Step3B::build_market() {
  market_obj("market_a", "stall", {34, 126}, 24);
  market_obj("wheel_stand", "wheel_stand", {69, 168});
  market_obj("wheel", "wheel", {53, 147});
  market_crate(181);
  market_crate(218, 2);
  market_tent("tent_entry", 268);
  market_obj("entry_terrace", "terrace", {497, 116}, 2);
  market_obj("entry_hopper", "hopper", {499, 73});
  market_obj("entry_jar", "jar", {602, 76});
  market_obj("entry_sign", "sign", {158, 174});
  note("B/J basılı: balonu tentenin altına gönder\nKumaşa in → satış masasına sıçra", {251, 87});
  market_crate(631);
  market_tent("tent1", 670);
  sweet({802, 93});
  market_obj("scale_base", "scale_body", {1114, 102});
  market_obj("beam", "scale_beam", {1050, 108});
  market_obj("pan0", "scale_pan", {1024, 120}, 49);
  market_obj("pan1", "scale_pan", {1176, 120}, 49);
  market_obj("caramel", "caramel", {1040, 146});
  market_obj("sugar1", "sugar", {1185, 153});
  carry_item("weight", "k1b_sugar", {980, 177});
  // The last argument is the pan index. update_market_scale uses it to move the target along with
  // its pan, so the spot written here is just the starting one.
  target("pan0", {1054, 178}, "pan", 0);
  target("pan1", {1206, 178}, "pan", 1);
  market_crate(976);
  market_crate(1136);
  market_shutter();
  note("3 karamel = 1 + 2 şeker\nE: al / kefeye bırak", {1022, 64});
  market_obj("rest_stall", "stall", {1510, 126}, 24);
  market_crate(1660);
  market_obj("rest_jar", "jar", {1701, 182});
  market_crate(2090);
  market_crate(2128, 2);
  market_tent("tent_key", 2166);
  market_obj("key_terrace", "terrace", {2367, 116}, 2);
  market_obj("key_post", "key_post", {2390, 24});
  market_obj("key", "key", {2443, 82});
  note("Asılı altın anahtar → ileride naneli sandık", {2140, 61});
  market_obj("chest", "chest", {2690, 176}, 5);
  target("chest", {2720, 196}, "chest");
  market_obj("chest_sign", "sign", {2630, 174});
  note("E: anahtarla aç", {2660, 145});
  market_crate(3060);
  market_crate(3098, 2);
  market_obj("market_b", "terrace", {3140, 116}, 2);
  market_obj("jar_fall", "hopper", {3142, 73});
  market_tent("tent_practice", 3300);
  market_obj("last_stall", "stall", {3550, 126}, 24);
  market_crate(3690);
  market_obj("last_jar", "jar", {3730, 182});
}

// An unknown id does nothing. The id must not be a view of the record's own key, because it is
// read once more after the record is erased; callers pass copies. The clip's visual is not listed,
// being a child of the clip.
void Stage42Step3B::remove_prop(std::string_view id) {
  auto it = props.find(id);
  if (it == props.end()) return;
  PropEntry& entry = it->second;
  for (eng::Node* node : {static_cast<eng::Node*>(entry.body), static_cast<eng::Node*>(entry.barrier),
                          static_cast<eng::Node*>(entry.sprite), static_cast<eng::Node*>(entry.clip)}) {
    if (node) node->queue_free();
  }
  props.erase(it);
  std::erase(prop_order, std::string(id));
}

void Stage42Step3B::build_breathing_spaces() {
  Stage42Step3::build_breathing_spaces();
  // Ids are copied out first because remove_prop erases from props, which would break the loop
  // running over it. The test uses the home position, so a prop at x 3839 goes and one at 3840
  // stays.
  std::vector<std::string> step3_art;
  for (const auto& [id, entry] : props) {
    if (entry.home.x < MARKET_END && !entry.art.starts_with("k1b_")) step3_art.push_back(id);
  }
  for (const std::string& id : step3_art) remove_prop(id);
  for (float x : LANTERN_XS) market_obj(formatted("lantern_%d", static_cast<int>(x)), "lantern", {x, LANTERN_Y});
  market_obj("entry_flags", "bunting", {27, 145}).sprite->z_index = FLAGS_Z;
  // The label is recognised by its exact text; if that wording changes, it simply keeps its old
  // place.
  for (eng::Label* label : notes) {
    if (label && label->text() == "K1 · KAYIT NOKTASI") label->set_position({42, 93});
  }
  // Each x is the left pole: 1450 puts the poles at 1450 and 1694 with the bunting between them at
  // 1462.
  for (float x : FLAG_XS) {
    const int ix = static_cast<int>(x);
    market_obj(formatted("flags_%d", ix), "bunting", {x + 12, 143}).sprite->z_index = FLAGS_Z;
    market_obj(formatted("flagpost_l_%d", ix), "pole", {x, 128});
    market_obj(formatted("flagpost_r_%d", ix), "pole", {x + 244, 128});
  }
}

// Handles the chest alone and forwards everything else, including having no target, to the base
// class. A locked or already opened chest ends here without reaching the base.
void Stage42Step3B::interact() {
  const InteractionTarget* t = initialized && !finished ? nearest_target() : nullptr;
  if (!t || t->kind != "chest") {
    Stage42Step3::interact();
    return;
  }
  if (!inventory.contains("key") || is_solved("chest")) return;
  // Marking the chest solved makes the next press return at the check above, so the score is added
  // once.
  complete("chest");
  if (PropEntry* chest = prop("chest")) {
    chest->sprite->set_texture(asset("k1b_chest_open"));
    shift("chest", {2690, 164});
  }
  score += 100;
}

void Stage42Step3B::draw_text_at(eng::Canvas& canvas, Vec2 baseline, std::string_view text, float size,
                                  eng::Color colour) {
  Prefs* prefs = Prefs::instance();
  // Without preferences or a loaded font the text is skipped, and the rest of the picture still
  // draws.
  if (!prefs || !prefs->font) return;
  eng::TextStyle style;
  style.size = size;
  style.color = colour;
  canvas.draw_text(prefs->font, baseline, text, style);
}

int Stage42Step3B::market_puzzles() const { return (is_solved("scale") ? 1 : 0) + (is_solved("chest") ? 1 : 0); }

// The base class writes its texts first and this patches them. The hero's position decides here,
// while draw_effects goes by the camera, so near MARKET_END the two can switch at different
// moments.
void Stage42Step3B::update_view(double dt) {
  Stage42Step3::update_view(dt);
  Player* hero = player.get();
  if (!initialized || !hero || hero->position.x >= MARKET_END) return;
  hud_text_ = replaced(hud_text_, "4-2 · K1", "4-2 ADIM 3b · K1");
  // Must match the base text letter for letter, or replaced() finds nothing. With three puzzles
  // and one balloon it searches for "Bulmaca 3/10 · Balon 1/5".
  const std::string counts =
      formatted("Bulmaca %d/10 · Balon %d/5", static_cast<int>(solved.size()), static_cast<int>(mechanisms.size()));
  const std::string market = formatted("K1 bulmaca %d/2 · Tente %d/1", market_puzzles(), is_counted("awning") ? 1 : 0);
  hint_text_ = replaced(hint_text_, counts, market);
  if (hud) {
    hud->set_text(hud_text_);
    hud->set_size(hud->get_minimum_size());
  }
  if (hint) {
    hint->set_text(hint_text_);
    hint->set_size(hint->get_minimum_size());
  }
}

// Replaces the base update instead of calling it, so a rule added there has to be added here too.
// roll_shutter follows update_gates, the bubbles follow the awnings, and still_hopper clears the
// rotation after the idle motion.
void Stage42Step3B::physics_update(double dt) {
  advance_clocks(dt);
  charge_balloons(dt);
  place_balloon_beside();
  place_carried();
  update_market_scale(dt);
  update_gates(dt);
  roll_shutter();
  update_awnings();
  follow_awning_bubbles();
  update_tram(dt);
  update_elevator(dt);
  update_mirrors();
  update_vine(dt);
  update_irrigation(dt);
  update_bucket(dt);
  update_sluice(dt);
  update_bridge();
  update_cargo();
  update_idle_motion();
  still_hopper();
  take_keys();
  collect_candies();
  update_checkpoint();
}

void Stage42Step3B::update_market_scale(double dt) {
  // The caramel counts 3 against the fixed sugar's 1, leaving 2. The carried weight of 2 gives 0
  // on pan 1 and 4 on pan 0, so the goal tilt is 0.12 with it off the scale, 0 when level and 0.24
  // on the wrong side.
  const float difference = 2.0f + (scale_slot == 0 ? 2.0f : 0.0f) - (scale_slot == 1 ? 2.0f : 0.0f);
  const float goal = 0.06f * difference;
  // Limits the beam to 0.3 radians per second: levelling from 0.12 takes 0.4 seconds.
  const float step = static_cast<float>(0.3 * dt);
  tilt += std::clamp(goal - tilt, -step, step);
  if (PropEntry* beam_prop = prop("beam")) {
    // Centred so that it turns about its middle. Positive tilt lowers pan 0 on the left, hence the
    // minus sign with y pointing down.
    beam_prop->sprite->set_centered(true);
    beam_prop->sprite->position = BEAM_CENTRE;
    beam_prop->sprite->rotation = -tilt;
  }
  shift("pan0", {1024, 120 + PAN_SWING * tilt});
  shift("pan1", {1176, 120 - PAN_SWING * tilt});
  // Read after both shifts, so the goods and targets sit on the pans of this step and do not trail
  // one step behind.
  const Vec2 pans[] = {prop("pan0")->sprite->position, prop("pan1")->sprite->position};
  prop("caramel")->sprite->position = pans[0] + Vec2(16, 23);
  prop("sugar1")->sprite->position = pans[1] + Vec2(9, 33);
  if (scale_slot >= 0) prop("weight")->sprite->position = pans[scale_slot] + Vec2(30, 33);
  // Time counts from the moment the weights match, even while the beam is still swinging, and
  // taking the weight off starts it again from zero.
  if (std::abs(difference) < 0.01f) {
    balance_time += dt;
  } else {
    balance_time = 0.0;
  }
  if (balance_time > LEVEL_TIME) complete("scale");
  for (InteractionTarget& t : targets) {
    if (t.kind == "pan" && t.arg >= 0 && t.arg < 2) t.p = pans[t.arg] + Vec2(30, 55);
  }
}

void Stage42Step3B::roll_shutter() {
  PropEntry* gate = prop("scale_gate");
  // A sprite at y 104 with its home at 144 gives -40, so the window cuts off the top 40 px of the
  // picture.
  if (gate && gate->visual) gate->visual->position = {0, gate->sprite->position.y - gate->home.y};
}

void Stage42Step3B::follow_awning_bubbles() {
  for (const auto& [awning_id, bubble_id] : tent_bubbles_) {
    PropEntry* awning = prop(awning_id);
    PropEntry* bubble = prop(bubble_id);
    if (awning && bubble) bubble->sprite->position = awning->sprite->position + Vec2(76, 22);
  }
}

void Stage42Step3B::still_hopper() {
  if (PropEntry* hopper = prop("jar_fall")) hopper->sprite->rotation = 0.0f;
}

void Stage42Step3B::market_rope(eng::Canvas& canvas, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float length = d.length();
  // A rope of no length has no direction and nothing to draw.
  if (length <= 0.0f) return;
  // Moves the origin to a and turns the x axis toward b, so the band below is a plain rectangle
  // from 0 to length, half its thickness on each side of the line.
  canvas.push_transform(eng::Transform2D::from_parts(a, std::atan2(d.y, d.x), {1, 1}));
  canvas.draw_texture_rect(asset("k1b_rope"), {{0, -ROPE_THICKNESS * 0.5f}, {length, ROPE_THICKNESS}});
  canvas.pop_transform();
}

void Stage42Step3B::draw_effects(eng::Canvas& canvas) {
  if (!initialized) return;
  if (background->camera->position.x >= MARKET_END) {
    Stage42Step3::draw_effects(canvas);
    return;
  }
  draw_market_effects(canvas);
}

void Stage42Step3B::draw_market_effects(eng::Canvas& canvas) {
  market_rope(canvas, {27, 144}, {35, 147});
  market_rope(canvas, {266, 147}, {284, 148});
  // The left end rises with pan 1: at tilt 0.12 it is at y 109.88. The next rope drops from the
  // shared corner to the top of the shutter.
  market_rope(canvas, {1205, 119 - PAN_SWING * tilt}, {1311, 125});
  market_rope(canvas, {1311, 125}, {1311, 144});
  // One end stays at the tent's home and the other follows the awning sprite, so the ropes stretch
  // as the cloth moves.
  for (const auto& [id, home] : k1_tents) {
    const PropEntry* awning = prop(id);
    if (!awning) continue;
    const Vec2 at = awning->sprite->position;
    market_rope(canvas, {home.x + 8, 148}, at + Vec2(4, 17));
    market_rope(canvas, {home.x + 196, 148}, at + Vec2(196, 17));
  }
  market_rope(canvas, {2454, 80}, {2454, 84});
  const std::shared_ptr<eng::Texture>& candy = asset("k1b_candy");
  for (Vec2 source : HOPPERS) {
    for (int j = 0; j < 4; ++j) {
      // Each candy falls 96 px and starts over. At phase 0 the four are at 0, 16, 32 and 48, which
      // spreads them along the stream.
      const float drop = static_cast<float>(std::fmod(34.0 * phase + 16.0 * j, 96.0));
      const Vec2 at{source.x - 10 - 0.22f * drop - 2.0f * static_cast<float>(j), source.y + drop};
      canvas.draw_texture_rect(candy, {at, {9, 9}}, CANDY_TINTS[j]);
    }
  }
  draw_text_at(canvas, {1036, 145}, "3", LABEL_SIZE, LABEL_COLOUR);
  draw_text_at(canvas, {1184, 145}, scale_slot == 1 ? "1 + 2" : "1", LABEL_SIZE, LABEL_COLOUR);
}

}  // namespace noralune
