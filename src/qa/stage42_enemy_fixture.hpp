#pragma once
// A stage (4-2 unless "--stage=" names another, run by itself) with one extra enemy taken from
// the packaged list of enemy designs, so that a single enemy can be looked at in a real stage.
// Only the first design of "data/stage42_enemies.json" is used; it stands at (280, 224) as the
// default layout-stage enemy. A missing or empty list leaves the stage as it is, with a log line.
#include <optional>

#include "engine/core/variant.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

class Stage42EnemyFixture : public StageRuntime {
 public:
  static constexpr const char* SCENE = "scenes/reviews/stage42_enemy_fixture";
  static constexpr const char* DESIGNS = "res://data/stage42_enemies.json";
  static constexpr const char* ENEMY_ID = "qa_enemy";

  Stage42EnemyFixture() { stage_id = "4-2"; }

  // The layout enemy record of the list's first design, or nothing.
  static std::optional<eng::Dictionary> enemy_record(const eng::Variant& designs);

 protected:
  void enter_tree() override;
};

}  // namespace noralune
