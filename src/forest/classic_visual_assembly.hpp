#pragma once
// A set piece placed by an extra layout record of a classic stage: every frame it runs the
// painter its record names (`visual_renderer`) in the coordinates of the code-built stage, and
// its own transform carries the drawing to wherever the record puts the piece, so one painter
// serves a record at its source place and one moved, scaled or mirrored by an editor.
//
//   enter_tree   mark "layout_id"; scale = record scale / 0.25 (x negated when flipped);
//                position = record point - anchor x scale; layer = whole part of z; a bottle
//                record gets its bottle tank as a child
//   draw         nothing while `inline_world` is set or the heroine is missing; otherwise the
//                painter of `visual_renderer` (a name without a painter draws nothing)
//   draw_inline  the world layer's pass: the whale bridge of each inline record, under the
//                hazards, candies and actors
//
// Painters that read a world controller ("spool", "rain_cistern", "bottle": stage 1-2; "snap":
// stage 1-1) draw only their controller-free parts in any other stage.
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/canvas/node2d.hpp"
#include "engine/core/variant.hpp"
#include "src/classic/decor_placement.hpp"
#include "src/forest/layout_visual_record.hpp"

namespace noralune {

class ForestArt;
class Game;

class ClassicVisualAssembly : public eng::Node2D {
 public:
  using PlacementKey = std::tuple<std::string, float, float, float>;  // kind, point x, point y, size

  ClassicVisualAssembly();
  ~ClassicVisualAssembly() override;

  eng::Dictionary record;    // set before the node enters the tree
  Game* game = nullptr;
  bool inline_world = false;  // painted by the host's terrain pass instead (the whale)
  std::map<PlacementKey, std::optional<DecorPlacement::Placement>> grounded_placements;
  LayoutVisualRecord fields;  // the record as read when the node entered the tree

  // Whether a painter of this name exists.
  static bool known(std::string_view renderer);
  // The whale bridges of the host's inline set pieces, each in its node's frame.
  static void draw_inline(const Game& host, eng::Canvas& canvas);

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void process(double dt) override;

 private:
  struct Painting;
  using Painter = void (ClassicVisualAssembly::*)(Painting&);
  struct PainterEntry {
    std::string_view name;
    Painter paint;
  };
  static const PainterEntry PAINTERS[];

  float surface(float x) const;
  // A prop of the kind stood on the ground near p at scale 0.25 x size, once per key.
  void grounded(Painting& p, std::string_view kind, eng::Vec2 point, float size);

  void paint_hollow_wafer(Painting& p);
  void paint_cam(Painting& p);
  void paint_curtain(Painting& p);
  void paint_lantern(Painting& p);
  void paint_whale(Painting& p);
  void paint_spool(Painting& p);
  void paint_umbrella(Painting& p);
  void paint_rain_cistern(Painting& p);
  void paint_rain(Painting& p);
  void paint_orchard(Painting& p);
  void paint_bottle(Painting& p);
  void paint_treehouse(Painting& p);
  void paint_mill(Painting& p);
  void paint_warm_light(Painting& p);
  void paint_cotton_tree(Painting& p);
  void paint_reed(Painting& p);
  void paint_fold_clock(Painting& p);
  void paint_escape_arch(Painting& p);
  void paint_ribbon_spool(Painting& p);
  void paint_low_umbrella(Painting& p);
  void paint_snap(Painting& p);
  void paint_crown(Painting& p);
  void paint_boss(Painting& p);
};

}  // namespace noralune
