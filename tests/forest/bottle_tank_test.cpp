// The bottle's water shader on the packaged picture: full, the lower glass is filled with water;
// drained, it shows the picture as it is.
#include "src/forest/bottle_tank.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader_material.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

// The colour drawn at the bottle's lower middle, at this transfer.
uint32_t lower_middle(float transfer) {
  eng::testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) return 0;
  eng::OsConfig c;
  const char* content = std::getenv("NORALUNE_CONTENT");
  c.content_root = content ? content : "content";
  ctx.tree->set_service(std::make_shared<eng::Os>(c));
  auto* tank = ctx.tree->root()->create_child<BottleTank>();
  tank->drained = true;  // no controller here: the test sets the transfer itself
  tank->position = {240 - 6750 + BottleTank::AT.x, 200};
  EXPECT_NE(tank->tank, nullptr);
  if (!tank->tank) return 0;
  tank->tank->set_param("transfer", transfer);
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  EXPECT_TRUE(img) << img.error();
  return img ? img->get_pixel_rgba32(240, 180) : 0;  // 20 units above the bottle's foot
}

TEST(BottleTank, FullItIsWaterDrainedItIsGlass) {
  const uint32_t full = lower_middle(0.0f), drained = lower_middle(1.0f);
  if (full == 0 && drained == 0) GTEST_SKIP() << "no GL context";
  EXPECT_NE(full, drained);
  const auto blue = [](uint32_t p) { return static_cast<int>((p >> 8) & 0xff) - static_cast<int>(p >> 24); };
  EXPECT_GT(blue(full), blue(drained));  // the water is bluer than the empty glass
}

}  // namespace
}  // namespace noralune
