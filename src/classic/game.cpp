// The classic stage host: what it is (the contract answers that depend on the stage alone) and
// how it builds its stage when it enters the tree. The play loop, hits and the end are in
// game_play.cpp, the services it offers its actors in game_services.cpp, and the camera,
// backdrops and world drawing in game_view.cpp.
#include "src/classic/game.hpp"

#include <algorithm>

#include "engine/audio/audio_player.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/decor_placement.hpp"
#include "src/classic/visual_defaults_profile.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/classic/reference_art.hpp"
#include "src/classic/stage_atmosphere.hpp"
#include "src/classic/stage_music.hpp"
#include "src/forest/forest_hooks.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/stage_ui/hud.hpp"

namespace noralune {

namespace {

// The packaged visuals of the code-built stages' extra layout records, by stage id.
// World 2 decor: a honey tree whose picture's top-left corner lies here from the prop's origin.
constexpr const char* HONEY_TREE = "assets/art/honey_tree.svg";
constexpr Vec2 HONEY_TREE_CORNER{-35, -190};
// On Candy Forest stages a solid exactly this high is a one-way ledge.
constexpr float LEDGE_HEIGHT = 18.0f;
// The pause box of the HUD strip, in strip units.
constexpr Rect2 PAUSE_BOX{444, 4, 31, 28};
// Half of the 480-unit design width. Canopy stages keep x but get their own y in build_camera.
constexpr Vec2 CAMERA_START{240, 135};

// Stage 1-2: props that stand sunk into the ground, and by how much (times their height scale).
struct GroundSink {
  std::string_view kind;
  float depth;
};
constexpr GroundSink GROUND_SINKS[] = {{"treehouse_round", 64.0f}, {"clock_tree_r1", 56.0f}};

// Turns the zero-based indices into the one-based id used in layout file names and record lookups:
// chapter 3, stage 0 gives "4-1".
std::string stage_id(int chapter, int stage) { return std::to_string(chapter + 1) + "-" + std::to_string(stage + 1); }

// An invisible look for every state of a button.
eng::StyleBoxFlat empty_look() {
  eng::StyleBoxFlat box;
  box.bg_color = eng::Color(0, 0, 0, 0);
  box.draw_center = false;
  return box;
}

}  // namespace

// Widens the two floats to doubles in a plain array, so the record holds only generic variant
// values.
eng::Dictionary DamageRecord::to_dictionary() const {
  return {{"position", eng::Array{static_cast<double>(position.x), static_cast<double>(position.y)}},
          {"fall", fall},
          {"seconds", seconds}};
}

Game::Game() : StageHost("Game") { z_index = WORLD_LAYER; }

// Defined here because the header only forward-declares CityEconomy, and destroying the unique_ptr
// to it needs the complete type.
Game::~Game() = default;

// --- What the stage is ---------------------------------------------------------------------------

bool Game::is_forest() const { return Levels::forest_world(chapter); }

bool Game::city_stage() const { return Levels::city_stage(chapter, stage); }

// Tells whether the candy economy is live, not whether it exists: enter_tree creates the economy
// object on every stage it builds.
bool Game::economy_enabled() const { return is_forest() || city_stage(); }

// The economy is null until the stage is built, so a balance asked for earlier is 0.
int64_t Game::candy_balance() const { return economy ? economy->wallet() : 0; }

eng::Signal<bool, eng::Dictionary>& Game::end_signal() { return finished; }

eng::Signal<>* Game::shop_requested_signal() { return &shop_requested; }

bool Game::offers_toast() const { return true; }

ShopEconomy* Game::shop_economy() { return economy.get(); }

// Gives nullptr both when no controls are set and when they are of another type, so callers must
// check the result.
Controls* Game::touch_controls() const { return dynamic_cast<Controls*>(controls); }

const eng::Node& Game::view() const { return view_of(*this); }

// Both tops are taken from the same view and subtracted: a safe top at y 12 under a visible top at
// y -8 gives an inset of 20.
float Game::safe_top_inset() const {
  const eng::Node& v = view();
  return ScreenLayout::safe_rect(v).position.y - ScreenLayout::geometry(v).visible.position.y;
}

// --- Building ------------------------------------------------------------------------------------

void Game::enter_tree() {
  if (economy) return;  // built already: a host builds its stage once
  // Availability: a stage the catalogue does not offer removes its host and builds nothing.
  if (!Levels::available(chapter, stage)) {
    // The host stays alive until the queued free takes effect, so its update is switched off
    // first: there is no heroine, camera or HUD for it to work on.
    set_physics_process(false);
    queue_free();
    return;
  }
  // The level dictionary: the authored level (a copy, so play never changes it) or the code-built one.
  data = authored_data ? authored_data->duplicate() : Levels::make(chapter, stage).value_or(LevelData{});
  // Until a lamp moves it, the respawn point is the spawn point.
  checkpoint = data.spawn;
  get_tree()->service<ContentPaths>().install_debug_overlay(*this, "stages/" + stage_id(chapter, stage) + "_layout.json");
  // This pointer doubles as the built mark tested at the top of the function, so nothing before
  // this line may count on a second entry being turned away.
  economy = std::make_unique<CityEconomy>(*this);
  // Textures filter nearest-neighbour by default, so everything below keeps the pixel art sharp.
  build_backdrops();
  auto air = std::make_unique<StageAtmosphere>();
  air->game = this;
  atmosphere = add_child(std::move(air));
  place_decor();
  for (Vec2 oven : data.ovens) {
    auto* piece = add_child(get_tree()->service<ReferenceArt>().piece("oven"));
    piece->position = oven;
    piece->z_index = OVEN_LAYER;
  }
  build_solids();
  build_forest();
  build_lifts();
  for (const EnemySpec& spec : data.enemies) spawn_enemy(spec);
  build_extra_records();
  build_candies();
  build_player();
  build_camera();
  build_hud();
  build_audio();
  build_hints();
}

void Game::exit_tree() {
  // Null when the stage was unavailable and nothing was built. The effect slots below are checked
  // for the same reason.
  if (music) {
    music->stop();
    music->stream.reset();
  }
  for (eng::AudioPlayer* player : effects) {
    if (!player) continue;
    player->stop();
    player->stream.reset();
  }
}

void Game::build_backdrops() {
  TextureRegion picture;
  if (is_forest()) {
    picture = ForestHooks::backdrop(*this, "backdrop_forest_day");
  } else if (city_stage()) {
    picture = get_tree()->service<CityArt>().backdrop();
  } else {
    picture = get_tree()->service<ReferenceArt>().backdrop(chapter);
  }
  // Makes one copy of the picture for slot i. The sprite is added even when the region is invalid,
  // so the slot holds a node without a texture rather than a null pointer.
  auto make = [&](int i, int layer, const TextureRegion& region) {
    auto sprite = std::make_unique<eng::Sprite2D>(layer == BACKDROP_LAYER ? "Backdrop" : "BackdropOverlay");
    sprite->set_centered(false);
    sprite->z_index = layer;
    // Odd copies are mirrored, so when copy 0 and copy 1 stand side by side the picture's right
    // edge meets its own mirror image and the seam matches.
    sprite->set_flip_h(i % 2 == 1);
    sprite->modulate = data.tint;
    if (region.valid()) {
      sprite->set_texture(region.texture);
      // A region without area means the whole texture is used.
      sprite->set_region_enabled(region.region.has_area());
      if (region.region.has_area()) sprite->set_region_rect(region.region);
      // Measured after the region is set, because the scale must fit the visible part to the
      // design size: a part 960 wide gets 480 / 960 = 0.5. The zero check keeps the division
      // valid.
      const Vec2 own = sprite->get_rect().size;
      if (own.x > 0 && own.y > 0) sprite->scale = ScreenLayout::DESIGN / own;
    }
    return add_child(std::move(sprite));
  };
  for (int i = 0; i < BACKDROP_COUNT; ++i) {
    backdrops[static_cast<size_t>(i)] = make(i, BACKDROP_LAYER, picture);
    // The overlays start with the same picture as the backdrops. In other worlds these slots stay
    // null.
    if (is_forest()) backdrop_overlays[static_cast<size_t>(i)] = make(i, BACKDROP_OVERLAY_LAYER, picture);
  }
}

// Turns each decor item into a prop, settles its place, and keeps only the items that got one. A
// dropped item enters neither decor_nodes nor kept, which is what keeps the node list and
// data.decor index for index in step.
void Game::place_decor() {
  eng::SceneTree& tree = *get_tree();
  DecorPlacement& placement = tree.service<DecorPlacement>();
  std::vector<Rect2> occupied;
  std::vector<DecorItem> kept;
  for (DecorItem& item : data.decor) {
    // The prop of the item's world.
    std::unique_ptr<eng::Node2D> prop;
    Vec2 prop_scale{item.scale, item.scale};
    if (is_forest()) {
      prop = ForestHooks::prop(*this, item.kind);
      prop_scale = prop_scale * 0.25f;
    } else if (city_stage()) {
      prop = tree.service<CityArt>().prop(item.kind);
      prop_scale = prop_scale * 0.25f;
    } else if (Levels::oven_world(chapter)) {
      auto tree_sprite = std::make_unique<eng::Sprite2D>("HoneyTree");
      tree_sprite->set_texture(tree.service<ContentPaths>().load_texture(HONEY_TREE));
      tree_sprite->set_centered(false);
      tree_sprite->set_offset(HONEY_TREE_CORNER);
      prop = std::move(tree_sprite);
    } else if (Levels::wind_world(chapter)) {
      prop = tree.service<ReferenceArt>().piece(item.kind_index == 0 ? "cloud_palace" : "island_cloud");
    }
    if (!prop) continue;  // no art for it (stage 4-1, Candy Forest)
    prop->scale = prop_scale;

    if (item.frozen_transform) {
      // Authored layouts put the prop exactly where it was placed.
      prop->position = item.frozen_transform->position;
      // The frozen scale replaces the one computed above, including its 0.25 factor. This branch
      // also skips the ground search and the crowding test, so an authored prop is never dropped
      // here.
      prop->scale = item.frozen_transform->scale;
    } else {
      const bool shop = item.shop != nullptr;
      std::vector<Rect2> alone;  // plain forest decor neither avoids nor blocks other decor
      std::vector<Rect2>& against = is_forest() && !shop ? alone : occupied;
      // The prop is already scaled at this point, so the search works with its final size. An
      // empty result means no place was found.
      std::optional<DecorPlacement::Placement> placed = placement.ground(*prop, item.pos, data.solids, against);
      if (!placed) {
        // A shop whose building found no place leaves the shop list too, so no shop is left
        // without its prop.
        if (shop) std::erase(data.shops, item.shop);
        continue;
      }
      if (is_forest() && !shop) {
        // One prop of a kind per screen column of 480.
        const auto column = [](float x) { return static_cast<int>(x / ScreenLayout::DESIGN.x); };
        // Compares the settled positions, not the requested ones. Props of one kind at x 100 and
        // 470 share column 0, so the later one is dropped; one at 490 falls in column 1 and stays.
        const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const DecorItem& other) {
          return other.kind == item.kind && column(other.pos.x) == column(placed->base.x);
        });
        if (crowded) continue;
      }
      // Written back so that later crowding tests, and whoever reads data.decor afterwards, see
      // where the prop really stands.
      item.pos = placed->base;
      item.visible = placed->visible;
      if (shop) {
        item.shop->pos = placed->base;
        // The icon is centred over the visible part, 12 units above its top. The forest clock shop
        // overrides this with a fixed offset from its base.
        item.shop->icon_pos = Vec2{placed->visible.center().x, placed->visible.position.y - 12};
        if (is_forest() && item.shop->type == "clock") item.shop->icon_pos = placed->base + Vec2{-45, -58};
      }
    }

