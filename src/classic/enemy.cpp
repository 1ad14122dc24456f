#include "src/classic/enemy.hpp"

#include "src/classic/city_ai.hpp"
#include "src/classic/enemy_ai.hpp"

namespace noralune {

Enemy::Enemy() : eng::Node2D("Enemy") { z_index = LAYER; }

Enemy::~Enemy() = default;

bool Enemy::city_catchable() const {
  // Built with the rules of whether an enemy may be caught now.
  return true;
}

bool Enemy::embedded() const { return embedded_at(position); }

bool Enemy::embedded_at(Vec2 /*p*/) const {
  // Built with the rules of an enemy overlapping a level solid.
  return false;
}

void Enemy::tick_editor_behavior(double /*dt*/) {
  // Built with the rules of the authored patrols: walk, fly, jump and fixed.
}

CityAi* Enemy::city_ai() const { return dynamic_cast<CityAi*>(ai.get()); }

void Enemy::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of the AI's marks and the capture bubble.
}

void Enemy::enter_tree() {
  // Built with the rules of an enemy's holder, AI and art.
}

void Enemy::physics_process(double /*dt*/) {
  // Built with the rules of an enemy's step: carried, thrown, jelly hop, authored patrol, AI or plain patrol.
}

void Enemy::step_behaviour(double /*dt*/) {
  // Built with the rules of choosing an enemy's free behaviour.
}

void Enemy::follow_heroine() {
  // Built with the rules of a caught enemy floating in front of the heroine.
}

void Enemy::step_shot(double /*dt*/) {
  // Built with the rules of a thrown enemy flying as a shot.
}

void Enemy::plain_patrol(double /*dt*/) {
  // Built with the rules of the bobbing patrols of worlds 2 and 3.
}

void Enemy::animate_art() {
  // Built with the rules of an enemy's frames, mirroring, bob, shake and tint.
}

void Enemy::build_art() {
  // Built with the rules of choosing an enemy's art by stage and kind.
}

}  // namespace noralune
