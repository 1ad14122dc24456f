// The diorama preview: its shots from the desktop executable, and its pixel audit in a scene tree
// whose content tree holds a small mesh cache of our own (tests/fixtures/preview).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/input/keys.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/os/os.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "src/qa/preview.hpp"
#include "src/qa/preview_cache_manifest.hpp"
#include "support/folder_os.hpp"
#include "support/gl_test_context.hpp"
#include "support/packaged_content.hpp"
#include "support/temp_dir.hpp"
#include "tests/engine/render3d/scene_3d_fixture.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;
using eng::Color;

// The diorama's width of 0.70 m shared among the audit picture's 480 columns: one source pixel is
// about 1.46 mm.
constexpr float P = 0.7f / 480.0f;
// In the order the preview takes them. The tests pick them by index: 1 is the front view and 3 the
// pixel audit.
constexpr const char* SHOTS[] = {"a_1-1_tabletop.png", "a_1-1_front.png", "a_1-1_detail.png", "a_1-1_mesh_pixel_audit.png"};

struct PreviewRun {
  // Stays -1 when NORALUNE_EXE is not set or the process was ended by a signal. No exit code reads
  // as -1, so such a run cannot pass for a success.
  int code = -1;
  std::string log;
};

PreviewRun run_preview(const std::string& args, const fs::path& log_file) {
  PreviewRun r;
  const char* exe = std::getenv("NORALUNE_EXE");
  if (!exe) return r;
  // args is left outside the quotes so that the shell splits it into separate options.
  const std::string command = "\"" + std::string(exe) + "\" --headless --scene=scenes/v2/preview " + args;
  const int status = std::system((command + " >\"" + log_file.string() + "\" 2>&1").c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream text;
  text << std::ifstream(log_file).rdbuf();
  r.log = text.str();
  return r;
}

TEST(Preview, ShotsFillANewNestedFolderInTheirOrderEachWithItsLine) {
  eng::testing::TempDir dir("preview-shots");
  const fs::path out = dir / "new/nested/shots";
  const PreviewRun r = run_preview("--shots --out=" + out.string(), dir / "log.txt");
  ASSERT_EQ(r.code, 0) << r.log;
  // The start of the ready line. Later searches begin here, so a shot line printed before it does
  // not count.
  size_t at = r.log.find("V2_PREVIEW_READY width=0.70m unique_meshes=");
  ASSERT_NE(at, std::string::npos) << r.log;
  EXPECT_NE(r.log.find("runtime_mesh_generation=false", at), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("unique_meshes=0", at), std::string::npos) << "the packaged cache stands on the table\n" << r.log;
  EXPECT_EQ(r.log.find("[CONTENT] preview mesh cache"), std::string::npos) << r.log;
  for (const char* line : {"V2_SHOT tabletop", "V2_SHOT front", "V2_SHOT detail", "V2_PIXEL_AUDIT_CAPTURED"}) {
    // Each search begins where the last line was found, so lines that are present but in the wrong
    // order end in npos.
    const size_t next = r.log.find(line, at);
    ASSERT_NE(next, std::string::npos) << line << " after the line before\n" << r.log;
    at = next;
  }
  for (const char* shot : SHOTS) {
    auto image = eng::Image::load(eng::Files(), (out / shot).string());
    ASSERT_TRUE(image) << shot << ": " << image.error();
    // The audit has one pixel for each source pixel, 480 by 270, half the size of the other shots
    // in each direction.
    const bool audit = std::string(shot) == SHOTS[3];
    EXPECT_EQ(image->width(), audit ? 480 : 960) << shot;
    EXPECT_EQ(image->height(), audit ? 270 : 540) << shot;
  }
}

TEST(Preview, AnOutputFolderThatCannotBeMadeEndsTheRunWithAFailure) {
  eng::testing::TempDir dir("preview-blocked");
  // A path cannot continue below a plain file, so making blocker/shots fails whatever rights the
  // test runs with.
  dir.write("blocker", "a file where the folder would go");
  const PreviewRun r = run_preview("--shots --out=" + (dir / "blocker/shots").string(), dir / "log.txt");
  EXPECT_EQ(r.code, Preview::EXIT_SAVE_FAILED) << r.log;
  EXPECT_NE(r.log.find("cannot make the output folder"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("V2_SHOT"), std::string::npos) << r.log;
}

// A box one source pixel across with its top-left front corner at the origin, as the baked
// voxel meshes are placed.
std::string pixel_mesh(Color colour) {
  auto mesh = eng::make_box_mesh({P, P, 6 * P});
  for (eng::MeshVertex& v : mesh->surfaces[0].vertices) {
    // The shift moves the box from -P/2..P/2 to 0..P in x and to -P..0 in y, so a place in the
    // manifest names the pixel's top-left corner and not its centre.
    v.position = v.position + eng::Vec3{P / 2, -P / 2, 0};
    v.color = colour;
  }
  return eng::encode_mesh(*mesh);
}

// The preview in a tree of its own, with the fixture cache (or none) in its content tree.
class PreviewWorld {
 public:
  // Without a GL context the constructor stops early and leaves the tree as it is, so each test
  // asserts ctx.ok() before it goes on. shots false leaves out the arguments, and the preview then
  // stays open.
  explicit PreviewWorld(bool with_cache, bool shots = true) : dir("preview-world"), ctx(320, 180) {
    if (!ctx.ok()) return;
    eng::OsConfig c = eng::testing::folder_os(dir.path());
    if (shots) c.args = {"--shots", "--out=" + (dir / "out").string()};
    ctx.tree->set_service(std::make_shared<eng::Os>(c));
    // The content tree here starts out empty, so the packaged shader is copied in for the scene to
    // find at its usual path.
    const std::string shader = eng::Files().read_file(eng::testing::packaged("v2/shaders/preview_wood.glsl")).value_or("");
    dir.write("content/v2/shaders/preview_wood.glsl", shader);
    if (!with_cache) return;
    std::stringstream manifest;
    manifest << std::ifstream(eng::testing::fixture("preview/manifest.json")).rdbuf();
    dir.write("content/v2/cache/manifest.json", manifest.str());
    dir.write("content/v2/cache/red_pixel.mesh", pixel_mesh(Color::hex("d84a5c")));
    dir.write("content/v2/cache/mint_pixel.mesh", pixel_mesh(Color::hex("6fd8b4")));
    // What the refused keys would have reached.
    dir.write("content/v2/escape.mesh", pixel_mesh(Color::hex("ffff00")));
    // Yellow is the colour of neither good mesh, so a refused key that was followed after all
    // would show up in the audit.
    dir.write("content/v2/cache/nested/red_pixel.mesh", pixel_mesh(Color::hex("ffff00")));
  }

  // Runs frames until the preview quits; its exit code.
  int run(std::string& log) {
    // Both streams are captured before the preview enters the tree, so what it logs while loading
    // its cache is in the text too.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto scene = std::make_unique<Preview>();
    // The tree owns the preview once it is added. This pointer is kept for the checks after the
    // run and is good while the tree holds the node.
    preview = scene.get();
    ctx.tree->root()->add_child(std::move(scene));
    for (int frame = 0; frame < 200 && !ctx.tree->quit_requested(); ++frame) ctx.tree->step_frame();
    log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // -1 means that the preview had not asked to quit within 200 frames.
    return ctx.tree->quit_requested() ? ctx.tree->exit_code() : -1;
  }

  eng::testing::TempDir dir;
  eng::testing::GlTestContext ctx;
  Preview* preview = nullptr;
};

using eng::testing::Rgba;
using eng::testing::rgb_near;
using eng::testing::rgba_at;

TEST(Preview, TheAuditShowsEachVoxelsUnlitColourAtItsSourcePixel) {
  PreviewWorld w(true);
  ASSERT_TRUE(w.ctx.ok()) << w.ctx.error;
  std::string log;
  ASSERT_EQ(w.run(log), 0) << log;
  // The five instances are the five voxels checked below, three red and two mint. Skipped places
  // and meshes are not counted.
  EXPECT_NE(log.find("V2_PREVIEW_READY width=0.70m unique_meshes=2 instances=5 runtime_mesh_generation=false"), std::string::npos) << log;
  // The bad entries are named and skipped; the good ones stand.
  for (const char* line : {"the key '../escape.mesh' cannot name a file", "the key 'nested/red_pixel.mesh' cannot name a file",
                           "2 places of 'mint_pixel.mesh'", "the mesh of 'missing_pixel.mesh' cannot be read"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // One child for each mesh, not for each place: two nodes carry all five instances.
  EXPECT_EQ(w.preview->diorama()->get_child_count(), 2u);

  auto audit = eng::Image::load(eng::Files(), (w.dir / "out" / SHOTS[3]).string());
  ASSERT_TRUE(audit) << audit.error();
  ASSERT_EQ(audit->width(), 480);
  ASSERT_EQ(audit->height(), 270);
  struct Case {
    int x, y;
    Rgba colour;
  };
  const Rgba red{0xd8, 0x4a, 0x5c, 255}, mint{0x6f, 0xd8, 0xb4, 255};
  const Case voxels[] = {{0, 0, red}, {240, 135, red}, {479, 269, red}, {100, 200, mint}, {101, 200, mint}};
  // The tolerance is 0, so any light or shading on a voxel would fail here. The corners 0,0 and
  // 479,269 show that the picture covers the source exactly.
  for (const Case& c : voxels) EXPECT_TRUE(rgb_near(rgba_at(*audit, c.x, c.y), c.colour, 0)) << c.x << "," << c.y;
  // Each voxel covers its own pixel and no more; the refused keys and the missing mesh left
  // theirs as the studio's lit wall shows behind the board (its light varies a little).
  const Rgba behind = rgba_at(*audit, 60, 60);
  // Neighbours of the voxels come first: a box off by one pixel or drawn too large would reach one
  // of them. The mint pair fills x 100 and 101, so 99 and 102 are its outer sides.
  for (const Case& c : {Case{1, 0, {}}, Case{0, 1, {}}, Case{241, 135, {}}, Case{240, 136, {}}, Case{239, 134, {}}, Case{478, 268, {}},
                        Case{102, 200, {}}, Case{99, 200, {}}, Case{10, 10, {}}, Case{20, 20, {}}, Case{30, 30, {}}}) {
    EXPECT_TRUE(rgb_near(rgba_at(*audit, c.x, c.y), behind, 8)) << c.x << "," << c.y;
  }
}

TEST(Preview, WithoutAManifestTheStudioIsShotEmptyAndTheReasonIsLogged) {
  // A missing cache is not a failure: the run ends with 0 and saves all four pictures.
  PreviewWorld w(false);
  ASSERT_TRUE(w.ctx.ok()) << w.ctx.error;
  std::string log;
  ASSERT_EQ(w.run(log), 0) << log;
  EXPECT_NE(log.find("[CONTENT] preview mesh cache: cannot read res://v2/cache/manifest.json"), std::string::npos) << log;
  EXPECT_NE(log.find("unique_meshes=0 instances=0"), std::string::npos) << log;
  for (const char* shot : SHOTS) EXPECT_TRUE(fs::exists(w.dir / "out" / shot)) << shot;
}

TEST(Preview, APictureThatCannotBeSavedFailsTheRunAndTheOthersAreStillSaved) {
  PreviewWorld w(false);
  ASSERT_TRUE(w.ctx.ok()) << w.ctx.error;
  // The fault hits only the front view's file, with the error of a full disk. A return of 0 lets
  // the other writes through.
  w.ctx.tree->os().files().set_write_fault([](const fs::path& target) { return target.filename() == SHOTS[1] ? ENOSPC : 0; });
  std::string log;
  EXPECT_EQ(w.run(log), Preview::EXIT_SAVE_FAILED) << log;
  EXPECT_NE(log.find(std::string("cannot save ") + (w.dir / "out" / SHOTS[1]).string()), std::string::npos) << log;
  // The V2_SHOT line stands for a saved picture, so a failed one must not print it.
  EXPECT_EQ(log.find("V2_SHOT front"), std::string::npos) << log;
  for (const char* shot : {SHOTS[0], SHOTS[2], SHOTS[3]}) EXPECT_TRUE(fs::exists(w.dir / "out" / shot)) << shot;
}

TEST(Preview, KeysOneToThreePickTheViewsTheFrontViewKeepsTheFieldOfViewAndCancelQuits) {
  PreviewWorld w(false, false);
  ASSERT_TRUE(w.ctx.ok()) << w.ctx.error;
  auto scene = std::make_unique<Preview>();
  Preview* p = scene.get();
  testing::internal::CaptureStdout();
  w.ctx.tree->set_current_scene(std::move(scene));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(p->view(), "tabletop");
  struct Case {
    int key;
    const char* view;
    float fov;
  };
  // The order carries the test. The scene opens on the tabletop, so key 1 comes last, when it has
  // something to change. The front view follows the detail view and must keep its 38; coming from
  // the tabletop it would keep 42.
  for (const Case& c : {Case{eng::Key::NUM_3, "detail", 38}, Case{eng::Key::NUM_2, "front", 38}, Case{eng::Key::NUM_1, "tabletop", 42}}) {
    eng::InputEvent ev;
    ev.pressed = true;
    ev.physical_key = c.key;
    w.ctx.tree->push_input(ev);
    w.ctx.tree->step_frame();
    EXPECT_EQ(p->view(), c.view);
    EXPECT_FLOAT_EQ(p->camera()->fov, c.fov) << c.view;
  }
  // A frame without input, to show that the preview does not quit by itself after the view
  // changes.
  w.ctx.tree->step_frame();
  EXPECT_FALSE(w.ctx.tree->quit_requested()) << "the scene stays open without --shots";
  eng::InputEvent cancel;
  cancel.pressed = true;
  // This event fills both key fields, while the number events above name only the physical key.
  cancel.physical_key = cancel.key = eng::Key::ESCAPE;
  w.ctx.tree->push_input(cancel);
  w.ctx.tree->step_frame();
  EXPECT_TRUE(w.ctx.tree->quit_requested()) << "the cancel action quits";
  EXPECT_EQ(w.ctx.tree->exit_code(), 0);
}

}  // namespace
}  // namespace noralune
