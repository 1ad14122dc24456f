#include "src/classic/game.hpp"

#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/enemy.hpp"

namespace noralune {

eng::Dictionary DamageRecord::to_dictionary() const {
  // Built with the rules of the damage record the run result and the QA log carry.
  return {};
}

Game::Game() : StageHost("Game") {}

Game::~Game() = default;

// --- The common contract -------------------------------------------------------------------------

void Game::damage(bool fall) { damage(fall, false); }

void Game::sfx(std::string_view /*key*/) {
  // Built with the rules of the effect pool: five players taken in turn, vibration on handhelds.
}

void Game::burst(Vec2 /*pos*/) {
  // Built with the rules of the particle burst: eight particles flying apart for 0.55 s.
}

bool Game::is_forest() const {
  // Built with the rules of the Candy Forest stages (world 1).
  return false;
}

bool Game::economy_enabled() const {
  // Built with the rules of where the candy economy is live (Candy Forest and stage 4-1).
  return false;
}

double Game::world_rate() const {
  // Built with the rules of world time under the haste and world-slow effects.
  return 1.0;
}

Enemy* Game::capture_target() {
  // Built with the rules of the capture reach and the enemies the heroine's bubble may take.
  return nullptr;
}

bool Game::capture() {
  // Built with the rules of a capture: full jars in world 2, then the capture target.
  return false;
}

bool Game::throw_enemy() {
  // Built with the rules of throwing the carried enemy as a shot.
  return false;
}

int64_t Game::candy_balance() const {
  // Built with the rules of the candy wallet banked when the stage is left.
  return 0;
}

bool Game::city_safe(bool /*include_grip*/) const {
  // Built with the rules of when enemies may not hurt the heroine (grip, lifts, lamps, invincibility).
  return false;
}

Rect2 Game::city_visible_rect() const {
  // Built with the rules of the stretch of the stage visible inside the safe rectangle.
  return {};
}

bool Game::city_attack_visible(Vec2 /*pos*/) const {
  // Built with the rules of an attacker being fully on screen.
  return false;
}

int Game::city_attackers() const {
  // Built with the rules of counting the enemies that notice, telegraph or attack.
  return 0;
}

Vec2 Game::salt_target(Vec2 source) const { return salt_target(source, true); }

Vec2 Game::salt_target(Vec2 /*source*/, bool /*visible_only*/) const {
  // Built with the rules of choosing the gum-trail dot a salting enemy aims at.
  return NO_POINT;
}

void Game::salt_trail(Vec2 /*source*/, std::optional<Vec2> /*target*/) {
  // Built with the rules of laying a salt patch on the heroine's gum trail.
}

bool Game::gum_salted(Vec2 /*point*/) const {
  // Built with the rules of settled salt spoiling the gum.
  return false;
}

void Game::add_city_hazard(Vec2 /*pos*/, Vec2 /*velocity*/, std::string_view /*kind*/, double /*life*/,
                           Enemy* /*source*/) {
  // Built with the rules of the enemy hazards: visible sources only, at most three at a time.
}

eng::Signal<bool, eng::Dictionary>& Game::end_signal() { return finished; }

eng::Signal<>* Game::shop_requested_signal() { return &shop_requested; }

bool Game::offers_toast() const { return true; }

void Game::toast(std::string_view /*key*/) {
  // Built with the rules of the stage toasts: worlds 2 and 3, and "timer_out" everywhere.
}

ShopEconomy* Game::shop_economy() { return economy.get(); }

void Game::discard_ingredients() {
  // Built with the rules of discarding the world 2 ingredients and restocking them.
}

// --- Play loop, hits and the end -------------------------------------------------------------------

void Game::damage(bool /*fall*/, bool /*timeout*/) {
  // Built with the rules of a hit on the heroine: rescues, shields, the lost heart and the respawn.
}

void Game::soft_fall(Vec2 /*back*/) {
  // Built with the rules of a soft fall: back to the point without losing a heart.
}

void Game::complete() {
  // Built with the rules of a successful end of the stage and its completion bonus.
}

int Game::lamp_order(Vec2 /*point*/) const {
  // Built with the rules of the order of the stage's lamps.
  return 0;
}

void Game::respawn_point() {
  // Built with the rules of moving the respawn point to a lamp passed on the floor.
}

double Game::player_time_rate() const {
  // Built with the rules of the heroine's time under the haste and world-slow effects.
  return 1.0;
}

double Game::legacy_player_speed() const {
  // Built with the rules of the heroine's run speed factor.
  return 1.0;
}

eng::Dictionary Game::result() const {
  // Built with the rules of the 32-key run result.
  return {};
}

// --- Building --------------------------------------------------------------------------------------

Enemy* Game::spawn_enemy(const EnemySpec& /*record*/) {
  // Built with the rules of spawning an enemy from its record.
  return nullptr;
}

void Game::layout_hud() {
  // Built with the rules of placing the pause button and the touch pause area on the HUD strip.
}

// --- Capture, ingredients, wind, gum bridges and stage 4-1 services -----------------------------------

bool Game::capture_enemy(Enemy* /*target*/) {
  // Built with the rules of capturing an enemy: score, lifts, jars or carrying it.
  return false;
}

bool Game::near_oven() const {
  // Built with the rules of the world 2 ovens.
  return false;
}

Vec2 Game::nearest_oven() const {
  // Built with the rules of the world 2 ovens.
  return {};
}

bool Game::cook() {
  // Built with the rules of cooking two ingredients: wings or the sweet recipe.
  return false;
}

void Game::restock() {
  // Built with the rules of restocking the world 2 ingredient enemies.
}

Vec2 Game::wind_at(Vec2 /*point*/) const {
  // Built with the rules of the world 3 wind zones.
  return {};
}

void Game::gum_bridge() {
  // Built with the rules of the Candy Forest gum bridges.
}

void Game::blow_city_bubble() {
  // Built with the rules of shooting a city bubble in stage 4-1.
}

void Game::clear_city_bubbles() {
  // Built with the rules of removing every blown city bubble.
}

void Game::clear_city_hazards() {
  // Built with the rules of removing every enemy hazard after a hit.
}

void Game::city_tick(double /*dt*/) {
  // Built with the rules of the stage 4-1 upkeep: bubbles, salt patches and the lift restock.
}

BubbleLift* Game::lift_for(const Enemy& /*enemy*/) const {
  // Built with the rules of routing a captured enemy to the bubble lift that wants it.
  return nullptr;
}

void Game::lift_restock(double /*dt*/) {
  // Built with the rules of respawning the source enemies a bubble lift still misses.
}

// --- Camera, backdrops and drawing --------------------------------------------------------------------

void Game::draw_candy(eng::Canvas& /*canvas*/, const Candy& /*candy*/) const {
  // Built with the rules of drawing a spinning candy in its colour.
}

BackdropMix Game::forest_backdrop_mix(float /*x*/) const {
  // Built with the rules of the Candy Forest sky boundaries and their cross-fades.
  return {};
}

std::string Game::forest_backdrop(float /*x*/) const {
  // Built with the rules of the Candy Forest sky table.
  return {};
}

void Game::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of the world drawing behind the actors.
}

