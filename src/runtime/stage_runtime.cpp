// The layout stage runtime: what it is, and its start-up up to the records and rule groups (the
// launch options, reading and checking the document, the classic branch, the module). The world
// building is in stage_runtime_build.cpp, the play loop and the services it offers its actors and
// module in stage_runtime_play.cpp.
#include "src/runtime/stage_runtime.hpp"

#include <algorithm>
#include <charconv>

#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/canvas/texture.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/game.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_launcher.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/review_controls.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

constexpr std::string_view STAGE_OPTION = "--stage=";
constexpr std::string_view REGION_OPTION = "--region=";
constexpr const char* CLASSIC_PROFILE = "classic_v1";
constexpr const char* APP_SCENE = "scenes/app";
// whole_number adds one to this for the sign before it compares lengths.
constexpr size_t MAX_NUMBER_DIGITS = 6;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A whole number of at most six digits (a sign allowed), or nothing.
std::optional<int> whole_number(std::string_view text) {
  if (text.empty() || text.size() > MAX_NUMBER_DIGITS + 1) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "3a" gives 3 with `end` short of the
  // text's end. The second test turns that into nothing instead of 3.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "W-S": a world number and a stage number, both from 1, joined by a hyphen. The run result
// names its chapter and stage from them.
bool world_stage_id(std::string_view id) {
  // The split is at the first hyphen: "4-2" gives "4" and "2". "4-2-1" gives "4" and "2-1", and
  // the second part is refused because the number ends before its hyphen. "-4-2" has an empty
  // first part and is refused too.
  const size_t dash = id.find('-');
  if (dash == std::string_view::npos) return false;
  auto positive = [](std::string_view part) {
    if (part.empty() || part.front() == '+' || part.front() == '-') return false;
    std::optional<int> n = whole_number(part);
    return n && *n >= 1;
  };
  return positive(id.substr(0, dash)) && positive(id.substr(dash + 1));
}

}  // namespace

StageRuntime::StageRuntime() : StageHost("StageRuntime") {
  chapter = 4;  // keeps the heroine's world 1 to 4 branches off
  data.width = DEFAULT_WIDTH;
  data.left_limit = 0.0f;
  if (Prefs* prefs = Prefs::instance()) candy_start = prefs->candy_bank;
}

// Defaulted here and not in the header, because the unique_ptr members need the full StageModule
// and ReviewControls types to delete them, and the header only declares those classes.
StageRuntime::~StageRuntime() = default;

std::unique_ptr<Game> StageRuntime::create_game(eng::SceneTree& tree, int chapter, int stage, bool force_old) {
  return StageLegacyAdapter::create_game(tree, chapter, stage, force_old);
}

// --- Start-up --------------------------------------------------------------------------------------

void StageRuntime::enter_tree() {
  // The flag is set before the first step that can fail, so entering the tree again neither
  // repeats a finished start-up nor retries a failed one.
  if (started_) return;  // a runtime starts up once
  started_ = true;
  // The order matters: read_stage builds the path from the stage id that read_options has settled.
  // Each step that returns false has already reported its failure through `fail`.
  if (!read_options() || !read_stage()) return;
  if (document.get("runtime_profile") == Variant(CLASSIC_PROFILE)) {
    start_classic();
    return;
  }
  // On success this replaces `document` with the validator's result, so each step below reads the
  // checked document and not the one from the file.
  if (!validate()) return;
  load_layout();
  puzzle = StageModules::pick(document.get("modules").as_array());
  puzzle->g = this;
  // Must come before build_rule_groups, which looks up each group's required ids in `records`.
  enter_records();
  build_rule_groups();
  create_background();
  build_world_layer();
  build_world();
  std::sort(grounds.begin(), grounds.end(), [](const Rect2& a, const Rect2& b) { return a.position.x < b.position.x; });
  // The walking enemies' support test reads the level's solids: the grounds, in every stage.
  data.solids = grounds;
  build_targets();
  build_gadgets();
  // Sorts by the region index that enter_records gave each lamp. The sort is stable, so lamps of
  // the same region keep the order they had.
  std::stable_sort(checkpoints.begin(), checkpoints.end(), [](const Dictionary& a, const Dictionary& b) {
    return a.get("checkpoint_index").to_int() < b.get("checkpoint_index").to_int();
  });
  build_player();
  build_gate();
  open_barriers();
  spawn_enemies();
  build_hud_layer();
  build_world_extras();
  build_dressing_log();
  extend_background();
  build_sounds();
  finish_start_up();
}

bool StageRuntime::options_apply() const { return !hosted || get_tree()->os().has_feature("editor"); }

