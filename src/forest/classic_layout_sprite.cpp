/*
 * Turns one layout record into child nodes when the node enters the tree: an image, and under it
 * in the tree order an optional one-way body. Everything is built in one pass and in the node's
 * own coordinates, whose origin is the record's point. Any failure on the way logs a line and
 * leaves `image` and `top` null.
 */
#include "src/forest/classic_layout_sprite.hpp"

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/player.hpp"
#include "src/forest/layout_visual_record.hpp"

namespace noralune {

ClassicLayoutSprite::ClassicLayoutSprite() : eng::Node2D("ClassicLayoutSprite") {}

ClassicLayoutSprite::~ClassicLayoutSprite() = default;

void ClassicLayoutSprite::enter_tree() {
  // The id is set before the picture is looked for, so a record whose art failed is not tried
  // again when the node re-enters the tree.
  if (image || has_meta("layout_id")) return;  // built once
  const LayoutVisualRecord r = LayoutVisualRecord::read(record);
  position = r.point;
  z_index = r.z;
  set_meta("layout_id", r.id);

  const std::string key = ContentPaths::key(r.art);
  if (key.empty()) {
    eng::print_line("[LAYOUT] Record " + r.id + ": art \"" + r.art + "\" is not a content key; it shows nothing");
    return;
  }
  std::shared_ptr<eng::Texture> t = get_tree()->service<ContentPaths>().load_texture(std::string(ContentPaths::ROOT) + key);
  if (!t) {
    eng::print_line("[LAYOUT] Record " + r.id + ": art " + key + " could not be loaded; it shows nothing");
    return;
  }
  // The size has to be read here, because the texture is moved into the sprite further down.
  const eng::Vec2 drawn = t->size() * r.scale.abs();
  const eng::Vec2 ratio = r.ratio().abs();  // the mirror is `flip`'s alone
  eng::Vec2 offset = r.preview_offset * ratio;
  // Mirrors the image's span about the record's x: with offset 10 and width 50 the span 10 to 60
  // becomes -60 to -10.
  if (r.flip) offset.x = -offset.x - drawn.x;

  auto sprite = std::make_unique<eng::Sprite2D>("LayoutImage");
  sprite->set_centered(false);
  sprite->set_texture(std::move(t));
  sprite->set_flip_h(r.flip);
  sprite->position = offset;
  sprite->scale = r.scale.abs();
  image = add_child(std::move(sprite));

  if (r.collision_top < 0) return;
  auto body = std::make_unique<eng::StaticBody2D>("LayoutTop");
  body->set_collision_layer(1);
  body->set_collision_mask(Player::BODY_LAYER);
  const float depth = r.collision_top * ratio.y;
  // The rectangle is given by its centre, so half the thickness is added to put the standing
  // surface exactly at `depth`: a depth of 20 gives a body from 20 to 28. `depth` counts from the
  // record's point, not from the image's top edge.
  body->add_rectangle({drawn.x, TOP_HEIGHT}, {offset.x + drawn.x / 2, depth + TOP_HEIGHT / 2});
  body->set_shape_one_way(0, true);
  top = add_child(std::move(body));
}

}  // namespace noralune
