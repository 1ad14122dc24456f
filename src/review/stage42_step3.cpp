// The full-stage prototype's set-up and its record operations: props, standing surfaces, notes,
// targets, carried items, balloon gadgets, candies, crates, awnings and cages.
#include "src/review/stage42_step3.hpp"

#include <algorithm>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/art.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/review_label.hpp"
#include "src/runtime/stage_drawer.hpp"

namespace noralune {

namespace {

constexpr float ART_SCALE = 0.25f;
constexpr int DECOR_Z = -1;
constexpr int PROP_Z = 2;
constexpr int EFFECTS_Z = 3;
constexpr int CANDY_Z = 4;
constexpr int BUBBLE_Z = 9;
constexpr int NOTE_Z = 15;
constexpr eng::Color DECOR_TINT{0.85f, 0.8f, 0.88f, 0.58f};
constexpr Vec2 CANDY_SIZE{16, 14};
constexpr float SURFACE_INSET = 2.0f;
constexpr float SURFACE_HEIGHT = 4.0f;
constexpr float ONE_WAY_MARGIN = 2.0f;
constexpr float STAND_SLACK = 3.0f;
constexpr float CRATE_Y = 200.0f;
constexpr float CRATE_TIER = 24.0f;
constexpr Vec2 TENT_BUBBLE{64, 15};
constexpr Vec2 TENT_GADGET{82, 20};
constexpr Vec2 CAGE_INSET{3, 2};
constexpr Vec2 CAGE_SHRINK{6, 2};
constexpr Vec2 HINT_AT{8, 39};
constexpr const char* READY =
    "STAGE42_STEP3_READY 40 screens; 10 puzzles; 5 mechanics; no enemies";

// Drops the fraction, so 1200.5 gives 1200.
std::string whole(float v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

Stage42Step3::Stage42Step3() : Stage42Step3("Stage42Step3") {}
Stage42Step3::Stage42Step3(std::string name) : K1GroundStep2C(std::move(name)) {}
Stage42Step3::~Stage42Step3() = default;

void Stage42Step3::setup() {
  // 1. The whole of step 2c.
  K1GroundStep2C::setup();
  assets_ = std::make_unique<K1Pictures>(
      get_tree()->os().files(), [this](std::string_view key) { return asset_folders(key); },
      "Stage 4-2 prop picture does not load: ");
  // 2. The stage's width and its exit arch.
  data.width = LENGTH;
  gate->position = {GATE_X, GROUND_Y};
  // 3. The step-2c islands' bodies go.
  std::vector<eng::Node*> old_bodies;
  // Bodies are gathered first and removed afterwards, because removing a child would change the
  // list being walked. This has to happen before the builders run, or the new islands' bodies
  // would go as well.
  for (const auto& child : world->children()) {
    if (dynamic_cast<eng::StaticBody2D*>(child.get())) old_bodies.push_back(child.get());
  }
  for (eng::Node* body : old_bodies) world->remove_child(body);
  // 4. The builders.
  build_floor();
  extend_background();
  build_market();
  build_tram();
  build_prism();
  build_garden();
  build_canal();
  build_breathing_spaces();
  // 5 and 6.
  build_overlays();
  // Set only once the stage and its overlays are complete; until then the Effects drawer draws
  // nothing.
  initialized = true;
  update_view(0);
  eng::print_line(READY);
}

void Stage42Step3::build_overlays() {
  effects = world->add_child(std::make_unique<StageDrawer>("Effects", EFFECTS_Z, [this](eng::Canvas& c) {
    if (initialized) draw_effects(c);
  }));
  suspended_bubble = world->create_child<eng::Sprite2D>("SuspendedBubble");
  suspended_bubble->set_texture(asset("bubble"));
  suspended_bubble->set_centered(false);
  suspended_bubble->scale = {ART_SCALE, ART_SCALE};
  suspended_bubble->z_index = BUBBLE_Z;
  suspended_bubble->visible = false;
  hint = hud->get_parent()->create_child<eng::Label>("HintLabel");
  review_label_look(*hint, 8, eng::Color::hex("#fff4bd"), eng::Color::hex("#392838"));
  hint->set_position(HINT_AT);
}

// Virtual and called through this by the picture store, so a derived step can answer with other
// folders.
std::vector<std::string> Stage42Step3::asset_folders(std::string_view) const { return {ART3, R1}; }

const std::shared_ptr<eng::Texture>& Stage42Step3::asset(std::string_view key) {
  // Creates the store on first use, so pictures can be asked for before setup reaches its own
  // creation of it.
  if (!assets_) {
    assets_ = std::make_unique<K1Pictures>(
        get_tree()->os().files(), [this](std::string_view k) { return asset_folders(k); },
        "Stage 4-2 prop picture does not load: ");
  }
  return assets_->get(key);
}

const std::vector<std::string>& Stage42Step3::missing_assets() const {
  static const std::vector<std::string> none;
  return assets_ ? assets_->missing() : none;
}

// --- Records -------------------------------------------------------------------------------------

PropEntry* Stage42Step3::prop(std::string_view id) {
  auto it = props.find(id);
  return it == props.end() ? nullptr : &it->second;
}

const PropEntry* Stage42Step3::prop(std::string_view id) const {
  auto it = props.find(id);
  return it == props.end() ? nullptr : &it->second;
}

// Makes the sprite, an optional standing surface and the record that the other methods look up by
// id. A negative top means no surface; a top of 0 or more is its distance below the sprite's upper
// edge. The stored size is the drawn one, a quarter of the picture's.
PropEntry& Stage42Step3::obj(const std::string& id, const std::string& art, Vec2 top_left, float top, bool decor) {
  const std::shared_ptr<eng::Texture>& picture = asset(art);
  auto* sprite = world->create_child<eng::Sprite2D>(id);
  sprite->set_texture(picture);
  sprite->set_centered(false);
  sprite->scale = {ART_SCALE, ART_SCALE};
  sprite->position = top_left;
  sprite->z_index = decor ? DECOR_Z : PROP_Z;
  if (decor) sprite->modulate = DECOR_TINT;
  PropEntry entry;
  entry.id = id;
  entry.art = art;
  entry.sprite = sprite;
  entry.home = top_left;
  entry.top = top;
  entry.size = picture->size() * ART_SCALE;
  if (top >= 0) {
    auto* body = world->create_child<eng::StaticBody2D>(id + "_top");
    body->position = top_left + Vec2(SURFACE_INSET, top);
    // A picture 160 wide is drawn 40 wide and gets a strip of 36 by 4. Shapes are placed by their
    // centre, so half the strip puts its corner on the body's position. The layout export repeats
    // this sum in disabled_top.
    const Vec2 strip{std::max(1.0f, entry.size.x - 2 * SURFACE_INSET), SURFACE_HEIGHT};
    const int shape = body->add_rectangle(strip, strip * 0.5f);
    body->set_shape_one_way(shape, true, ONE_WAY_MARGIN);
    entry.body = body;
  }
  // Tested before the entry is stored, as afterwards the id would be found every time. Reusing an
  // id replaces the record but keeps its first place in the order.
  if (!props.contains(id)) prop_order.push_back(id);
  props[id] = entry;
  return props[id];
}

// Moves a prop's sprite and standing surface to a new top-left point, taking along a player who
// stands on it. An unknown id is ignored. The home stays as it was, so the starting place can
// still be read from it.
void Stage42Step3::shift(std::string_view id, Vec2 point) {
  PropEntry* entry = prop(id);
  if (!entry || !entry->sprite) return;
  const Vec2 old = entry->sprite->position;
  const Vec2 delta = point - old;
  if (entry->body) {
    // The player counts as a rider when on the floor, strictly between the prop's sides and within
    // 3 units of its surface. With the sprite at y 150 and a top of 7, that is a player y from 154
    // to 160. The test uses the old position, so it must run before anything is moved.
    Player* hero = player.get();
    if (hero && hero->is_on_floor() && std::abs(hero->position.y - (old.y + entry->top)) <= STAND_SLACK &&
        hero->position.x > old.x && hero->position.x < old.x + entry->size.x) {
      hero->position += delta;
    }
    entry->body->position = point + Vec2(SURFACE_INSET, entry->top);
  }
  entry->sprite->position = point;
}

void Stage42Step3::enable_top(std::string_view id, bool on) {
  PropEntry* entry = prop(id);
  // The body stays in the world with layer 0, so the surface can be switched back on; props
  // without one are left alone.
  if (entry && entry->body) entry->body->set_collision_layer(on ? 1u : 0u);
}

eng::Label* Stage42Step3::note(const std::string& text, Vec2 point) {
  auto* label = world->create_child<eng::Label>("Note", text);
  review_label_look(*label, 7, eng::Color::hex("#fff1d4"), eng::Color::hex("#38232d"));
  label->set_position(point);
  // Measured after the look is applied, since the font size changes the minimum size.
  label->set_size(label->get_minimum_size());
  label->z_index = NOTE_Z;
  notes.push_back(label);
  return label;
}

// The owner is the id itself, so a target named after a prop belongs to that prop.
void Stage42Step3::target(const std::string& id, Vec2 p, const std::string& kind, int64_t arg) {
  InteractionTarget t;
  t.id = id;
  t.owner = id;
  t.kind = kind;
  t.arg = arg;
  t.p = p;
  targets.push_back(std::move(t));
}

void Stage42Step3::carry_item(const std::string& id, const std::string& art, Vec2 top_left) {
  const PropEntry& entry = obj(id, art, top_left);
  items[id] = CarryItem{top_left, false};
  // The target sits at the item's centre: a 16 by 20 item at (100, 50) is picked up at (108, 60).
  target(id, top_left + entry.size * 0.5f, "pickup");
}

void Stage42Step3::gadget(const std::string& id, const std::string& kind, Vec2 p) {
  BalloonGadget g;
  g.id = id;
  g.owner = id;
  g.kind = kind;
  g.p = p;
  gadgets.push_back(std::move(g));
}

void Stage42Step3::sweet(Vec2 point) {
  auto* candy = world->create_child<eng::Sprite2D>("Candy");
  const std::shared_ptr<eng::Texture> picture = get_tree()->service<Art>().texture("candy");
  candy->set_texture(picture);
  const Vec2 size = picture ? picture->size() : Vec2(1, 1);
  // Stretches whatever picture is loaded to 16 by 14: one of 64 by 56 gets a scale of 0.25 both
  // ways. The lower limit of 1 prevents division by zero for an empty picture.
  candy->scale = {CANDY_SIZE.x / std::max(1.0f, size.x), CANDY_SIZE.y / std::max(1.0f, size.y)};
  candy->position = point;
  candy->z_index = CANDY_Z;
  // Points and sprites are added in pairs, so one index serves both lists.
  candies.push_back(point);
  candy_sprites.push_back(candy);
}

void Stage42Step3::stack(float x, int tiers) {
  for (int j = 0; j < tiers; ++j) {
    // Tiers rise by 24 from y 200: 200, 176, 152. The id holds the whole part of x and the tier,
    // as in crate_1200_0, so two stacks must not share the same whole x.
    obj("crate_" + whole(x) + "_" + std::to_string(j), "crate", {x, CRATE_Y - CRATE_TIER * static_cast<float>(j)}, 1);
  }
}

// Builds an awning with a standing surface 7 below its top, a hidden bubble and a gadget under the
// awning's id. At (100, 50) the bubble goes to (164, 65) and the gadget to (182, 70).
void Stage42Step3::tent(const std::string& id, float x, float y) {
  obj(id, "awning", {x, y}, 7);
  obj(id + "_bubble", "bubble", Vec2(x, y) + TENT_BUBBLE).sprite->visible = false;
  gadget(id, "awning", Vec2(x, y) + TENT_GADGET);
}

void Stage42Step3::shutter(const std::string& id, float x, float y) {
  PropEntry& cage = obj(id, "cage", {x, y});
  auto* barrier = world->create_child<eng::StaticBody2D>(id + "_barrier");
  // The barrier is inset by 3 at each side and 2 at the top, and ends level with the cage's foot:
  // a 48 by 60 cage gets a body of 42 by 58, from (3, 2) to (45, 60).
  barrier->position = Vec2(x, y) + CAGE_INSET;
  const Vec2 size{std::max(1.0f, cage.size.x - CAGE_SHRINK.x), std::max(1.0f, cage.size.y - CAGE_SHRINK.y)};
  barrier->add_rectangle(size, size * 0.5f);
  // Written through the reference that obj returned, so the stored record itself holds the
  // barrier.
  cage.barrier = barrier;
}

}  // namespace noralune
