/*
 * Gives every stage module a neutral default: the per-frame, charging and drawing operations do
 * nothing, the queries pass their input through or look it up in the runtime, and interact picks
 * up a prop or puts it back. Functions that use `g` test it first, so a module without a runtime
 * answers with nothing.
 */
#include "src/runtime/stage_module.hpp"

#include "engine/canvas/sprite_2d.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

void StageModule::tick(double /*dt*/) {}

void StageModule::visual_tick(double /*dt*/) {}

void StageModule::charge(std::string_view /*kind*/) {}

void StageModule::draw_effects(eng::Canvas& /*canvas*/) {}

void StageModule::draw_market_effects(eng::Canvas& /*canvas*/) {}

void StageModule::draw_canal(eng::Canvas& /*canvas*/) {}

eng::Vec2 StageModule::gadget_point(const BalloonGadget& /*gadget*/, eng::Vec2 p) { return p; }

bool StageModule::target_available(const InteractionTarget& /*target*/) { return true; }

// Records are searched before the presentation's assets, so a record with that art_key wins even
// where the assets name another image.
std::string StageModule::asset_path(std::string_view key) {
  if (!g) return {};
  for (const eng::Variant& v : g->layout.get("records").as_array()) {
    const eng::Dictionary record = v.as_dictionary();
    if (record.get("art_key") == eng::Variant(key)) return record.get("art").to_string();
  }
  const eng::Variant entry = g->document.get("presentation").as_dictionary().get("assets").as_dictionary().get(eng::Variant(key));
  return entry.is_string() ? entry.as_string() : std::string();
}

std::shared_ptr<eng::Texture> StageModule::bubble_texture() { return g ? g->asset("bubble") : nullptr; }

std::shared_ptr<eng::Texture> StageModule::rope_texture() { return g ? g->asset("bubble") : nullptr; }

std::string StageModule::item_label(std::string_view prop_id) { return std::string(prop_id); }

std::string StageModule::action_label(std::string_view kind) {
  if (kind == "pickup") return "Al";
  if (kind == "chest") return "Sandığı aç";
  return {};
}

void StageModule::interact() {
  if (!g) return;
  const InteractionTarget* target = g->nearest_target();
  if (!target) {
    if (g->carried.empty()) return;
    auto prop = g->props.find(g->carried);
    auto item = g->items.find(g->carried);
    // The sprite moves only if prop, item and sprite all exist. The hands are emptied either way,
    // so an id missing from either table cannot stay carried.
    if (prop != g->props.end() && item != g->items.end() && prop->second.sprite) prop->second.sprite->position = item->second.home;
    g->carried.clear();
    return;
  }
  if (target->kind == "pickup") g->carried = target->id;
}

}  // namespace noralune
