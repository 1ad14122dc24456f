#pragma once
// A small puzzle-table stage for the modules of worlds 5 and 7: the fixture street with props,
// interaction targets, puzzle entries and their rule groups added by a test, and helpers to put
// the heroine somewhere, press, and run the module's updates without the tree's physics.
#include <string>

#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/sorbet_peaks.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune::runtime_test {

class TableStage {
 public:
  // module: "sorbet_peaks" or "world7_lagoon"; table: "stage5" or "stage7".
  TableStage(std::string module, std::string table) : table_(std::move(table)) {
    doc = fixture("fx-small");
    doc.set("modules", eng::Array{std::move(module)});
    // The street's chest has no puzzle: these stages never offer it.
    links_.set("groups", eng::Array{});
  }

  // A prop of the cookie picture (20 x 10 at the reference scale; `scale` 1 makes it 80 x 40).
  void prop(const std::string& id, float x, float y, eng::Dictionary extra = {}) {
    eng::Dictionary r{{"id", id}, {"type", "prop"}, {"art", "assets/art/cookie.png"}, {"x", x}, {"y", y}, {"z", 2},
                      {"collision_top", -1}, {"scale", eng::Array{0.25, 0.25}}, {"flip", false}};
    for (const auto& [k, v] : extra) r.set(k, v);
    objects_.push_back(r);
  }
  void target(const std::string& id, const std::string& owner, const std::string& puzzle, const std::string& kind = "use") {
    interactions_.push_back(eng::Dictionary{{"id", id}, {"owner", owner}, {"offset", eng::Array{0, 0}}, {"kind", kind}, {"arg", 0}, {"puzzle", puzzle}});
  }
  // A puzzle entry with a rule group of its own (enabled unless `grouped` is false).
  void puzzle(eng::Dictionary entry, bool grouped = true) {
    const std::string id = entry.get("id").to_string();
    if (!entry.has("item")) entry.set("item", "");
    if (!entry.has("gate")) entry.set("gate", "");
    puzzles_.push_back(entry);
    if (grouped) {
      groups_.push_back(eng::Dictionary{{"id", id}, {"category", "puzzle"}, {"counter", id}, {"required", eng::Array{}},
                                        {"targets", eng::Array{}}, {"gadgets", eng::Array{}}, {"barriers", eng::Array{}}});
    }
  }
  void enemy_fields(const std::string& id, eng::Dictionary fields) {
    eng::Array enemies = doc.get("enemies").as_array();
    for (size_t i = 0; i < enemies.size(); ++i) {
      eng::Dictionary e = enemies[i].as_dictionary();
      if (e.get("id") != eng::Variant(id)) continue;
      for (const auto& [k, v] : fields) e.set(k, v);
      enemies[i] = e;
    }
    doc.set("enemies", enemies);
  }
  void gadget(const std::string& id, const std::string& owner, const std::string& kind) {
    gadgets_.push_back(eng::Dictionary{{"id", id}, {"owner", owner}, {"offset", eng::Array{0, 0}}, {"kind", kind}});
  }
  void rope(const std::string& a, const std::string& b) { ropes_.push_back(eng::Dictionary{{"a", a}, {"b", b}}); }

  // The document as built so far.
  eng::Dictionary build() {
    eng::Dictionary out = doc.duplicate(true);
    eng::Array objects = out.get("objects").as_array();
    for (const eng::Variant& o : objects_) objects.push_back(o);
    out.set("objects", objects);
    eng::Dictionary links = out.get("mechanic_links").as_dictionary();
    links.set("groups", groups_);
    eng::Array interactions = links.get("interactions").as_array();
    for (const eng::Variant& i : interactions_) interactions.push_back(i);
    links.set("interactions", interactions);
    links.set("gadgets", gadgets_);
    out.set("mechanic_links", links);
    out.set("extensions", eng::Dictionary{{table_, eng::Dictionary{{"puzzles", puzzles_}, {"ropes", ropes_}}}});
    return out;
  }

  eng::Dictionary doc;

 private:
  std::string table_;
  eng::Dictionary links_;
  eng::Array objects_, interactions_, puzzles_, groups_, gadgets_, ropes_;
};

// The module of a running stage.
template <class M = SorbetPeaks>
M& module_of(StageRuntime& rt) {
  return *dynamic_cast<M*>(rt.puzzle.get());
}

// Puts the heroine's body point on a point.
inline void reach(StageRuntime& rt, Vec2 point) { rt.player->position = point + Vec2{0, StageRuntime::BODY_RAISE}; }

// Puts the heroine's body point on a prop's home centre and presses.
inline void press_at(StageRuntime& rt, const std::string& prop_id) {
  const PropEntry& p = rt.props[prop_id];
  reach(rt, p.sprite->position);
  rt.interact();
}

// Runs the module's update for `seconds` in 60 Hz steps.
inline void run(StageRuntime& rt, double seconds) {
  const int steps = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < steps; ++i) rt.puzzle->tick(1.0 / 60.0);
}

}  // namespace noralune::runtime_test