    if (Levels::canopy_stage(chapter, stage)) {
      for (const GroundSink& sink : GROUND_SINKS) {
        if (item.kind != sink.kind) continue;
        const float depth = sink.depth * std::abs(prop->scale.y);
        // A sink already recorded on the item counts as applied, so only the difference is added:
        // a depth of 16 with 10 recorded moves the prop 6 down. The visible rectangle's top drops
        // by 6 and its height shrinks by 6, leaving its bottom edge in place.
        const float change = depth - item.ground_sink.value_or(0.0f);
        prop->position.y += change;
        item.ground_sink = depth;
        if (item.visible) {
          item.visible->position.y += change;
          item.visible->size.y -= change;
        }
      }
    }

    prop->modulate = data.tint;
    prop->z_index = item.editor_z;
    if (item.editor_flip) {
      // A sprite flips its picture without touching its scale. Other props are mirrored about
      // their origin by negating the x scale.
      if (auto* sprite = dynamic_cast<eng::Sprite2D*>(prop.get())) {
        sprite->set_flip_h(true);
      } else {
        prop->scale.x = -prop->scale.x;
      }
    }
    decor_nodes.push_back(add_child(std::move(prop)));
    kept.push_back(std::move(item));
  }
  // The loop moved the kept items out of data.decor, so the old list holds emptied entries until
  // this replaces it.
  data.decor = std::move(kept);
}

