// Loading shader files, with the shared code they include.
#include "engine/render/shader.hpp"

#include <gtest/gtest.h>

#include "engine/io/files.hpp"
#include "support/temp_dir.hpp"

namespace eng {
namespace {

TEST(Shader, AnIncludeLineTakesTheTextOfTheFileBesideItAndNestedOnes) {
  testing::TempDir dir("shader_include");
  dir.write("common/clip.glsl", "#include \"inner.glsl\"\nfloat clip() { return 1.0; }\n");
  dir.write("common/inner.glsl", "const float P = 2.0;");
  // The include line is matched despite spaces on both sides, and its path is taken from stage/,
  // the including file's own directory. Only the directive is replaced, so its newline stays: that
  // ends inner.glsl, which has none, and leaves a blank line after clip.glsl, which has one.
  dir.write("stage/a.glsl", "uniform float x;\n  #include \"../common/clip.glsl\"  \nvoid fragment() {}\n");
  dir.write("other/b.glsl", "#include \"../stage/a.glsl\"\n");
  Files files(dir.path(), dir.path());
  const char* expected = "uniform float x;\nconst float P = 2.0;\nfloat clip() { return 1.0; }\n\nvoid fragment() {}\n";
  for (const char* path : {"res://stage/a.glsl", "res://other/b.glsl"}) {
    auto shader = Shader::load(files, path);
    ASSERT_TRUE(shader) << shader.error();
    // Only the start is compared: loading through b.glsl leaves one more newline at the end, from
    // its own include line.
    EXPECT_EQ((*shader)->code().substr(0, std::string(expected).size()), expected) << path;
    EXPECT_EQ((*shader)->name(), path);
  }
}

TEST(Shader, ABadIncludeFailsTheLoadWithItsReason) {
  testing::TempDir dir("shader_bad_include");
  dir.write("a.glsl", "#include \"missing.glsl\"\n");
  dir.write("self.glsl", "#include \"self.glsl\"\n");
  dir.write("out.glsl", "#include \"../../etc/passwd\"\n");
  // missing.glsl does not exist, so this load can succeed only if the directive after the slashes
  // is left as text.
  dir.write("not_a_line.glsl", "float y; // #include \"missing.glsl\"\n");
  Files files(dir.path(), dir.path());
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"res://a.glsl", "missing.glsl"},
      {"res://self.glsl", "includes itself"},
      {"res://out.glsl", "leaves its root"},
  };
  for (const auto& c : cases) {
    auto shader = Shader::load(files, c.path);
    ASSERT_FALSE(shader) << c.path;
    // The reason is looked up as a substring, so the rest of the message may change freely.
    EXPECT_NE(shader.error().find(c.reason), std::string::npos) << shader.error();
  }
  auto plain = Shader::load(files, "res://not_a_line.glsl");
  ASSERT_TRUE(plain) << "an include inside a comment is text";
  EXPECT_EQ((*plain)->code(), "float y; // #include \"missing.glsl\"\n");
}

}  // namespace
}  // namespace eng
