#pragma once
// The visual budget: on the headset, the stage's set-piece assemblies stop their per-frame
// update (which only asks for a redraw) while they are far from the view or never change, so
// they cost no redraw there; one switched off keeps showing its last picture. In stage 1-2 it also
// takes over the aqueduct water's drawing and paints the water only near the view (WaterSlice).
// The host binds a new budget to each stage host at performance mode 2 or more and, from 0.75 s
// of its own clock after that, calls update() on every new physics frame before its syncs.
//
//   bind (stage host)
//     1. one entry per set-piece assembly among the host's children, in child order: bounds =
//        the assembly's global transform applied to the rectangle at anchor + `preview_offset`
//        (default (-480, -480)) of size `preview_size` (default (960, 960))
//     2. static: an `inline_world` assembly or a static kind; global: a global kind (Rules)
//     3. (tight variant) fixed local rectangles and bounds shrunk by 96 for some kinds
//     4. bounds grown by the margin; `enabled` true
//     5. stage 1-2: the forest controller's water node paints the budget's water drawing
//   update
//     1. view = the host's visible rectangle grown by 64; `active` = 0
//     2. near = global, or the bounds overlap the view along x; want = near and not static;
//        `active` counts the wants
//     3. an entry whose want differs from `enabled` has its per-frame update switched to want;
//        one switched on gets one redraw request
//   (the tight variant, tick-driven, redraws near pieces itself instead; see VisualBudgetTight)
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/weak.hpp"
#include "engine/math/rect2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class ClassicVisualAssembly;
class ForestCanopyWorld;
class Game;
class WaterSlice;

class VisualBudget {
 public:
  static constexpr float VIEW_MARGIN = 64.0f;
  static constexpr eng::Vec2 DEFAULT_OFFSET{-480, -480};
  static constexpr eng::Vec2 DEFAULT_SIZE{960, 960};

  struct Entry {
    eng::Weak<ClassicVisualAssembly> node;
    eng::Rect2 bounds;       // in the stage, the margin included
    bool is_static = false;  // never updated after the warm-up
    bool global = false;     // always updated
    bool enabled = true;     // the assembly's per-frame update is on
  };

  // A kind with a fixed local rectangle in place of its picture's.
  struct FixedBounds {
    std::string_view kind;
    eng::Rect2 local;
  };
  // What sets one variant apart from the other.
  struct Rules {
    std::span<const std::string_view> global_kinds;
    std::span<const FixedBounds> fixed_bounds;
    std::span<const std::string_view> shrunk_kinds;
    float shrink = 0.0f;
    float margin = 0.0f;
  };
  static const Rules NORMAL;

  VisualBudget() : VisualBudget(NORMAL) {}
  virtual ~VisualBudget() = default;
  VisualBudget(const VisualBudget&) = delete;
  VisualBudget& operator=(const VisualBudget&) = delete;

  eng::Weak<Game> game;
  std::vector<Entry> entries;
  int active = 0;  // entries near and not static at the last update

  void bind(Game& host);
  void update();

  // Kinds that never change after the warm-up, in both variants.
  static bool static_kind(std::string_view kind);
  // Stage 1-2's water as the budget draws it: each water rectangle that comes within 64 of the
  // view, sliced, then the aqueduct's creatures.
  static void draw_water(const ForestCanopyWorld& canopy, WaterSlice& slicer, eng::Canvas& canvas);

 protected:
  explicit VisualBudget(const Rules& rules) : rules_(rules) {}
  // Whether the budget redraws near pieces itself on each update (the tight variant's option).
  virtual bool redraws_each_update() const { return false; }

 private:
  Entry entry_for(ClassicVisualAssembly& piece) const;
  void take_over_water(Game& host);

  const Rules& rules_;
};

}  // namespace noralune
