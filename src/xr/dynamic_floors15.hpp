#pragma once
// Stage 1-2's revealed bridges on the board: once the rain cistern or the graft iris is solved,
// its bridge stands as a full-depth terrain box made of the terrain view's pixels (the 1-2 terrain
// canvas draws the rain lid and the iris arm there). Two instances at most, rain first; a solved
// bridge outside the visible strip gets none and the other takes the first instance.
#include <memory>
#include <optional>

#include "engine/math/rect2.hpp"

namespace eng {
class InstancedMesh;
class InstancedMeshInstance3D;
class Material3D;
}  // namespace eng

namespace noralune {

class ForestPresentation;
class Game;

class DynamicFloors15 {
 public:
  static constexpr int CAPACITY = 2;

  void setup(ForestPresentation& presentation);
  void sync();

  // The bridge rectangle of "rain" or "iris" in stage 1-2, when the stage has one.
  static std::optional<eng::Rect2> bridge_rect(const Game& game, const char* mechanism);
  static bool solved(const Game& game, const char* mechanism);

  eng::InstancedMeshInstance3D* node = nullptr;
  std::shared_ptr<eng::InstancedMesh> boxes;
  std::shared_ptr<eng::Material3D> material;
  int count = 0;

 private:
  ForestPresentation* presentation_ = nullptr;
};

}  // namespace noralune