std::vector<int> StageRuntime::region_options() const {
  std::vector<int> numbers;
  for (const std::string& arg : get_tree()->os().user_args()) {
    if (!starts_with(arg, REGION_OPTION)) continue;
    if (std::optional<int> n = whole_number(std::string_view(arg).substr(REGION_OPTION.size()))) {
      // Zero and negative numbers are kept here; start_classic clamps them to its start entries.
      numbers.push_back(*n);
    } else {
      eng::log_warning("ignoring " + arg + ": the region is a number from 1");
    }
  }
  return numbers;
}

bool StageRuntime::read_options() {
  if (options_apply()) {
    for (const std::string& arg : get_tree()->os().user_args()) {
      // Each matching argument overwrites the one before, so the last "--stage=" wins.
      if (starts_with(arg, STAGE_OPTION)) stage_id = arg.substr(STAGE_OPTION.size());
    }
    region_warps_ = region_options();
  }
  // Checked before read_stage puts the id into a file path. A direct run needs only a valid id,
  // while a hosted one must also have the world and stage form.
  if (!LayoutFormat::valid_id(stage_id) || (hosted && !world_stage_id(stage_id))) {
    fail(INVALID_ID);
    return false;
  }
  return true;
}

bool StageRuntime::read_stage() {
  // A path set before the runtime entered the tree is kept; the stage id then serves only for the
  // messages.
  if (layout_path.empty()) layout_path = stage_layout_path(stage_id);
  document = LayoutFormat::read_document(get_tree()->service<ContentPaths>(), layout_path);
  // A classic document nests a whole application: only a runtime that runs by itself may.
  const bool classic = document.get("runtime_profile") == Variant(CLASSIC_PROFILE);
  if (document.empty() || (classic && hosted)) {
    fail(MISSING_STAGE + stage_id);
    return false;
  }
  return true;
}

// This returns to its caller, which must leave the start-up itself. Both updates are switched off
// so that none runs on a stage that was never built.
void StageRuntime::fail(const std::string& line) {
  eng::log_error(line);
  set_process(false);
  set_physics_process(false);
  get_tree()->quit(1);
}

void StageRuntime::start_classic() {
  std::unique_ptr<eng::Node> app = get_tree()->scenes().instantiate(APP_SCENE);
  set_physics_process(false);
  if (!app) {
    eng::log_error(std::string("no scene is registered as '") + APP_SCENE + "'");
    set_process(false);
    return;
  }
  // Set before add_child, so that the application can already read it when it enters the tree.
  app->set_meta("direct_test", true);
  nested_app_ = add_child(std::move(app));
  const int starts = static_cast<int>(document.get("player_start").as_array().size());
  // Regions count from 1 and entries from 0, and the last option wins. With three starts,
  // "--region=5" becomes 4 and is clamped to 2, the last entry. The inner max keeps the upper
  // bound at 0 for a document without starts.
  classic_region_ = region_warps_.empty() ? 0 : std::clamp(region_warps_.back() - 1, 0, std::max(0, starts - 1));
  classic_pending_ = true;
  classic_frame_ = get_tree()->frame_count();
}

bool StageRuntime::classic_document() const { return document.get("runtime_profile") == Variant(CLASSIC_PROFILE); }

Game* StageRuntime::classic_host() const {
  // Until finish_classic clears the flag, the classic stage has not been started, so there is no
  // host to give.
  if (classic_pending_) return nullptr;
  auto* launcher = dynamic_cast<StageLauncher*>(nested_app_);
  return launcher ? dynamic_cast<Game*>(launcher->running_stage()) : nullptr;
}

void StageRuntime::finish_classic() {
  classic_pending_ = false;
  // The per-frame update has no more work after this.
  set_process(false);
  const Dictionary classic = document.get("extensions").as_dictionary().get("classic").as_dictionary();
  if (auto* launcher = dynamic_cast<StageLauncher*>(nested_app_)) {
    // running_stage is asked only after this call, so that it gives the stage just started.
    launcher->start_level(static_cast<int>(classic.get("chapter").to_int()), static_cast<int>(classic.get("stage").to_int()));
    auto* host = dynamic_cast<Game*>(launcher->running_stage());
    // Entry 0 leaves the classic stage's own start untouched. A higher index is in range because
    // start_classic clamped it to the list.
    if (classic_region_ > 0 && host) {
      const Dictionary start = document.get("player_start").as_array()[static_cast<size_t>(classic_region_)].as_dictionary();
      const Vec2 point{LayoutValues::coord(start.get("x")), LayoutValues::coord(start.get("y"))};
      if (Player* hero = host->player.get()) hero->position = point;
      host->checkpoint = point;
    }
  }
  eng::print_line(CLASSIC_READY_LINE + stage_id + " region=" + std::to_string(classic_region_ + 1));
}

