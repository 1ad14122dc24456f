#include "src/classic/player.hpp"

#include <limits>

#include "src/classic/game.hpp"

namespace noralune {

Player::Player() : eng::CharacterBody2D("Player") {
  set_collision_layer(BODY_LAYER);
  set_collision_mask(BODY_MASK);
  z_index = LAYER;
}

Player::~Player() = default;

Game* Player::classic() const { return dynamic_cast<Game*>(game); }

// --- Movement ------------------------------------------------------------------------------------

Vec2 Player::up_dir() const {
  // Built with the rules of the heroine's up direction on and off gum tracks.
  return {0, -1};
}

Vec2 Player::body_point(float /*distance*/) const {
  // Built with the rules of the point on her body that others measure against.
  return position;
}

void Player::pop_balloons() {
  // Built with the rules of the end of a balloon flight.
}

// --- Bubble and breath ---------------------------------------------------------------------------

bool Player::bubble_available() const {
  // Built with the rules of breath and the recovery after exhaustion.
  return false;
}

void Player::exhaust_bubble() {
  // Built with the rules of running out of breath.
}

void Player::pop() {
  // Built with the rules of popping the bubble and the world 3 launch.
}

bool Player::sweet_spot() const {
  // Built with the rules of the world 3 perfect pop.
  return false;
}

double Player::bubble_seconds_left() const {
  // Built with the rules of the low-breath estimate.
  return std::numeric_limits<double>::infinity();
}

bool Player::bubble_warning() const {
  // Built with the rules of the low-breath warning.
  return false;
}

double Player::bubble_warning_pulse() const {
  // Built with the rules of the low-breath warning pulse.
  return 0.0;
}

bool Player::shielded() const {
  // Built with the rules of the bubble absorbing an enemy hit.
  return false;
}

float Player::window_radius() const {
  // Built with the rules of the Candy Forest bubble window's size.
  return 0.0f;
}

bool Player::window_open() const {
  // Built with the rules of the bubble window being open.
  return false;
}

double Player::window_left() const {
  // Built with the rules of the window linger.
  return 0.0;
}

void Player::close_window() {
  // Built with the rules of ending the window linger.
}

void Player::set_frame(int /*f*/) {
  // Built with the rules of the heroine's animations and their overrides.
}

void Player::draw_balloons(eng::Canvas& /*canvas*/) const {
  // Built with the rules of drawing the balloon flight and its countdown.
}

// --- Gum tracks ------------------------------------------------------------------------------------

Vec2 Player::segment_dir() const {
  // Built with the rules of the gum track's direction.
  return {};
}

float Player::track_length() const {
  // Built with the rules of the gum track's length.
  return 0.0f;
}

void Player::city_step(double /*dt*/) {
  // Built with the rules of the stage 4-1 step: riding a track, or the free bubble press.
}

int Player::stick_up() const {
  // Built with the rules of climbing up and down gum walls with sticks, keys and the touch joystick.
  return 0;
}

void Player::ride_track(double /*dt*/) {
  // Built with the rules of riding a gum track: climbing, breath, salt, ends and the trail.
}

void Player::turn_corner(int /*index*/, float /*end_fraction*/) {
  // Built with the rules of moving onto a linked gum track.
}

void Player::land(Vec2 /*point*/) {
  // Built with the rules of landing at the end of a gum track.
}

void Player::detach(Vec2 /*velocity*/) {
  // Built with the rules of letting go of a gum track.
}

Vec2 Player::free_spot(Vec2 point, Vec2 /*escape*/, std::optional<Vec2> /*anchor*/) const {
  // Built with the rules of the free-spot search around a point.
  return point;
}

void Player::try_attach() {
  // Built with the rules of gripping a gum track in reach.
}

void Player::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of the heroine's balloons, shield, magnet, glide canopy and sweet-spot ring.
}

// --- Hooks -------------------------------------------------------------------------------------------

void Player::enter_tree() {
  // Built with the rules of the heroine's body and visuals.
}

void Player::physics_process(double /*dt*/) {
  // Built with the rules of the heroine's physics step, in its fixed order.
}

void Player::press_bubble(double /*dt*/) {
  // Built with the rules of what a bubble press does in Candy Forest and on the other classic stages.
}

void Player::hold_bubble(double /*dt*/) {
  // Built with the rules of holding and releasing the bubble and refilling breath.
}

void Player::animate(double /*dt*/) {
  // Built with the rules of the heroine's animation clock and walk phase.
}

}  // namespace noralune
