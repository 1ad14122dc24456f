// The preview's mesh cache manifest read from untrusted text: bad files give a reason, bad
// entries are skipped, nothing crashes.
#include "src/qa/preview_cache_manifest.hpp"

#include <gtest/gtest.h>

#include <string>

namespace noralune {
namespace {

// A text is readable when it is an object whose instances is an object too. Below that level a
// fault costs only the entry or place it sits in.
TEST(PreviewCacheManifest, BadFilesGiveAReasonAndBadEntriesAreSkipped) {
  struct Case {
    const char* text;
    bool readable;
    size_t entries;
    size_t places;  // over every entry
  };
  // In the fifth case one place of five stands, [0, 0, 0]: the others are too short, hold a
  // string, exceed a float's range or are no list. In the last, no key passes as a plain file
  // name.
  const Case cases[] = {
      {"", false, 0, 0},
      {"[1, 2]", false, 0, 0},
      {R"({"instances": []})", false, 0, 0},
      {R"({"instances": {}, "total_instances": "many"})", true, 0, 0},
      {R"({"instances": {"a.mesh": [[0, 0, 0], [1, 2], [1, 2, "3"], [1e300, 0, 0], {"x": 1}]}})", true, 1, 1},
      {R"({"instances": {"a.mesh": 4, "b.mesh": [[0.1, 0.2, 0.3]]}})", true, 1, 1},
      {R"({"instances": {"": [[0, 0, 0]], "..": [[0, 0, 0]], "a\\b.mesh": [[0, 0, 0]], "c/d.mesh": [[0, 0, 0]], "ok..mesh": [[0, 0, 0]]}})",
       true, 0, 0},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    auto m = PreviewCacheManifest::parse(c.text);
    testing::internal::GetCapturedStdout();
    // Asserted because the lines below read the manifest through m.
    ASSERT_EQ(static_cast<bool>(m), c.readable) << c.text;
    if (!m) {
      EXPECT_FALSE(m.error().empty()) << c.text;
      continue;
    }
    size_t places = 0;
    for (const auto& e : m->entries) places += e.places.size();
    EXPECT_EQ(m->entries.size(), c.entries) << c.text;
    EXPECT_EQ(places, c.places) << c.text;
    // Holds for a missing total and for one that is not a number, such as "many".
    EXPECT_EQ(m->total_instances, 0) << c.text;
  }
}

}  // namespace
}  // namespace noralune
