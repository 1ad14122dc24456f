#include "src/xr/live_cache_manifest.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

TEST(LiveCacheManifest, ReadsTheSpriteEntriesAndTheirMeshes) {
  auto m = LiveCacheManifest::parse(R"({"sprite_frame_count": 3, "sprites": [
      {"key": "player", "meshes": ["m/a.mesh", "m/b.mesh"]},
      {"key": "candy", "meshes": ["m/a.mesh", 7, "m/c.mesh"]},
      {"key": 5, "meshes": []}, "junk"]})");
  ASSERT_TRUE(m) << m.error();
  EXPECT_EQ(m->sprite_frame_count, 3);
  ASSERT_EQ(m->sprites.size(), 2u) << "entries without a key or a mesh list are skipped";
  EXPECT_EQ(m->sprites[1].meshes, (std::vector<std::string>{"m/a.mesh", "m/c.mesh"}));
  EXPECT_EQ(m->mesh_keys(), (std::vector<std::string>{"m/a.mesh", "m/b.mesh", "m/c.mesh"}));
}

TEST(LiveCacheManifest, ABadFileGivesAReason) {
  for (const char* text : {"", "[1, 2]", "{\"sprites\": 4}", "{\"sprite_frame_count\": 2}", "{\"sprites\": [}"}) {
    auto m = LiveCacheManifest::parse(text);
    EXPECT_FALSE(m) << text;
    if (!m) {
      EXPECT_FALSE(m.error().empty());
    }
  }
  auto negative = LiveCacheManifest::parse(R"({"sprite_frame_count": -4, "sprites": []})");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->sprite_frame_count, 0);
}

}  // namespace
}  // namespace noralune
