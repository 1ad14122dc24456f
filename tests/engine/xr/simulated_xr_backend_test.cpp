/*
 * Runs the simulated XR backend from a recorded timeline against a small 3D scene and checks what
 * reaches it: controller input, events, log lines and saved pictures. A probe node reads both
 * controllers as frames step and tallies what it sees, so the main test can compare totals once
 * the timeline has quit the tree. The remaining tests feed text straight to the timeline and room
 * parsers, and check both what is kept and what is refused.
 */
#include "engine/xr/simulated_xr_backend.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_tree.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/node2d.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/xr/xr_camera_3d.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "engine/xr/xr_server.hpp"
#include "support/gl_test_context.hpp"
#include "support/drawing_node.hpp"

namespace eng {
namespace {

// The backend writes its pictures here and the test loads them back from the same place.
constexpr const char* OUT = "user://xr-sim-test";

using testing::Drawing;

// Counts trigger presses of the right hand while its ray meets the panel quad (a 0.6 x 0.4 m
// quad facing +Z), and what the left hand's buttons did.
class RayProbe : public Node {
 public:
  // The nodes are only borrowed: they belong to the scene and must be there whenever process()
  // runs.
  RayProbe(XrController3D* left, XrController3D* right, Node3D* panel) : left_(left), right_(right), panel_(panel) {}
  // The two press counters count the moment the trigger goes down; those ending in frames grow on
  // every frame the state holds.
  int presses_on_panel = 0, presses_off_panel = 0, left_x_frames = 0, stick_up_frames = 0, right_a_frames = 0, grip_frames = 0;
  int untracked_frames = 0;

 protected:
  void process(double) override {
    const bool down = right_->get_float("trigger") > 0.65f;
    // Only the change from up to down counts, so holding the trigger over several frames is one
    // press, judged by where the ray points on the first of them.
    if (down && !was_down_) (hits() ? presses_on_panel : presses_off_panel)++;
    was_down_ = down;
    // A bool adds 0 or 1, here and in the lines below.
    left_x_frames += left_->is_button_pressed("ax_button");
    stick_up_frames += left_->get_vector2("primary").y > 0.5f;
    right_a_frames += right_->is_button_pressed("ax_button");
    grip_frames += left_->get_float("grip") > 0.6f && right_->get_float("grip") > 0.6f;
    untracked_frames += !right_->get_has_tracking_data();
  }

