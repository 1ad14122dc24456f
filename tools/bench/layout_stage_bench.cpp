// A layout stage on the layout stage runtime, run by itself: one fixed-rate step of the whole
// tree (the runtime's update, the heroine, the enemies), the per-frame update (camera, HUD) and recording the frame's drawing
// (terrain, trim, props, backgrounds, HUD) on the null painter. The heroine walks mid-stage so
// the camera and the regional background work as in play.
//
// The document is the largest one shipped under content/data/stages/; while none is shipped,
// the test fixture street stands in, once as it is and once dressed with the shared art (the
// dusk city behind its first region, day panels behind the others, the quay).
//
//   BM_LayoutStageStep/0   one physics step + one per-frame update + one drawing pass
//   BM_LayoutStageStep/1   the same on the dressed fixture
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace {

namespace fs = std::filesystem;

// The largest shipped layout document, else the fixture.
fs::path largest_document(const fs::path& content) {
  fs::path best;
  std::uintmax_t size = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(content / "data" / "stages", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 12 || name.substr(name.size() - 12) != "_layout.json") continue;
    if (entry.file_size(ec) > size) {
      size = entry.file_size(ec);
      best = entry.path();
    }
  }
  return best.empty() ? fs::path(NORALUNE_BENCH_FIXTURES) / "layouts" / "fx-small_layout.json" : best;
}

eng::Dictionary layer(double speed, const std::string& art) { return eng::Dictionary{{"speed", speed}, {"art", art}}; }

// The fixture with the shared layout art, written beside the user folder.
fs::path dressed(const fs::path& document, const fs::path& folder) {
  std::ifstream in(document);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = eng::parse_json(text.str());
  if (!parsed || !parsed->is_dictionary()) return document;
  eng::Dictionary doc = parsed->as_dictionary();
  const std::string art = "assets/art/layout/";
  eng::Array panels{art + "dusk/panel_0.png", art + "dusk/panel_1.png", art + "dusk/panel_2.png"};
  eng::Dictionary dusk{{"id", "dusk"}, {"renderer", "approved_city_1c"},
                       {"layers", eng::Array{layer(0.05, art + "dusk/sky.png"), layer(0.25, art + "dusk/far.png"),
                                             eng::Dictionary{{"speed", 0.6}, {"panels", panels}}}}};
  eng::Dictionary day{{"id", "day"}, {"renderer", "city_layers"},
                      {"layers", eng::Array{layer(0.05, art + "day/sky.png"), layer(0.25, art + "day/far.png"),
                                            layer(0.6, art + "day/near.png")}}};
  doc.set("background_sets", eng::Array{dusk, day});
  eng::Array regions = doc.get("regions").as_array();
  for (size_t k = 0; k < regions.size(); ++k) regions[k].as_dictionary().set("background", k == 0 ? "dusk" : "day");
  eng::Array pieces;
  for (int n = 0; n < 4; ++n) pieces.push_back(art + "quay_" + std::to_string(n) + ".png");
  doc.get("terrain").as_dictionary().set("material", eng::Dictionary{{"renderer", "quay"}, {"pieces", pieces}});
  fs::create_directories(folder);
  const fs::path out = folder / document.filename();
  std::ofstream(out) << eng::to_json(doc);
  return out;
}

void BM_LayoutStageStep(benchmark::State& state) {
  const fs::path user = fs::temp_directory_path() / "noralune-bench-layout-user";
  eng::OsConfig config;
  const char* content = std::getenv("NORALUNE_CONTENT");
  config.content_root = content ? content : NORALUNE_BENCH_CONTENT;
  config.user_root = user.string();
  config.args = {"--qa"};
  config.features = {"pc"};
  fs::path document = largest_document(config.content_root);
  if (state.range(0) == 1) document = dressed(document, user / "docs");
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(config));
  noralune::register_game_scenes(tree.scenes());
  noralune::install_singletons(tree);
  eng::Renderer& renderer = tree.service<eng::Renderer>();

  auto made = std::make_unique<noralune::StageRuntime>();
  const std::string file = document.filename().string();
  made->stage_id = file.substr(0, file.size() - 12);
  made->layout_path = document.string();
  noralune::StageRuntime* rt = tree.root()->add_child(std::move(made));
  if (!rt->initialized) {
    state.SkipWithError(("the stage did not start: " + document.string()).c_str());
    return;
  }
  rt->player->position = {rt->data.width / 2, 180};
  const double dt = tree.physics_step_seconds();
  for (int i = 0; i < 120; ++i) {  // the camera settles and the pictures are loaded
    tree.step_physics();
    tree.step_process(dt);
    renderer.draw_frame();
  }
  for (auto _ : state) {
    rt->health = 3;  // enemies and pits never end the run
    tree.step_physics();
    tree.step_process(dt);
    renderer.draw_frame();
  }
  state.counters["records"] = static_cast<double>(rt->records.size());
  state.SetLabel(document.filename().string());
  fs::remove_all(user);
}

BENCHMARK(BM_LayoutStageStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
