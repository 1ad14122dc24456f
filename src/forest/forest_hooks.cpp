#include "src/forest/forest_hooks.hpp"

#include "engine/canvas/node2d.hpp"
#include "src/classic/game.hpp"

namespace noralune {

// No Candy Forest piece exists yet: each hook gives the answer of a stage without it. A piece
// that arrives answers here for the stages that have it (`host.forest` set, `host.sour_bodies`
// filled) and keeps these answers for the others.

void ForestHooks::build_world(Game& /*host*/) {}

void ForestHooks::build_sour_platforms(Game& host) { host.sour_bodies.clear(); }

void ForestHooks::build_window(Game& /*host*/) {}

std::unique_ptr<eng::Node2D> ForestHooks::prop(Game& /*host*/, std::string_view /*kind*/) { return nullptr; }

TextureRegion ForestHooks::backdrop(Game& /*host*/, std::string_view /*key*/) { return {}; }

void ForestHooks::add_set_piece(Game& /*host*/, const eng::Dictionary& /*record*/) {}

bool ForestHooks::lamp_enabled(const Game& /*host*/, eng::Vec2 /*lamp*/) { return true; }

bool ForestHooks::inside(const Game& /*host*/, eng::Vec2 /*point*/, float /*margin*/) { return false; }

bool ForestHooks::first_rescue(const Game& /*host*/) { return false; }

void ForestHooks::end_first_rescue(Game& /*host*/) {}

bool ForestHooks::safe(const Game& /*host*/) { return false; }

void ForestHooks::reset_transient(Game& /*host*/) {}

bool ForestHooks::boss_defeated(const Game& /*host*/) { return true; }

bool ForestHooks::enter_exit_gate(Game& /*host*/) { return false; }

double ForestHooks::boss_dawn(const Game& /*host*/) { return 0.0; }

void ForestHooks::draw_world(const Game& /*host*/, eng::Canvas& /*canvas*/) {}

eng::Dictionary ForestHooks::solved(const Game& /*host*/) { return {}; }

eng::Array ForestHooks::events(const Game& /*host*/) { return {}; }

int ForestHooks::spring_bounces(const Game& /*host*/) { return 0; }

int ForestHooks::flow_ride_ticks(const Game& /*host*/) { return 0; }

}  // namespace noralune
