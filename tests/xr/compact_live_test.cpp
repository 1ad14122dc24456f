// The compaction pass on the software GL driver, against a CPU reading of the same rule (see
// content/v2/shaders/compact_live.glsl): a pixel of alpha at least one half whose centre no
// solid covers is a prism; with rows merged, neighbours of one colour within a 16-pixel segment
// of the row are one prism, written by the run's first pixel.
#include "src/xr/compact_live.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/canvas/texture.hpp"
#include "engine/io/files.hpp"
#include "engine/render3d/compute_pass.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "src/xr/terrain_mask.hpp"
#include "tests/engine/render3d/scene_3d_fixture.hpp"

namespace noralune {
namespace {

using Prism = std::tuple<int, int, int>;  // x, y, run

// A source picture: stripes of three colours with holes, some half-transparent pixels.
eng::Image source_picture() {
  // Only rows 100 to 199 are painted, so the rest of the 480x270 picture keeps its initial pixels.
  // Each stripe is 7 pixels wide, which does not divide 16, so many stripes straddle a segment
  // boundary and the merged case has runs to cut.
  eng::Image img(480, 270);
  const eng::Color colours[3] = {eng::Color::hex("#ff6fa8"), eng::Color::hex("#6fd4ff"), eng::Color::hex("#ffe066")};
  for (int y = 100; y < 200; ++y) {
    for (int x = 0; x < 480; ++x) {
      // The stripe index moves one step every 7 columns and every 3 rows. At (21, 100) it is (3 +
      // 33) % 5 = 1, the second colour. An index of 3 wraps to the first colour, but only on every
      // other pixel, so there no two neighbours can merge.
      const int k = (x / 7 + y / 3) % 5;
      if (k == 4) continue;                                            // a hole
      if (k == 3 && (x + y) % 2) {
        img.set_pixel(x, y, eng::Color(1, 1, 1, 0.3f));                // too faint for a prism
        continue;
      }
      img.set_pixel(x, y, colours[k % 3]);
    }
  }
  return img;
}

// The CPU's answer for the source, the mask, the canvas offset and the merge flag.
std::vector<Prism> reference(const eng::Image& img, const TerrainMask& mask, eng::Vec2 offset, bool merge) {
  // Gives the pixel's colour where a prism stands and nothing where none does. Comparing two
  // results therefore tests presence and colour at once, which the merging below relies on.
  auto prism = [&](int x, int y) -> std::optional<uint32_t> {
    // Alpha is in the lowest byte, so the test reads p & 0xFF and the colour is what remains after
    // shifting it out. A faint alpha of 0.3 is about 76, under the limit of 128.
    const uint32_t p = img.get_pixel_rgba32(x, y);
    if ((p & 0xFF) < 128) return std::nullopt;
    // The offset moves world to canvas, so it is subtracted to go back, from the pixel's centre.
    // With an offset of -3900 the centre of column 0 lies at world x 3900.5.
    const float wx = x + 0.5f - offset.x, wy = y + 0.5f - offset.y;
    if (wx >= 0 && wx < mask.world_width) {
      const int row = static_cast<int>(std::floor(wy - mask.depth_origin)), col = static_cast<int>(std::floor(wx));
      // The mask is folded into sections of 4096 columns stacked one below the other. World column
      // 4100 is read at column 4, one whole set of rows further down. Rows outside the mask count
      // as uncovered, so the range test must come before the lookup.
      if (row >= 0 && row < mask.rows && mask.at(col % 4096, row + col / 4096 * mask.rows)) return std::nullopt;
    }
    return p >> 8;
  };
  std::vector<Prism> out;
  for (int y = 0; y < 270; ++y) {
    for (int x = 0; x < 480; ++x) {
      const auto c = prism(x, y);
      if (!c) continue;
      if (!merge) {
        out.emplace_back(x, y, 1);
        continue;
      }
      // A pixel whose left neighbour has the same colour belongs to a run already written. A
      // multiple of 16 skips this test and starts afresh, which also keeps x - 1 from going below
      // 0. In row 100 the stripe at x 14 to 20 gives (14, 100, 2) and (16, 100, 5).
      if (x % 16 != 0 && prism(x - 1, y) == c) continue;
      int run = 1;
      while ((x + run) % 16 != 0 && x + run < 480 && prism(x + run, y) == c) ++run;
      out.emplace_back(x, y, run);
    }
  }
  return out;
}

TEST(CompactLive, TheCompactedPrismsAreThoseOfTheRuleReadOnTheCpu) {
  eng::testing::Scene3D s(64, 64);
  if (!s.ok()) GTEST_SKIP() << s.ctx.error;
  if (!s.world().compute_supported()) GTEST_SKIP() << "no compute on this context";
  auto program = eng::Files().read_file(std::string(NORALUNE_TEST_CONTENT) + "/v2/shaders/compact_live.glsl");
  ASSERT_TRUE(program) << program.error();
  const eng::Image img = source_picture();
  auto source = std::make_shared<eng::Texture>(img);
  // Ground from world x 150 to 4200 (two sections), y 150 to 180; the view looks at world x 3900.
  auto mask = TerrainMask::bake({{150, 150, 4050, 30}}, 8000);
  ASSERT_TRUE(mask);
  auto mesh = std::make_shared<eng::InstancedMesh>(eng::make_box_mesh({0.01f, 0.01f, 0.01f}), CompactLive::CAPACITY,
                                                   eng::InstancedMesh::Options{.use_custom_data = true, .use_indirect = true});
  CompactLive pass(s.world(), source, mask->texture(), mesh, true, *program);
  pass.set_enabled(true);
  for (bool merge : {false, true}) {
    const eng::Vec2 offset{-3900.0f, 4.0f};
    pass.update_context(mask->texture(), LiveParamBlock::make(offset, static_cast<float>(mask->rows), static_cast<float>(mask->depth_origin), 8000, merge));
    pass.frame_counter = CompactLive::REPORT_EVERY - 1;  // this frame reports its count
    ::testing::internal::CaptureStdout();
    s.draw(merge ? "compact_merged.png" : "compact_unmerged.png");
    const std::string log = ::testing::internal::GetCapturedStdout();
    std::vector<Prism> want = reference(img, *mask, offset, merge);
    // Without a lower bound, an empty expectation would match an empty buffer and the comparison
    // would prove nothing.
    ASSERT_GT(want.size(), 1000u);
    auto command = s.world().read_command_buffer(*mesh);
    ASSERT_TRUE(command) << command.error();
    // The second word of an indirect draw command is its instance count, here written by the
    // compute pass.
    const uint32_t count = (*command)[1];
    EXPECT_EQ(count, want.size()) << "merge " << merge;
    // The total in the line is each pixel of the picture: 480 * 270 = 129600.
    EXPECT_NE(log.find("[V4_CULL] draw_prisms=" + std::to_string(count) + " / 129600"), std::string::npos) << log;
    auto data = s.world().read_instance_buffer(*mesh, 0, static_cast<int>(count));
    ASSERT_TRUE(data) << data.error();
    std::vector<Prism> got;
    for (uint32_t i = 0; i < count; ++i) {
      const float* f = data->data() + i * eng::InstancedMesh::FLOATS_PER_INSTANCE;
      // Floats 16 to 18 of an instance carry the prism's x, y and run, the same triple that the
      // reference builds.
      got.emplace_back(static_cast<int>(f[16]), static_cast<int>(f[17]), static_cast<int>(f[18]));
      EXPECT_FLOAT_EQ(f[0], f[18]) << "the prism is as long as its run";
      // The picture is 0.7 wide on the board and centred: x 240 maps to 0 and x 0 to -0.35.
      // Heights are measured up from the bottom edge, so y 270 would be 0.
      EXPECT_NEAR(f[3], (f[16] - 240.0f) * 0.7f / 480.0f, 1e-6f);
      EXPECT_NEAR(f[7], (270.0f - f[17]) * 0.7f / 480.0f, 1e-6f);
    }
    // Shader invocations append in no fixed order, so both lists are sorted before they are
    // compared. The set differences below need sorted input too.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_TRUE(got == want) << "merge " << merge;
    if (got != want) {
      std::vector<Prism> missing, extra;
      std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
      std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
      for (size_t i = 0; i < std::min<size_t>(5, missing.size()); ++i) ADD_FAILURE() << "missing " << std::get<0>(missing[i]) << "," << std::get<1>(missing[i]) << " run " << std::get<2>(missing[i]);
      for (size_t i = 0; i < std::min<size_t>(5, extra.size()); ++i) ADD_FAILURE() << "extra " << std::get<0>(extra[i]) << "," << std::get<1>(extra[i]) << " run " << std::get<2>(extra[i]);
    }
    EXPECT_EQ(pass.last_params().items, LiveParamBlock::make(offset, mask->rows, mask->depth_origin, 8000, merge).items);
  }
  // The reset dispatch ran first, with item 5 at -1; both ran every frame.
  ASSERT_EQ(pass.pass()->dispatches.size(), 2u);
  EXPECT_EQ(pass.pass()->dispatches[0].params[5], -1.0f);
  EXPECT_EQ(pass.pass()->dispatches[0].groups_x * pass.pass()->dispatches[0].groups_y, 1);
  // One group covers 16x16 pixels: 480 / 16 = 30 across, and 270 / 16 = 16.9 rounded up to 17
  // down.
  EXPECT_EQ(pass.pass()->dispatches[1].groups_x, 30);
  EXPECT_EQ(pass.pass()->dispatches[1].groups_y, 17);
  EXPECT_EQ(s.world().stats().compute_dispatches, 2);
}

TEST(CompactLive, WithoutAMaskThePassWaitsAndADisabledPassDoesNotRun) {
  eng::testing::Scene3D s(64, 64);
  if (!s.ok()) GTEST_SKIP() << s.ctx.error;
  auto mesh = std::make_shared<eng::InstancedMesh>(eng::make_box_mesh({0.01f, 0.01f, 0.01f}), CompactLive::CAPACITY,
                                                   eng::InstancedMesh::Options{.use_custom_data = true, .use_indirect = true});
  // The null mask is what holds this pass back although it is enabled. The program is a bare stub,
  // as no dispatch is expected.
  CompactLive pass(s.world(), std::make_shared<eng::Texture>(source_picture()), nullptr, mesh, false, "void main() {}");
  pass.set_enabled(true);
  s.draw("compact_nomask.png");
  EXPECT_EQ(pass.frame_counter, 0u);
  EXPECT_EQ(s.world().stats().compute_dispatches, 0);
  // With a mask now given, being disabled is the one thing left that can keep the counter at 0.
  pass.update_context(TerrainMask::empty().texture(), {});
  pass.set_enabled(false);
  s.draw("compact_disabled.png");
  EXPECT_EQ(pass.frame_counter, 0u);
}

}  // namespace
}  // namespace noralune
