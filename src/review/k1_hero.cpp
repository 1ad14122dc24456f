/*
 * Wraps a physics body and a sprite whose shared origin is the middle of the feet. The scene reads
 * the keys, passes axis and jump to `move`, then calls `animate`, which picks its frame from the
 * floor state and velocity that the move left behind. The clock, the facing and the hurt time
 * belong to the scene.
 */
#include "src/review/k1_hero.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/input/keys.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/texture_cache.hpp"

namespace noralune {

namespace {
constexpr eng::Vec2 BOX{15, 30};
constexpr uint32_t HERO_LAYER = 1u << 1;  // layer 2
constexpr uint32_t WORLD_MASK = 1u;       // layer 1
constexpr eng::Vec2 SHEET_OFFSET{-48, -104};
constexpr float SHEET_SCALE = 0.5f;
}  // namespace

K1Hero::K1Hero(eng::Node& parent, std::shared_ptr<eng::Texture> sheet, eng::Vec2 start) {
  body_ = parent.create_child<eng::CharacterBody2D>("Hero");
  body_->set_box_size(BOX);
  // Lifts the box by half its height, so it stands on the body's position instead of being centred
  // on it.
  body_->set_box_offset({0, -BOX.y / 2});
  body_->set_collision_layer(HERO_LAYER);
  // Must match the layer `add_solid` bodies are on, or the hero falls through the grounds.
  body_->set_collision_mask(WORLD_MASK);
  body_->position = start;
  actor_ = body_->create_child<eng::Sprite2D>("Actor");
  actor_->set_texture(std::move(sheet));
  actor_->set_hframes(4);
  actor_->set_vframes(5);
  actor_->set_centered(false);
  // The offset is in sheet pixels and is scaled too, so the frame's corner lands at (-24, -52)
  // from the feet.
  actor_->set_offset(SHEET_OFFSET);
  actor_->scale = {SHEET_SCALE, SHEET_SCALE};
}

eng::Vec2 K1Hero::feet() const { return body_->position; }

void K1Hero::put(eng::Vec2 point) {
  body_->position = point;
  // Without this, the fall speed would carry on from the new place.
  body_->velocity = {};
}

void K1Hero::move(float axis, bool jump, bool was_on_floor, double dt, float x_min, float x_max) {
  body_->velocity.x = RUN * axis;
  body_->velocity.y += GRAVITY * static_cast<float>(dt);
  // Set after gravity, so a jump starts at exactly -278 and rises about 278² / (2 × 740) = 52 px.
  if (jump && was_on_floor) body_->velocity.y = JUMP;
  body_->move_and_slide();
  // Applied after the slide, so the limits hold even where no wall stands.
  body_->position.x = std::clamp(body_->position.x, x_min, x_max);
}

void K1Hero::animate(double time, float axis, int facing, double hurt_time) {
  const bool on_floor = body_->is_on_floor();
  int frame;
  if (on_floor && std::abs(axis) > 0.1f) {
    // Frames 4 to 11 at 14 per second: time 1.0 gives 4 + 14 % 8 = 10. Standing uses 0 to 3.
    frame = 4 + static_cast<int>(time * 14.0) % 8;
  } else if (on_floor) {
    frame = static_cast<int>(time * 3.0) % 4;
  } else {
    frame = body_->velocity.y < 0 ? 12 : 13;
  }
  actor_->set_frame(frame);
  // A negative x scale mirrors the sprite about the feet. `facing` must be 1 or -1; 0 would
  // flatten it to nothing.
  actor_->scale = {SHEET_SCALE * static_cast<float>(facing), SHEET_SCALE};
  // While hurt, visibility swaps 12 times a second: at time 0.25 the step is 3, odd, so the sprite
  // is hidden.
  actor_->visible = hurt_time <= 0 || static_cast<int>(time * 12.0) % 2 == 0;
}

std::shared_ptr<eng::Texture> K1Hero::load_sheet(const eng::Files& files) {
  if (files.file_exists(SHEET)) {
    if (auto image = eng::Image::load(files, SHEET)) return std::make_shared<eng::Texture>(std::move(image).value());
  }
  // Reached both when the file is absent and when it cannot be decoded.
  eng::log_error(std::string("Missing asset ") + SHEET);
  return eng::TextureCache::placeholder();
}

float K1Hero::key_axis(const eng::Input& input) {
  float axis = 0;
  if (input.is_physical_key_pressed(eng::Key::D) || input.is_physical_key_pressed(eng::Key::RIGHT)) axis += 1;
  if (input.is_physical_key_pressed(eng::Key::A) || input.is_physical_key_pressed(eng::Key::LEFT)) axis -= 1;
  return axis;
}

bool K1Hero::key_jump(const eng::Input& input) { return input.is_action_just_pressed("ui_accept"); }

}  // namespace noralune