bool StageRuntime::validate() {
  const Variant art_filter = document.get("presentation").as_dictionary().get("pixel_art");
  // Only a real boolean true switches this on; a number or a text leaves it off.
  pixel_art = art_filter.is_bool() && art_filter.to_bool();
  LayoutValidator::Options options;
  options.direct = !hosted;
  // This module is made just to ask for its requirements and is dropped at once. enter_tree picks
  // the one that plays the stage later.
  options.module = StageModules::pick(document.get("modules").as_array())->requirements();
  // The sizes come through `png`, so a picture measured here is already in the runtime's cache
  // when the stage is built. A picture that can't be loaded has no size.
  options.image_size = [this](const std::string& path) -> std::optional<Vec2> {
    std::shared_ptr<eng::Texture> t = png(path);
    if (!t) return std::nullopt;
    return t->size();
  };
  LayoutCheck check = LayoutValidator::check(document, options);
  // Printed before the runnable test, so the warnings also appear for a document that is then
  // refused.
  for (const std::string& line : check.warnings) eng::print_line(line);
  if (!check.runnable) {
    fail(MISSING_STAGE + stage_id);
    return false;
  }
  document = check.document;
  return true;
}

void StageRuntime::load_layout() {
  layout = LayoutFormat::flatten(document);
  time_left = LayoutValues::real(document.get("presentation").as_dictionary().get("time_limit"), DEFAULT_TIME_LIMIT);
  const Variant gadget_input = document.get("presentation").as_dictionary().get("capture_gadgets");
  capture_gadgets = gadget_input.is_bool() && gadget_input.to_bool();
}

void StageRuntime::enter_records() {
  for (const Variant& v : layout.get("records").as_array()) {
    Dictionary record = v.as_dictionary();
    // With regions starting at x 0, 900 and 1800, a lamp at x 1000 gets index 1. enter_tree sorts
    // the lamps by this value.
    if (record.get("type") == Variant("checkpoint")) record.set("checkpoint_index", region_at(LayoutValues::coord(record.get("x"))));
    records.set(record.get("id"), record);
  }
}

void StageRuntime::build_rule_groups() {
  const Dictionary links = document.get("mechanic_links").as_dictionary();
  const Array disabled = links.get("disabled").as_array();
  auto ids = [](const Variant& list) {
    std::vector<std::string> out;
    // A missing or malformed list counts as empty.
    if (!list.is_array()) return out;
    for (const Variant& id : list.as_array()) out.push_back(id.to_string());
    return out;
  };
  for (const Variant& v : links.get("groups").as_array()) {
    const Dictionary g = v.as_dictionary();
    RuleGroup group{g.get("id").as_string(), ids(g.get("required")), g.get("category").as_string(), g.get("counter").as_string(),
                    ids(g.get("targets")),   ids(g.get("gadgets")),  ids(g.get("barriers"))};
    // A group is on when it isn't listed as disabled and each required id has a record. If it
    // requires "a" and "b" and only "a" exists, it is off; with nothing required, the disabled
    // list alone decides.
    bool on = !disabled.has(Variant(group.id));
    for (const std::string& id : group.required) on = on && records.has(Variant(id));
    // A group listed twice keeps the answer of its first entry.
    enabled_groups.emplace(group.id, on);
    // The move comes last because the lines above still read the group's id and required list. A
    // repeated group is still added here, although its first answer stands.
    rule_groups.push_back(std::move(group));
  }
}

void StageRuntime::finish_start_up() {
  initialized = true;
  warp_zone(0);
  start_music();
  // The options are followed in order, so "--region=2" and then "--region=3" call warp_zone(1) and
  // then warp_zone(2).
  for (int region : region_warps_) warp_zone(region - 1);
  get_tree()->service<ContentPaths>().install_debug_overlay(*this, layout_path);
  eng::print_line(READY_LINE + std::to_string(layout.get("records").as_array().size()) + READY_TAIL);
}

void StageRuntime::exit_tree() {
  // Each part is tested for null because a classic or failed start-up leaves the tree without
  // having built them.
  if (puzzle) {
    // Cleared before the module is destroyed, so its destructor can't reach a runtime that is
    // being taken down.
    puzzle->g = nullptr;
    puzzle.reset();
  }
  // The input object itself stays alive, since `controls` points at it; only its way back to the
  // runtime is cut.
  if (input_object) input_object->host = nullptr;
  if (music) {
    music->stop();
    music->stream.reset();
  }
  for (eng::AudioPlayer* player : sounds) {
    if (!player) continue;
    player->stop();
    player->stream.reset();
  }
}

}  // namespace noralune
