// Stages 4-2 to 9-3 started by the application controller through the game's own stage makers:
// the layout stage runtime, hosted, as the controller's pausable stage host.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "src/app/app_controller.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/stage_ui/hud_bar.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using runtime_test::fixture;
using runtime_test::RuntimeWorld;

struct Launch {
  explicit Launch(const std::string& tag, std::vector<std::string> args = {},
                  const std::filesystem::path& content = runtime_test::content())
      : world(tag, std::move(args), {"pc"}, content) {
    auto controller = std::make_unique<AppController>();
    controller->set_meta("direct_test", true);
    app = world.tree.root()->add_child(std::move(controller));
    app->ignore_progress = true;
  }
  // The fixture document as the packaged stage's override in the user data folder.
  void stage_document(const std::string& stage_id) {
    eng::Dictionary doc = fixture("fx-small");
    doc.set("stage_id", stage_id);
    world.dir.write("user/stages/" + stage_id + "_layout.json", eng::to_json(doc));
  }

  RuntimeWorld world;
  AppController* app = nullptr;
};

TEST(StageRuntimeLaunch, TheControllerPlaysLayoutStagesOnTheHostedRuntime) {
  Launch launch("rt-launch", {"--stage=9-3"});
  launch.stage_document("4-2");
  testing::internal::CaptureStdout();
  launch.app->start_level(3, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  auto* rt = dynamic_cast<StageRuntime*>(launch.app->game.get());
  ASSERT_NE(rt, nullptr);
  EXPECT_NE(out.find("STAGE_RUNTIME_READY 13 records"), std::string::npos) << out;
  EXPECT_TRUE(rt->hosted);
  EXPECT_EQ(rt->stage_id, "4-2");  // the stage the player chose, whatever "--stage=" says
  EXPECT_TRUE(rt->initialized);
  EXPECT_EQ(rt->get_parent(), launch.app);
  EXPECT_EQ(rt->process_mode(), eng::ProcessMode::Pausable);
  EXPECT_EQ(launch.app->screen, "game");
  ASSERT_NE(rt->hud_bar, nullptr);
  for (int i = 0; i < 3; ++i) launch.world.tree.step_frame();
  EXPECT_FALSE(launch.world.tree.quit_requested());
  // The runtime's pause request pauses the stage through the controller.
  rt->pause_requested.emit();
  EXPECT_EQ(launch.app->screen, "pause");
  EXPECT_TRUE(launch.world.tree.is_paused());
  launch.app->leave_game();
  launch.world.tree.step_frame();
  EXPECT_FALSE(launch.app->game.valid());
  EXPECT_EQ(launch.app->screen, "chapters");
}

// The content tree with one stage document left out: every other entry is the real one, linked.
std::filesystem::path content_without(const std::filesystem::path& root, const std::filesystem::path& left_out) {
  namespace fs = std::filesystem;
  const fs::path real = runtime_test::content();
  fs::create_directories(root);
  fs::path at = root;
  fs::path from = real;
  for (const fs::path& part : left_out) {
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
      if (e.path().filename() != part) fs::create_symlink(e.path(), at / e.path().filename());
    }
    from /= part;
    at /= part;
    if (!fs::is_directory(from)) break;
    fs::create_directories(at);
  }
  return root;
}

TEST(StageRuntimeLaunch, AStageWithoutItsDocumentIsRefusedOnTheChaptersScreen) {
  eng::testing::TempDir trimmed("rt-launch-trimmed");
  const std::filesystem::path content = content_without(trimmed.path() / "content", "data/stages/9-3_layout.json");
  ASSERT_TRUE(std::filesystem::exists(content / "data/stages/9-2_layout.json"));
  ASSERT_FALSE(std::filesystem::exists(content / "data/stages/9-3_layout.json"));
  Launch launch("rt-launch-missing", {}, content);
  launch.app->start_level(8, 2);  // 9-3, whose document is not in this content tree
  EXPECT_FALSE(launch.app->game.valid()) << "no runtime is made for a stage without a document";
  EXPECT_EQ(launch.app->screen, "chapters");
  for (int i = 0; i < 3; ++i) launch.world.tree.step_frame();
  EXPECT_FALSE(launch.world.tree.quit_requested()) << "the game goes on";
  EXPECT_EQ(launch.app->toast_key, AppController::STAGE_UNBUILT_TOAST);
}

}  // namespace
}  // namespace noralune
