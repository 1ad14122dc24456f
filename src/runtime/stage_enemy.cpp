#include "src/runtime/stage_enemy.hpp"

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

StageEnemy::StageEnemy() { set_name("StageEnemy"); }

StageRuntime* StageEnemy::runtime() const { return dynamic_cast<StageRuntime*>(game); }

void StageEnemy::enter_tree() {
  StageRuntime* host = runtime();
  if (!host || sprite) return;
  eng::Array paths = spec.get("frames").is_array() ? spec.get("frames").as_array() : eng::Array{spec.get("art")};
  for (const eng::Variant& path : paths) {
    if (path.is_string()) frames.push_back(host->png(path.as_string()));
  }
  sprite = create_child<eng::Node2D>("Sprite");
  raster = sprite->create_child<eng::Sprite2D>("Raster");
  raster->set_centered(false);
  const Vec2 scale = LayoutValues::vec(spec.get("scale"), {LAYOUT_SCALE, LAYOUT_SCALE});
  raster->scale = scale;
  if (!frames.empty() && frames.front()) {
    raster->set_texture(frames.front());
    const Vec2 size = frames.front()->size();
    raster->position = {-size.x * scale.x / 2, FOOT_DROP - size.y * scale.y};
  }
}

void StageEnemy::physics_process(double dt) {
  StageRuntime* host = runtime();
  if (!host || host->ended || host->frozen || is_queued_for_deletion()) return;
  if (caught || thrown) {
    Enemy::physics_process(dt);
    return;
  }
  clock += dt;
}

}  // namespace noralune