void Game::build_solids() {
  for (const Rect2& rect : data.solids) {
    auto body = std::make_unique<eng::StaticBody2D>("Solid");
    body->set_collision_layer(1);
    body->set_collision_mask(Player::BODY_LAYER);
    // The body sits at the rectangle's centre with a shape of the full size: a solid at (100, 200)
    // sized 60 by 18 has its body at (130, 209).
    body->position = rect.center();
    const int shape = body->add_rectangle(rect.size);
    // The comparison is exact: 18 is held exactly by a float, and a solid 18.5 high stays solid
    // from all sides.
    if (is_forest() && rect.size.y == LEDGE_HEIGHT) body->set_shape_one_way(shape, true);
    solid_bodies.push_back(add_child(std::move(body)));
  }
}

void Game::build_forest() {
  if (is_forest()) ForestHooks::build_world(*this);
  // Called for every world, unlike the calls around it, which need the Candy Forest.
  ForestHooks::build_sour_platforms(*this);
  if (Levels::forest_world(chapter)) ForestHooks::build_window(*this);
}

void Game::build_lifts() {
  for (size_t i = 0; i < data.lifts.size(); ++i) {
    auto lift = std::make_unique<BubbleLift>();
    lift->game = this;
    // The index ties the actor to its entry in data.lifts. It is set, like the host and the spec,
    // before the lift enters the tree.
    lift->index = static_cast<int>(i);
    lift->spec = data.lifts[i];
    lifts.push_back(add_child(std::move(lift)));
  }
}

