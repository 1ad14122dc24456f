/*
 * Turns launch arguments into start options and checks which backend ends up running. The options
 * go to the server that the scene tree holds as a service. A start that cannot create an OpenXR
 * instance must return the error yet leave the desktop preview running, so the test reads the
 * returned status, the captured log and the camera together. Parsing is tested apart, with no tree
 * and no frame.
 */
#include "engine/xr/xr_server.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene_tree.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_camera_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"

namespace eng {
namespace {

// No OpenXR runtime: the loader is pointed at a runtime file that does not exist.
class NoRuntime : public ::testing::Test {
 protected:
  // The last argument, 1, overwrites a value already in the environment, so a machine with a real
  // runtime still takes the failing path.
  void SetUp() override { setenv("XR_RUNTIME_JSON", "/nonexistent/noralune-no-runtime.json", 1); }
  void TearDown() override { unsetenv("XR_RUNTIME_JSON"); }
};

TEST_F(NoRuntime, OpenXrFailsAtInstanceCreationLogsOnceAndFallsBackToThePreview) {
  for (const char* arg : {"--xr=openxr", ""}) {
    SceneTree tree;
    auto* origin = tree.root()->create_child<XrOrigin3D>();
    auto* camera = origin->create_child<XrCamera3D>();
    XrStartOptions options = XrStartOptions::from_args({arg});
    options.preview_eye = Transform3D::looking_at({0.5f, 1.3f, 1.0f}, {0, 0.9f, 0});
    ::testing::internal::CaptureStdout();
    Status s = tree.service<XrServer>().start(options);
    // Two frames run after the failed start so that a message repeated per frame would show up in
    // the captured log.
    tree.step_frame();
    tree.step_frame();
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(s) << "the backend asked for is not the one running";
    EXPECT_NE(s.error().find("instance creation"), std::string::npos) << s.error();
    XrServer& xr = tree.service<XrServer>();
    EXPECT_EQ(xr.backend_name(), "desktop_preview");
    EXPECT_FALSE(xr.is_xr());
    const std::string line = "[XR] " + s.error() + "; using the desktop preview";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and last match share a position unless the text occurs twice.
    EXPECT_EQ(log.find("[XR] OpenXR"), log.rfind("[XR] OpenXR")) << "logged once";
    EXPECT_EQ(camera->transform, options.preview_eye) << "the camera stands at the preview's fixed eye";
    EXPECT_FALSE(xr.controller(XrHand::Right).active);
  }
}

TEST(XrStartOptions, ReadsTheLaunchArguments) {
  std::vector<std::string> problems;
  // The unknown last mode lands in problems and leaves the earlier sim choice standing.
  const auto o = XrStartOptions::from_args({"--xr=sim", "--xr-timeline=t.jsonl", "--xr-out=user://o", "--xr-room=r.json",
                                            "--xr-passthrough=#102030", "--xr=bogus"},
                                           &problems);
  EXPECT_EQ(o.mode, XrStartOptions::Mode::Simulated);
  EXPECT_EQ(o.simulated.timeline_path, "t.jsonl");
  EXPECT_EQ(o.simulated.out_folder, "user://o");
  EXPECT_EQ(o.simulated.room_path, "r.json");
  EXPECT_EQ(o.simulated.passthrough_color, Color::hex("#102030"));
  EXPECT_EQ(problems, std::vector<std::string>{"--xr=bogus"});
  EXPECT_EQ(XrStartOptions::from_args({"--xr-passthrough=room.png"}).simulated.passthrough_image, "room.png");
  EXPECT_EQ(XrStartOptions::from_args({}).mode, XrStartOptions::Mode::Auto);
}

}  // namespace
}  // namespace eng