 private:
  // Meets the hand's ray, which runs along its -Z axis, with the plane of the quad, then checks
  // the meeting point in the quad's own space.
  bool hits() const {
    const Transform3D hand = right_->get_global_transform(), quad = panel_->get_global_transform();
    const Vec3 dir = -hand.basis.z.normalized(), normal = quad.basis.z.normalized();
    const float denom = dir.dot(normal);
    // A ray almost parallel to the quad would divide by nearly zero below.
    if (std::fabs(denom) < 0.001f) return false;
    // Both vectors are unit length, so this is a distance in metres. A hand at z 0 pointing along
    // -Z at a quad at z -1 gives denom -1 and d = -1 / -1 = 1.
    const float d = (quad.origin - hand.origin).dot(normal) / denom;
    const Vec3 q = quad.xform_inv(hand.origin + dir * d);
    // Half of 0.6 x 0.4 each way from the centre. A small or negative d means the quad is at the
    // hand or behind it.
    return d > 0.02f && std::fabs(q.x) <= 0.3f && std::fabs(q.y) <= 0.2f;
  }
  XrController3D* left_;
  XrController3D* right_;
  Node3D* panel_;
  bool was_down_ = false;
};

struct Rgb {
  int r, g, b;
};
// Red sits in the top byte and alpha in the lowest: 0xFF8A1FFF reads as 255, 138, 31.
Rgb rgb(const Image& img, int x, int y) {
  const uint32_t p = img.get_pixel_rgba32(x, y);
  return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}
// Wide enough for the panel's 255, 138, 31 after rendering, while the panel's white square fails
// on blue and the dark background on red.
bool is_orange(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b < 60; }

TEST(SimulatedXrBackend, ReplaysATimelineHeadlessAndWritesEyeAndViewPictures) {
  testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_FAIL() << ctx.error;
  Node* root = ctx.tree->root();
  ctx.tree->service<Renderer3D>().environment.background = Color(0.1f, 0.1f, 0.15f, 1);
  // A 2D panel shown on a quad 1 m in front of the eyes, and as a quad layer to the right.
  auto* panel_view = root->create_child<Viewport>("Panel", 96, 64);
  panel_view->create_child<Drawing>([](Canvas& c) {
    c.draw_rect({0, 0, 96, 64}, Color::hex("#ff8a1f"));
    // Lies in a corner, away from the panel's centre at (48, 32), so the pixel samples taken
    // further down still meet orange.
    c.draw_rect({8, 8, 20, 20}, Color(1, 1, 1, 1));
  });
  auto* origin = root->create_child<XrOrigin3D>();
  auto* camera = origin->create_child<XrCamera3D>();
  camera->fov = 60;
  camera->make_current();
  auto* left = origin->create_child<XrController3D>("Left", "left_hand");
  auto* right = origin->create_child<XrController3D>("Right", "right_hand");
  auto* quad = root->create_child<MeshInstance3D>("PanelQuad", make_quad_mesh({0.6f, 0.4f}));
  quad->transform.origin = {0, 1.6f, -1.0f};
  auto material = std::make_shared<Material3D>();
  // Unshaded, so lighting cannot shift the colour the test looks for.
  material->shading = Material3D::Shading::Unshaded;
  material->albedo_texture = panel_view->texture();
  quad->material_override = material;
  auto* layer = root->create_child<XrQuadLayer>("SideLayer");
  layer->set_viewport(panel_view);
  // Keeps the 3:2 shape of the 96 x 64 panel, as the quad does.
  layer->size = {0.3f, 0.2f};
  layer->transform.origin = {0.55f, 1.6f, -1.0f};
  auto* probe = root->create_child<RayProbe>(left, right, quad);

  SimulatedXrOptions options;
  options.timeline_path = testing::fixture("xr/session_timeline.jsonl");
  options.out_folder = OUT;
  options.room_path = testing::fixture("xr/room_tables.json");
  XrServer& xr = ctx.tree->service<XrServer>();
  std::vector<XrEvent> events;
  // Connected before the backend starts so that no early event is missed.
  xr.event.connect([&](XrEvent e) { events.push_back(e); });
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(xr.start_with(std::make_unique<SimulatedXrBackend>(options)));
  EXPECT_TRUE(xr.is_xr());
  int frames = 0;
  // The timeline is expected to ask for the quit; the limit of 100 keeps a run that never does
  // from hanging.
  while (!ctx.tree->quit_requested() && frames < 100) {
    ctx.tree->step_frame();
    ++frames;
  }
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(frames, 21) << "quits after the timeline's last frame";
  EXPECT_NE(log.find("[XR_SIM] STARTED headless=true timeline_steps=15"), std::string::npos) << log;
  EXPECT_NE(log.find("[XR_SIM] RECENTERED frame=9"), std::string::npos) << log;
  EXPECT_NE(log.find("[XR_SIM] TRACKING_LOST frame=18"), std::string::npos) << log;
  EXPECT_NE(log.find("[XR_SIM] CAPTURE frame=8"), std::string::npos) << log;

  // Both controllers and the trigger press on the quad reached the scene.
  EXPECT_EQ(probe->presses_on_panel, 1);
  EXPECT_EQ(probe->presses_off_panel, 1) << "the second press points at the corner, off the quad";
  EXPECT_EQ(probe->left_x_frames, 2);
  EXPECT_EQ(probe->stick_up_frames, 2);
  EXPECT_EQ(probe->right_a_frames, 3);
  EXPECT_EQ(probe->grip_frames, 2);
  // A lower bound only, unlike the exact counts above.
  EXPECT_GE(probe->untracked_frames, 2);
  EXPECT_NE(std::find(events.begin(), events.end(), XrEvent::Recentered), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), XrEvent::RoomEntitiesReady), events.end());
  ASSERT_EQ(xr.backend()->room_entities().size(), 2u);
  EXPECT_EQ(xr.backend()->room_entities()[0].labels, std::vector<std::string>{"TABLE"});

  const Files& files = ctx.tree->os().files();
  auto start = Image::load(files, std::string(OUT) + "/eye-start.png");
  // The timeline names this capture; it is taken after the head has turned, for comparison with
  // the start.
  auto turned = Image::load(files, std::string(OUT) + "/eye-turned.png");
  auto view = Image::load(files, std::string(OUT) + "/view-Panel-start.png");
  ASSERT_TRUE(start) << start.error();
  ASSERT_TRUE(turned) << turned.error();
  ASSERT_TRUE(view) << view.error();
  // The view picture has the panel's own width, not the 480 of the window.
  EXPECT_EQ(view->width(), 96);
  EXPECT_TRUE(is_orange(rgb(*start, 240, 135))) << "the quad straight ahead";
  EXPECT_FALSE(is_orange(rgb(*turned, 240, 135))) << "turned 30 degrees left, the quad moved right";
  EXPECT_TRUE(is_orange(rgb(*turned, 470, 135))) << "and stands near the right edge";
  // The quad layer, drawn by the renderer, to the right of the quad.
  int layer_px = 0;
  // Taking fov as vertical and the eye at z 0, one metre of width at 1 m spans about 234 pixels.
  // The quad then ends near x 310 and the layer covers about 334 to 404, so orange in these
  // columns comes from the layer alone.
  for (int x = 340; x < 420; ++x) layer_px += is_orange(rgb(*start, x, 135));
  EXPECT_GT(layer_px, 30) << "the quad layer shows the panel too";
}

