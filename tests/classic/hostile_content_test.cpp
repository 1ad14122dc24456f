// Files a player or a mod can put beside the game are untrusted: each hostile one is answered with
// its warning and the packaged content, never a crash.
#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/texture.hpp"
#include "engine/io/image.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "support/folder_os.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;

// A valid classic document of stage 2-1, whose stored level holds `data`.
std::string classic_document(const std::string& data) {
  // The literal is cut in two around `data`, which is pasted in unescaped as the value of
  // `extensions.classic.data`. Callers must therefore pass complete JSON text, not a bare string.
  return R"({"format_version": 1, "stage_id": "2-1", "title": "t", "world_width": 2180,
    "regions": [{"start": 0, "end": 480, "background": "b"}], "background_sets": [{"id": "b", "renderer": "r", "layers": []}],
    "player_start": [{"x": 1, "y": 2}], "checkpoints": [], "objects": [], "enemies": [], "record_order": [], "modules": [],
    "terrain": {"blocks": [], "material": {}}, "mechanic_links": {"groups": [], "interactions": [], "gadgets": [], "disabled": [], "anchors": {}},
    "presentation": {}, "runtime_profile": "classic_v1",
    "extensions": {"classic": {"data": )" + data + R"(, "editable_fields": {}, "chapter": 1, "stage": 0}}})";
}

// The good document sits in the package and each hostile one at the same relative path under
// `exe/`, where it is tried first. A pass needs both halves: the packaged content comes back, and
// the log names the refused file and the reason.
TEST(HostileContent, EachIsRefusedWithItsWarningAndThePackageServes) {
  eng::testing::TempDir dir("hostile");
  eng::OsConfig c = eng::testing::folder_os(dir.path());
  eng::Os os(c);
  ContentPaths paths(os);
  const std::string good = classic_document(R"({"width": 2180})");
  dir.write("content/data/stages/2-1_layout.json", good);

  // The text is a function and not a string, so the 50 MB one is built only when its turn comes
  // and is freed once it has been written.
  struct Case {
    const char* what;
    std::function<std::string()> override_text;
    const char* warning;
  };
  const Case cases[] = {
      {"a 50 MB file", [] { return std::string(50u << 20, ' '); }, "larger than"},
      {"nesting 10,000 deep", [] { return std::string(10000, '[') + std::string(10000, ']'); }, "nested deeper"},
      {"a tagged value with a short list", [] { return classic_document(R"({"spawn": {"$type": "Vector2", "value": [1]}})"); },
       "unsupported format_version or invalid layout structure"},
      {"a field of the wrong type",
       [] {
         // The search needs this exact spelling, space after the colon included. If it were not
         // found, `find` would give `npos` and `replace` would throw `std::out_of_range`.
         std::string doc = classic_document(R"({"width": 2180})");
         const std::string width = "\"world_width\": 2180";
         return doc.replace(doc.find(width), width.size(), "\"world_width\": \"wide\"");
       },
       "unsupported format_version or invalid layout structure"},
      {"not JSON", [] { return std::string("\x89PNG garbage"); }, "Rejected"},
  };
  for (const Case& k : cases) {
    // Each round overwrites the same override, so just one hostile file is present at a time.
    dir.write("exe/stages/2-1_layout.json", k.override_text());
    testing::internal::CaptureStdout();
    Dictionary doc = LayoutFormat::read_document(paths, "stages/2-1_layout.json");
    std::string log = testing::internal::GetCapturedStdout();
    // Two of the overrides carry the title "t" themselves, so the title alone does not settle
    // which file was served; the log checks below complete the proof.
    EXPECT_EQ(doc.get("title"), eng::Variant("t")) << k.what;  // the packaged document
    EXPECT_NE(log.find("[CONTENT] Rejected " + (dir / "exe/stages/2-1_layout.json").string()), std::string::npos) << k.what << log;
    EXPECT_NE(log.find(k.warning), std::string::npos) << k.what << log;
  }

  // Paths that leave the content root have no key: nothing is read, nothing is warned.
  testing::internal::CaptureStdout();
  // The first `..` only cancels `stages`; the second climbs above the root. One capture spans this
  // call and the next, so the empty log speaks for both.
  EXPECT_TRUE(paths.read_dictionary("stages/../../secret.json").empty());
  EXPECT_EQ(paths.load_texture("assets/../../../etc/passwd.png"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // A file that only claims to be a picture.
  ASSERT_TRUE(eng::Image(2, 2, eng::Color(0, 1, 0)).save_png(eng::Files(), (dir / "content/assets/art/gate.png").string()));
  // The packaged picture is 2 pixels wide, so a width of 2 below shows that it replaced this text
  // file.
  dir.write("exe/assets/art/gate.png", "GIF89a this is no png");
  testing::internal::CaptureStdout();
  auto texture = paths.load_texture("assets/art/gate.png");
  std::string log = testing::internal::GetCapturedStdout();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_NE(log.find("[CONTENT] Invalid image"), std::string::npos) << log;
}

}  // namespace
}  // namespace noralune