Enemy* Game::spawn_enemy(const EnemySpec& record) {
  auto enemy = std::make_unique<Enemy>();
  enemy->kind = record.kind;
  enemy->home = record.pos;
  enemy->position = record.pos;
  enemy->patrol = record.range;
  enemy->game = this;
  enemy->lift = record.lift;
  // A recorded direction of 0 means none was given, and the enemy then starts with 1.
  enemy->direction = record.editor_direction != 0 ? record.editor_direction : 1;
  enemy->spec = record.editor_record.value_or(eng::Dictionary{});
  enemy->editor_behavior = record.editor_behavior;
  enemy->visibility_rule = record.visibility.empty() ? std::string("species") : record.visibility;
  Enemy* added = add_child(std::move(enemy));
  enemies.emplace_back(added);
  return added;
}

void Game::build_extra_records() {
  eng::Array records;
  // An authored level brings its own records, and the packaged ones are not added to them.
  if (authored_data) {
    records = data.extra_records;
  } else {
    // The code-built stages take theirs from the package, never from an override.
    const eng::Files& files = get_tree()->service<ContentPaths>().files();
    auto text = files.read_file(VisualDefaultsProfile::PATH, ContentPaths::MAX_DOCUMENT_BYTES);
    // A failed read is passed on as an empty optional, so the build continues without the
    // document.
    records = VisualDefaultsProfile::records(text ? std::optional<std::string>(*text) : std::nullopt, stage_id(chapter, stage));
  }
  for (const eng::Variant& record : records) {
    if (record.is_dictionary()) ForestHooks::add_set_piece(*this, record.as_dictionary());
  }
}

void Game::build_candies() {
  collectibles.clear();
  collectibles.reserve(data.candies.size());
  for (size_t i = 0; i < data.candies.size(); ++i) {
    Candy candy;
    candy.pos = data.candies[i];
    // The style list may be shorter than the candy list. A missing or empty entry leaves the
    // default "pink".
    if (i < data.candy_styles.size() && !data.candy_styles[i].empty()) candy.colour = data.candy_styles[i];
    // Hidden candies are matched by exact position, so two candies on one hidden spot are both
    // hidden.
    candy.hidden = std::find(data.hidden_candies.begin(), data.hidden_candies.end(), candy.pos) != data.hidden_candies.end();
    collectibles.push_back(std::move(candy));
  }
}