TEST(XrInputTimeline, GameKeysAreNamedAsTheKeyboardNamesThem) {
  std::vector<std::string> problems;
  const auto t = XrInputTimeline::parse(
      "{\"frame\": 1, \"game_keys\": {\"Enter\": true, \"J\": true, \"Escape\": false}}\n"
      "{\"frame\": 2, \"game_keys\": {\"Hyper\": true}}\n",
      &problems);
  // The unknown key name costs the second line its whole step, not just that key.
  ASSERT_EQ(t.steps().size(), 1u);
  // The keys come out in alphabetical order of their names, not in the order written.
  EXPECT_EQ(t.steps()[0].game_keys, (std::vector<std::pair<int, bool>>{{Key::ENTER, true}, {Key::ESCAPE, false}, {Key::J, true}}));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Hyper"), std::string::npos);
}

TEST(XrInputTimeline, SkipsBadLinesWithTheirNumbers) {
  std::vector<std::string> problems;
  const auto t = XrInputTimeline::parse(
      "{\"frame\": 0, \"keys\": {\"W\": true}}\n"
      "not json\n"
      "{\"frame\": 5, \"keys\": {\"Z\": true}}\n"
      "{\"keys\": {}}\n"
      "\n"
      "{\"frame\": 6, \"capture\": \"../escape\"}\n"
      "{\"frame\": 7, \"toggle\": [\"explode\"]}\n"
      "{\"frame\": 9, \"mouse\": [1, 2], \"buttons\": {\"left\": true}, \"capture\": true, \"quit\": true}\n"
      "{\"frame\": 3}\n",
      &problems);
  // Only the lines for frames 0 and 9 survive. The blank line is passed over without a complaint,
  // which leaves six problems from the nine lines.
  ASSERT_EQ(t.steps().size(), 2u);
  EXPECT_EQ(t.steps()[1].frame, 9);
  // A capture given as true instead of a name is named after its frame.
  EXPECT_EQ(*t.steps()[1].capture, "9");
  EXPECT_TRUE(t.steps()[1].quit);
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_EQ(problems[0].rfind("line 2:", 0), 0u) << problems[0];
  EXPECT_NE(problems[4].find("unknown toggle"), std::string::npos);
  // Frame 3 comes after frame 9, and frame numbers may not go down.
  EXPECT_NE(problems[5].find("backwards"), std::string::npos);
}

TEST(XrInputTimeline, HoldsTheThumbstickAtAValueAndPassesOverNotes) {
  std::vector<std::string> problems;
  const auto t = XrInputTimeline::parse(
      "# a file's notes\n"
      "  # indented notes too\n"
      "{\"frame\": 1, \"stick\": [0.53, -0.25]}\n"
      "{\"frame\": 2, \"stick\": [1.5, 0]}\n"
      "{\"frame\": 3, \"stick\": [0.5]}\n"
      "{\"frame\": 4, \"stick\": [0, 0]}\n",
      &problems);
  // The value out of range and the one with a single number are dropped. The [0, 0] line is kept
  // as a step of its own, since it brings the held stick back to rest.
  ASSERT_EQ(t.steps().size(), 2u);
  EXPECT_EQ(t.steps()[0].stick, (Vec2{0.53f, -0.25f}));
  EXPECT_EQ(t.steps()[1].stick, (Vec2{0, 0}));
  ASSERT_EQ(problems.size(), 2u);
  // Notes are skipped but still counted, so the number matches the line in the file: two notes and
  // one good step come before it.
  EXPECT_EQ(problems[0].rfind("line 4:", 0), 0u) << problems[0];
  EXPECT_NE(problems[0].find("within -1 to 1"), std::string::npos) << problems[0];
}

TEST(XrRoomDescription, ReadsTablesAndRefusesBadRooms) {
  auto room = XrRoomDescription::parse(R"({"scene_data": false, "delay": 2, "tables": [{"center": [1, 2, 3], "size": [1, 0.1, 0.5]}]})");
  ASSERT_TRUE(room) << room.error();
  EXPECT_FALSE(room->scene_data);
  EXPECT_DOUBLE_EQ(room->delay, 2.0);
  ASSERT_EQ(room->entities.size(), 1u);
  EXPECT_EQ(room->entities[0].pose.origin, Vec3(1, 2, 3));
  // In turn: not an object, a delay out of range, a centre with two numbers, a negative size, and
  // a string where a bool belongs.
  for (const char* bad : {"[]", R"({"delay": 99})", R"({"tables": [{"center": [1, 2]}]})", R"({"tables": [{"center": [0,0,0], "size": [-1,1,1]}]})",
                          R"({"scene_data": "yes"})"}) {
    EXPECT_FALSE(XrRoomDescription::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace eng
