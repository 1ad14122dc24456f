/*
 * Checks how a manifest's JSON text becomes sprite entries, found by signature and then asked for
 * a mesh key by frame number. One test mixes good and malformed entries in a text that still
 * parses; the other feeds texts that must fail as a whole and give a message.
 */
#include "src/xr/live_cache_manifest.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

TEST(LiveCacheManifest, ReadsTheSpriteEntriesByTheirSignatures) {
  auto m = LiveCacheManifest::parse(R"({"sprite_frame_count": 3, "sprites": {
      "res://a.png|2|1": {"frames": ["f/a_0.mesh", ""], "sample": 2},
      "res://b.png|1|1": {"frames": ["f/a_0.mesh", 7, "f/c.mesh"]},
      "res://c.png|1|1": {"frames": 5},
      "res://d.png|1|1": {"frames": [], "sample": 0},
      "res://e.png|1|1": "junk"}})");
  ASSERT_TRUE(m) << m.error();
  EXPECT_EQ(m->sprite_frame_count, 3);
  EXPECT_EQ(m->sprites.size(), 2u) << "entries without a frame list, or with a sample of nothing, are skipped";
  const LiveCacheManifest::Entry* a = m->find(LiveCacheManifest::signature("res://a.png", 2, 1));
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->sample, 2.0f);
  // The number 7 reads as an empty key instead of being dropped, so f/c.mesh keeps its place as
  // frame 2.
  EXPECT_EQ(m->find("res://b.png|1|1")->frames, (std::vector<std::string>{"f/a_0.mesh", "", "f/c.mesh"}));
  EXPECT_EQ(m->mesh_keys(), (std::vector<std::string>{"f/a_0.mesh", "f/c.mesh"}));
  // A frame past the list uses the last key; an empty key means no mesh for that frame.
  EXPECT_EQ(a->key_at(0), "f/a_0.mesh");
  EXPECT_EQ(a->key_at(1), "");
  EXPECT_EQ(a->key_at(9), "");
  EXPECT_EQ(m->find("res://b.png|1|1")->key_at(12), "f/c.mesh");
  // A negative frame takes the first key.
  EXPECT_EQ(m->find("res://b.png|1|1")->key_at(-3), "f/a_0.mesh");
}

TEST(LiveCacheManifest, ABadFileGivesAReason) {
  for (const char* text : {"", "[1, 2]", "{\"sprites\": 4}", "{\"sprites\": []}", "{\"sprite_frame_count\": 2}", "{\"sprites\": [}"}) {
    auto m = LiveCacheManifest::parse(text);
    EXPECT_FALSE(m) << text;
    if (!m) {
      EXPECT_FALSE(m.error().empty());
    }
  }
  // An empty sprites object is still a valid manifest, and the count of -4 is raised to 0.
  auto negative = LiveCacheManifest::parse(R"({"sprite_frame_count": -4, "sprites": {}})");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->sprite_frame_count, 0);
}

}  // namespace
}  // namespace noralune