void Game::build_player() {
  auto heroine = std::make_unique<Player>();
  heroine->game = this;
  heroine->position = data.spawn;
  player = add_child(std::move(heroine));
}

void Game::build_camera() {
  camera = create_child<eng::Camera2D>("Camera");
  camera->position = CAMERA_START;
  // Puts world y 0 at the top of the safe area: with a view 270 high and an inset of 20 the centre
  // is 135 - 20 = 115, so the view starts at y -20.
  if (Levels::canopy_stage(chapter, stage)) camera->position.y = camera->view_size().y / 2 - safe_top_inset();
  camera->position_smoothing_enabled = true;
  camera->position_smoothing_speed = CAMERA_SMOOTHING;
  camera->make_current();
}

void Game::build_hud() {
  hud_layer = add_child(std::make_unique<eng::CanvasLayer>("HudLayer", HUD_CANVAS_LAYER));
  hud = hud_layer->create_child<eng::Control>("Hud");
  hud->mouse_filter = eng::MouseFilter::Ignore;
  hud->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);

  auto* touch = hud->create_child<Controls>();
  touch->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  // Without a Prefs instance the controls keep their own default visibility.
  if (Prefs* prefs = Prefs::instance()) touch->set_touch_visible(prefs->touch_controls_enabled());
  touch->pause_tapped.connect_deferred(this, [this] { pause_requested.emit(); });
  // Must be set before layout_hud runs below, since that finds the touch controls through this
  // member.
  controls = touch;

  pause_button = hud->create_child<eng::Button>("PauseButton");
  const eng::StyleBoxFlat none = empty_look();
  for (const char* look : {"normal", "hover", "pressed", "focus"}) pause_button->add_theme_stylebox_override(look, none);
  // The button and the touch controls' pause tap raise the same request, both deferred so that
  // listeners run after the input handling has finished.
  pause_button->pressed.connect_deferred(this, [this] { pause_requested.emit(); });
  layout_hud();
  hud->resized.connect(this, [this] { layout_hud(); });

  auto painter = std::make_unique<Hud>();
  painter->game = this;
  painter->mouse_filter = eng::MouseFilter::Ignore;
  painter->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  hud_painter = hud->add_child(std::move(painter));
}

void Game::layout_hud() {
  if (!pause_button) return;
  const Rect2 strip = ScreenLayout::hud_rect(view());
  // Strip units to view units: a strip 960 wide at the origin gives k = 2, so the pause box lands
  // at (888, 8) with size 62 by 56.
  const float k = strip.size.x / ScreenLayout::DESIGN.x;
  const Rect2 box{strip.position + PAUSE_BOX.position * k, PAUSE_BOX.size * k};
  pause_button->set_position(box.position);
  pause_button->set_size(box.size);
  // The touch controls get the same box as the button, so the two pause areas cannot drift apart
  // when the HUD is resized.
  if (Controls* touch = touch_controls()) touch->pause_rect = box;
}

void Game::build_audio() {
  music = create_child<eng::AudioPlayer>("Music");
  music->bus = "Music";
  // The key is the zero-based chapter, "0" for world 1, not the one-based number that stage_id
  // uses.
  const StageMusic::Track track = get_tree()->service<StageMusic>().track(std::to_string(chapter));
  music->stream = track.stream;
  music->loop = track.loops;
  music->finished.connect(this, [this] {
    // Restarts a track that does not loop by itself, until the end of the stage lets it fall
    // silent.
    if (!ended && music) music->play();
  });
  if (music->stream) music->play();
  // Bound by reference to the pointer, so each new player is stored in its slot of the array.
  for (eng::AudioPlayer*& player : effects) {
    player = create_child<eng::AudioPlayer>("Effect");
    player->bus = "Effects";
  }
  effect_index = 0;
}

void Game::build_hints() {
  auto cards = std::make_unique<ContextHints>();
  cards->game = this;
  cards->z_index = HINTS_LAYER;
  contextual_hints = hud->add_child(std::move(cards));
  // Moves the cards to the painter's index, just ahead of it in child order: with the painter at 2
  // and the cards at 3, the cards become 2 and the painter 3.
  if (hud_painter) hud->move_child(contextual_hints, hud_painter->get_index());
}

}  // namespace noralune