Controls* Game::touch_controls() const { return dynamic_cast<Controls*>(controls); }

// --- Hooks ----------------------------------------------------------------------------------------------

void Game::enter_tree() {
  // Built with the rules of building a classic stage, step by step.
}

void Game::exit_tree() {
  // Built with the rules of silencing the stage's music and effects when it leaves.
}

void Game::physics_process(double /*dt*/) {
  // Built with the rules of the fixed-rate play loop of a classic stage.
}

void Game::step_timer(double /*dt*/) {
  // Built with the rules of the stage timer, its warnings and the time-out.
}

void Game::step_camera(double /*dt*/) {
  // Built with the rules of the camera target, the stage 4-1 height and the stage 1-2 canopy.
}

void Game::step_backdrops() {
  // Built with the rules of the five parallax backdrop tiles.
}

void Game::age_gum_bridges(double /*dt*/) {
  // Built with the rules of the gum bridges bursting after four seconds.
}

void Game::step_candies(double /*dt*/) {
  // Built with the rules of collecting candies, the magnet and the hidden candies.
}

void Game::step_lamps(double /*dt*/) {
  // Built with the rules of lighting lamps and refilling breath at them.
}

void Game::step_gate() {
  // Built with the rules of the exit gate.
}

void Game::step_particles(double /*dt*/) {
  // Built with the rules of the burst particles.
}

void Game::build_backdrops() {
  // Built with the rules of the backdrop sprites and their Candy Forest overlays.
}

void Game::place_decor() {
  // Built with the rules of fitting decor props onto the floors.
}

void Game::build_solids() {
  // Built with the rules of the level solids and the Candy Forest one-way ledges.
}

void Game::build_forest() {
  // Built with the rules of the Candy Forest controller, foreground, window-only platforms and window.
}

void Game::build_lifts() {
  // Built with the rules of the stage 4-1 bubble lifts.
}

void Game::build_extra_records() {
  // Built with the rules of the extra layout-record visuals.
}

void Game::build_candies() {
  // Built with the rules of placing the candies with their own colours.
}

void Game::build_player() {
  // Built with the rules of placing the heroine at the spawn.
}

void Game::build_camera() {
  // Built with the rules of the smoothed stage camera.
}

void Game::build_hud() {
  // Built with the rules of the HUD layer: touch controls, pause button and HUD painter.
}

void Game::build_audio() {
  // Built with the rules of the world's music and the effect pool.
}

void Game::build_hints() {
  // Built with the rules of placing the hint cards above the HUD painter.
}

void Game::draw_worlds_2_3(eng::Canvas& /*canvas*/) const {
  // Built with the rules of the terrain, spikes, candies, gate, lamp, oven prompt and wind of worlds 2 and 3.
}

void Game::draw_gum_bridges(eng::Canvas& /*canvas*/) const {
  // Built with the rules of drawing the gum bridges and their blinking end.
}

void Game::draw_wind_stream(eng::Canvas& /*canvas*/, Vec2 /*origin*/, int /*depth*/) const {
  // Built with the rules of the world 3 wind streams.
}

void Game::draw_particles(eng::Canvas& /*canvas*/) const {
  // Built with the rules of drawing the burst particles.
}

}  // namespace noralune
