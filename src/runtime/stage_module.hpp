#pragma once
// The stage module: the puzzles, set pieces and boss of one layout stage. A plain object (not a
// node) that the layout stage runtime makes at start-up from the last id of the document's
// `modules` list (StageModules::make) and drives through the operations below; this base gives
// each a neutral answer, so a stage without a module id plays with the base alone.
//
// `g` is the runtime that owns the module. It is set right after the module is made and cleared
// when the runtime leaves the tree; no operation is called after that. The runtime calls no
// set-up operation: a module that needs preparation does it on the first call of any operation.
// A module reaches the stage only through `g`: the members and operations listed in
// stage_runtime.hpp under "What stage modules use".
//
// Operations, in the order the runtime calls them in a frame, with when and what for:
//   tick(dt)               every fixed-rate update while the run is live (not before start-up
//                          ends, not once `ended`), after capture and throw, gadget charging, the
//                          suspended bubble, the carried prop and the awning springboards, and
//                          before the spin of spinning parts, candy pickup and rewards.
//   visual_tick(dt)        every per-frame update after start-up, also after the run has ended:
//                          after the camera and the HUD, before the regional background.
//   charge(kind)           once each time a balloon gadget of that kind is filled.
//   draw_effects(canvas)   when the world's effects drawer (z 3) draws: every frame, in world
//                          coordinates.
//   draw_market_effects    never by the runtime; the runtime forwards its own call of that name.
//   draw_canal(canvas)     when the world's canal drawer (z -2) draws: every frame.
//   gadget_point(g, p)     by nearest_gadget for every gadget (p is its `p`): the point measured
//                          against the heroine. Base: p.
//   target_available(t)    by nearest_target for every target that is no excluded pickup: false
//                          hides it for now. Base: true.
//   asset_path(key)        by the runtime's asset() when the presentation's `assets` lacks the
//                          key: an image path, empty for none. Base: the `art` of the first record
//                          whose `art_key` is the key, else the presentation's entry, else empty.
//   bubble_texture()       every fixed-rate update while `water_carried`: the suspended bubble's
//                          picture. Base: asset "bubble".
//   rope_texture()         by market_rope for every rope. Base: asset "bubble".
//   item_label(prop)       by the developer HUD while a prop is carried. Base: the id.
//   action_label(kind)     by the developer HUD for the nearest target. Base: "Al" for "pickup",
//                          "Sandığı aç" for "chest", else empty.
//   interact()             on a short action press whose nearest target is no chest (the runtime
//                          opens chests itself). Base: with nothing in reach a carried prop goes
//                          back home and the hands are emptied; a "pickup" target becomes the
//                          carried prop.
// The runtime may already call asset_path, target_available and gadget_point while it builds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
class Texture;
}  // namespace eng

namespace noralune {

class StageRuntime;
struct BalloonGadget;
struct InteractionTarget;

// What a module needs of its document beyond the format: checked by the layout validator before
// the stage is built.
struct ModuleRequirements {
  // A puzzle table: the list `list` under `extensions.<extension>`; every row carries `fields`.
  struct Table {
    std::string extension;
    std::string list;
    std::vector<std::string> fields;
  };
  std::vector<std::string> records;  // record ids the module needs in every document
  std::vector<Table> tables;
};

class StageModule {
 public:
  StageModule() = default;
  virtual ~StageModule() = default;
  StageModule(const StageModule&) = delete;
  StageModule& operator=(const StageModule&) = delete;

  StageRuntime* g = nullptr;

  // The module id of the document's `modules` list that makes this class; "" for the base.
  virtual std::string_view id() const { return {}; }
  // What the validator checks for this module.
  virtual ModuleRequirements requirements() const { return {}; }

  virtual void tick(double dt);
  virtual void visual_tick(double dt);
  virtual void charge(std::string_view kind);
  virtual void draw_effects(eng::Canvas& canvas);
  virtual void draw_market_effects(eng::Canvas& canvas);
  virtual void draw_canal(eng::Canvas& canvas);
  virtual eng::Vec2 gadget_point(const BalloonGadget& gadget, eng::Vec2 p);
  virtual bool target_available(const InteractionTarget& target);
  virtual std::string asset_path(std::string_view key);
  virtual std::shared_ptr<eng::Texture> bubble_texture();
  virtual std::shared_ptr<eng::Texture> rope_texture();
  virtual std::string item_label(std::string_view prop_id);
  virtual std::string action_label(std::string_view kind);
  virtual void interact();
};

}  // namespace noralune
