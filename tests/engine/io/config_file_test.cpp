/*
 * Reads, queries and writes configuration text, mostly by going round: what is read gets written
 * and read again, and both readings have to agree. parse() keeps the keys it can read and returns
 * a list of problems for the rest, so the tests look at both. Values of types the engine has no
 * class for become a TaggedValue, which carries the type name and arguments through a save.
 * encode_value() and decode_value() handle single values without a file around them.
 */
#include "engine/io/config_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/files.hpp"

namespace eng {
namespace {

// Every value type the notation knows, as the writer lays it out.
constexpr const char* EVERY_TYPE =
    "top=\"outside any section\"\n"
    "\n"
    "[profile]\n"
    "\n"
    "completed={\"1-1\": 1200, \"2-3\": 0}\n"
    "runs=[{\"chapter\": 0, \"stage\": 1, \"score\": 40, \"date\": 1767139200.5, \"damage\": [{\"pos\": Vector2(12.5, 224.0), \"fall\": false}]}]\n"
    "learned_hints={}\n"
    "candy_bank=-3\n"
    "empty_list=[]\n"
    "nothing=null\n"
    "\n"
    "[settings]\n"
    "\n"
    "language=\"tr\"\n"
    "music=0.65\n"
    "sound=1.0\n"
    "touch=true\n"
    "hints=false\n"
    "big=1e+300\n"
    "odd=-inf\n"
    "text=\"quote \\\" back \\\\ tab \\t line \\n ü 日本\"\n"
    "\"spaced key\"=1\n"
    "\n"
    "[tagged]\n"
    "\n"
    "v2=Vector2(-1.5, 0.1)\n"
    "v3=Vector3(1.0, 2.0, 3.0)\n"
    "r=Rect2(0.0, 8.0, 480.0, 270.0)\n"
    "c=Color(1.0, 0.9137255, 0.93333334, 0.5)\n"
    "t=Transform3D(2.0, 0.0, 0.0, 0.0, 2.0, 0.0, 0.0, 0.0, 2.0, 0.1, -0.75, 1.5)\n"
    "keys={1: \"int key\", Vector2(1.0, 2.0): [true]}\n";

TEST(ConfigFile, EveryValueTypeRoundTripsByteForByte) {
  ConfigFile cfg;
  auto problems = cfg.parse(EVERY_TYPE);
  // front() on an empty list would be undefined, but gtest evaluates the message only when the
  // check fails, and then there is a problem to show.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Holds only because the text is already laid out as the writer does it: a blank line after each
  // header, reals with a decimal point or exponent, and one space after colons and commas.
  EXPECT_EQ(cfg.to_text(), EVERY_TYPE);

  // Keys ahead of the first header belong to the section named "", which is listed like the
  // others.
  EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"", "profile", "settings", "tagged"}));
  EXPECT_EQ(cfg.get_value("profile", "candy_bank"), Variant(-3));
  EXPECT_EQ(cfg.get_value("settings", "music"), Variant(0.65));
  EXPECT_EQ(cfg.get_value("settings", "text").as_string(), "quote \" back \\ tab \t line \n ü 日本");
  EXPECT_EQ(cfg.get_value("tagged", "r"), Variant(Rect2(0, 8, 480, 270)));
  Variant tv = cfg.get_value("tagged", "t");
  Transform3D t = *tv.get_if<Transform3D>();
  // The first nine numbers are the basis and the last three the origin.
  EXPECT_EQ(t.origin, (Vec3{0.1f, -0.75f, 1.5f}));
  EXPECT_EQ(t.basis.y, (Vec3{0, 2, 0}));
  Array runs = cfg.get_value("profile", "runs").as_array();
  Variant damage = runs[0].as_dictionary().get("damage").as_array()[0].as_dictionary().get("pos");
  EXPECT_EQ(damage, Variant(Vec2{12.5f, 224}));
  // The key is the integer 1 and not the text "1": keys in a dictionary keep their type.
  EXPECT_EQ(cfg.get_value("tagged", "keys").as_dictionary().get(1), Variant("int key"));
}

TEST(ConfigFile, BrokenLinesAreReportedAndSkippedWhileGoodKeysStay) {
  ConfigFile cfg;
  auto problems = cfg.parse(
      "[settings]\n"
      "language=\"en\"\n"
      "music=0.5 0.6\n"
      "this line has no equals\n"
      "sound=[1, 2\n"
      "touch=Vector2(1.0)\n"
      "vibration=\"unterminated\n"
      "[broken\n"
      "; a comment\n"
      "hints=true\n"
      "deep=" + std::string(500, '[') + std::string(500, ']') + "\n"
      "\n"
      "[profile]\r\n"
      "candy_bank=12\r\n");
  // The seven are music, the line without an equals sign, sound, touch, vibration, the unclosed
  // header and deep. The comment line and the CRLF endings are no problems.
  EXPECT_EQ(problems.size(), 7u);
  EXPECT_EQ(problems[0].rfind("line 3: key 'music'", 0), 0u) << problems[0];
  EXPECT_EQ(cfg.get_value("settings", "language"), Variant("en"));
  // An unclosed header opens no section, so keys after it still go to settings.
  EXPECT_EQ(cfg.get_value("settings", "hints"), Variant(true));
  EXPECT_EQ(cfg.get_value("profile", "candy_bank"), Variant(12));
  EXPECT_FALSE(cfg.has_section_key("settings", "music"));
  // The 500 brackets are all closed, so it is the depth alone that gets refused. Without such a
  // limit, nesting in a file could exhaust the stack of a recursive reader.
  EXPECT_FALSE(cfg.has_section_key("settings", "deep"));
}

// Reads a value, writes it and reads that again: both readings write the same text.
std::string round_trip(const std::string& text) {
  // Failures are returned as text in place of the value, so the comparison in the caller fails and
  // prints the reason.
  auto first = ConfigFile::decode_value(text);
  if (!first) return "unreadable: " + first.error();
  std::string written = ConfigFile::encode_value(*first);
  auto second = ConfigFile::decode_value(written);
  if (!second) return "written text unreadable: " + second.error();
  // Compares texts, which also works for nan, a number that is not equal to itself.
  if (ConfigFile::encode_value(*second) != written) return "second reading differs: " + ConfigFile::encode_value(*second);
  return written;
}

TEST(ConfigFile, TheTextEndingInsideAValueIsReportedNotReadPast) {
  // Each of these once read a byte past the text or threw.
  for (const char* text : {"a=Vector2(", "a=Vector2(1, ", "a=Color(1, 2, 3, -", "a=Rect2(+", "a=-", "a=+", "a=[-", "a={1: +"}) {
    ConfigFile cfg;
    std::string owned(text);  // no terminating byte beyond the text for the sanitizer to miss
    auto problems = cfg.parse(std::string_view(owned.data(), owned.size()));
    // One problem per text: the cut-off value is reported once, and no half-read key is left
    // behind.
    EXPECT_EQ(problems.size(), 1u) << text;
    EXPECT_FALSE(cfg.has_section_key("", "a")) << text;
  }
  // The same ends of text without a key in front, where the failure is in the result instead of a
  // problem list.
  EXPECT_FALSE(ConfigFile::decode_value("-").ok());
  EXPECT_FALSE(ConfigFile::decode_value("Vector2(1.0, +").ok());
}

TEST(ConfigFile, WhatTheWriterWritesTheReaderReads) {
  struct Case {
    Variant value;
    const char* text;
  };
  // inf and nan are bare words to the reader and have to be taken as arguments as well as alone.
  const Case cases[] = {
      {Variant(Vec2{INFINITY, 1}), "Vector2(inf, 1.0)"},
      {Variant(Vec2{-INFINITY, 0}), "Vector2(-inf, 0.0)"},
      {Variant(Color{NAN, 0.5f, 0, 1}), "Color(nan, 0.5, 0.0, 1.0)"},
      {Variant(Rect2{0, 0, INFINITY, 2}), "Rect2(0.0, 0.0, inf, 2.0)"},
      {Variant(NAN), "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigFile::encode_value(c.value), c.text);
    EXPECT_EQ(round_trip(c.text), c.text);
  }
  // Beyond single precision a vector is kept as written rather than turned into an infinity.
  EXPECT_EQ(round_trip("Vector2(1e40, 0)"), "Vector2(1e40, 0)");
  // A pair of escapes is one character beyond the basic plane; half a pair is a replacement.
  EXPECT_EQ(ConfigFile::decode_value("\"\\ud83d\\ude00\"")->as_string(), "\xF0\x9F\x98\x80");
  // EF BF BD is the replacement character U+FFFD in UTF-8. The "!" after the lone half must
  // survive and not be swallowed as its missing partner.
  EXPECT_EQ(ConfigFile::decode_value("\"\\ud83d!\"")->as_string(), "\xEF\xBF\xBD!");
  EXPECT_EQ(ConfigFile::decode_value("\"\\ude00\"")->as_string(), "\xEF\xBF\xBD");

  ConfigFile cfg;
  // "[]" names the section "" and is no broken header. With no keys in it, nothing of it is
  // written.
  EXPECT_TRUE(cfg.parse("[]\n[a]\nx=1\n").empty());
  EXPECT_EQ(cfg.to_text(), "[a]\n\nx=1\n");
  // A second parse() adds to what is there: x stays, and y goes into the section "".
  cfg.parse("[]\ny=2\n");
  // The section "" is written without a header, so it has to come first; further down its keys
  // would be read as part of the section above.
  EXPECT_EQ(cfg.to_text(), "y=2\n\n[a]\n\nx=1\n");
  EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"", "a"}));
}

TEST(ConfigFile, EveryConstructOfTheNotationReadsWritesAndReadsBackEqual) {
  struct Case {
    const char* text;
    const char* written;  // what the writer makes of it
    const char* type;     // the tagged value's type, or "" for the engine's own types
  };
  // Types made of reals gain decimal points when written and integer types do not, while ^"../Hud"
  // turns into its long form NodePath("../Hud"). Where both columns hold odd spacing, the text was
  // kept and not rebuilt.
  const Case cases[] = {
      {"PackedStringArray(\"a\", \"b c\")", "PackedStringArray(\"a\", \"b c\")", "PackedStringArray"},
      {"PoolStringArray()", "PoolStringArray()", "PoolStringArray"},
      {"PackedColorArray(1, 0, 0, 1)", "PackedColorArray(1.0, 0.0, 0.0, 1.0)", "PackedColorArray"},
      {"PackedInt32Array(1, -2, 3)", "PackedInt32Array(1, -2, 3)", "PackedInt32Array"},
      {"PackedFloat32Array(0.5, -inf, 1e+20)", "PackedFloat32Array(0.5, -inf, 1e+20)", "PackedFloat32Array"},
      {"PackedVector2Array(0, 0, 16.5, 16)", "PackedVector2Array(0.0, 0.0, 16.5, 16.0)", "PackedVector2Array"},
      {"PackedByteArray(0, 255)", "PackedByteArray(0, 255)", "PackedByteArray"},
      {"Array[int]([1, 2])", "Array[int]([1, 2])", "Array[int]"},
      {"Array[StringName]([&\"a\"])", "Array[StringName]([&\"a\"])", "Array[StringName]"},
      {"Vector2i(1, -2)", "Vector2i(1, -2)", "Vector2i"},
      {"Vector3i(1, 2, 3)", "Vector3i(1, 2, 3)", "Vector3i"},
      {"Rect2i(0, 0, 8, 8)", "Rect2i(0, 0, 8, 8)", "Rect2i"},
      {"Vector4(1, 2.5, 3, 4)", "Vector4(1.0, 2.5, 3.0, 4.0)", "Vector4"},
      {"Quaternion(0, 0, 0, 1)", "Quaternion(0.0, 0.0, 0.0, 1.0)", "Quaternion"},
      {"Basis(1, 0, 0, 0, 1, 0, 0, 0, 1)", "Basis(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0)", "Basis"},
      {"Transform2D(1, 0, 0, 1, 10, 20)", "Transform2D(1.0, 0.0, 0.0, 1.0, 10.0, 20.0)", "Transform2D"},
      {"AABB(0, 0, 0, 1, 1, 1)", "AABB(0.0, 0.0, 0.0, 1.0, 1.0, 1.0)", "AABB"},
      {"Plane(0, 1, 0, 5)", "Plane(0.0, 1.0, 0.0, 5.0)", "Plane"},
      {"NodePath(\"Player/Camera\")", "NodePath(\"Player/Camera\")", "NodePath"},
      {"^\"../Hud\"", "NodePath(\"../Hud\")", "NodePath"},
      {"&\"idle\"", "&\"idle\"", "StringName"},
      {"Object(KeyBinding,\"physical_key\":32,\"echo\":false)", "Object(KeyBinding, \"physical_key\": 32, \"echo\": false)", "Object"},
      {"Object(Empty)", "Object(Empty)", "Object"},
      // Calls the engine does not know, or arguments out of shape: kept exactly as written.
      {"ExtResource( \"1_abc\" )", "ExtResource( \"1_abc\" )", "ExtResource"},
      {"Marker(left top, [1])", "Marker(left top, [1])", "Marker"},
      {"PackedByteArray(\"AAEC\")", "PackedByteArray(\"AAEC\")", "PackedByteArray"},
      {"Vector2i(1.5, 2)", "Vector2i(1.5, 2)", "Vector2i"},
      {"Dictionary[String, int]({\"a\": 1})", "Dictionary[String, int]({\"a\": 1})", "Dictionary[String, int]"},
      {"[Vector2(1, 2), {Vector3(1, 2, 3): Color(1, 1, 1, 1)}]", "[Vector2(1.0, 2.0), {Vector3(1.0, 2.0, 3.0): Color(1.0, 1.0, 1.0, 1.0)}]", ""},
  };
  for (const Case& c : cases) {
    auto v = ConfigFile::decode_value(c.text);
    // ASSERT leaves the test here, because v is dereferenced below and a failed result has no
    // value to give.
    ASSERT_TRUE(v.ok()) << c.text << ": " << v.error();
    EXPECT_EQ(round_trip(c.text), c.written) << c.text;
    if (*c.type) {
      ASSERT_TRUE(v->is_tagged()) << c.text;
      EXPECT_EQ(v->get_if<TaggedValue>()->type, c.type) << c.text;
    }
    // Both spellings must give equal values and not just equal text: the 1 in Vector4(1, 2.5, 3,
    // 4) is already a real after the first reading, as equality tells 1 from 1.0.
    EXPECT_EQ(*ConfigFile::decode_value(c.written), *v) << c.text;
  }
  // Arguments come as the engine reads them.
  Variant typed = *ConfigFile::decode_value("Vector4(1, 2, 3, 4)");
  // Written as a plain 1, it becomes a real because a Vector4 holds reals; Variant(1) would not be
  // equal to it.
  EXPECT_EQ(typed.get_if<TaggedValue>()->value.at(0), Variant(1.0));
  Variant object = *ConfigFile::decode_value("Object(KeyBinding, \"echo\": false)");
  // For an Object, element 0 is the class name and element 1 a dictionary of the properties after
  // it.
  EXPECT_EQ(object.get_if<TaggedValue>()->value.at(0), Variant("KeyBinding"));
  EXPECT_EQ(object.get_if<TaggedValue>()->value.at(1).as_dictionary().get("echo"), Variant(false));
}

TEST(ConfigFile, AFileOfAnotherProgramKeepsEveryKeyAndValueThroughASave) {
  // NORALUNE_TEST_FIXTURES has to be set in the environment before this test runs; it names the
  // folder that holds config/foreign_settings.cfg.
  std::ifstream in(std::string(std::getenv("NORALUNE_TEST_FIXTURES")) + "/config/foreign_settings.cfg");
  std::stringstream text;
  text << in.rdbuf();
  ConfigFile cfg;
  auto problems = cfg.parse(text.str());
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(cfg.get_section_keys("editor").size(), 24u);
  EXPECT_EQ(cfg.get_value("", "format"), Variant(5));
  // Colons, slashes and parentheses are plain characters of a key: "main/scene" further down is
  // one key and not a path into nested sections.
  EXPECT_EQ(cfg.get_value("editor", "Sprite:scale"), Variant(true));
  EXPECT_TRUE(cfg.has_section_key("editor", "key(A)"));
  EXPECT_EQ(cfg.get_value("application", "main/scene"), Variant("res://scenes/main.scene"));
  EXPECT_EQ(cfg.get_value("editor", "text"), Variant("two\nlines"));
  EXPECT_EQ(cfg.get_value("editor", "smile"), Variant("\xF0\x9F\x98\x80"));
  EXPECT_EQ(cfg.get_value("input", "fire"), Variant(Array{1, 2}));
  Dictionary jump = cfg.get_value("input", "jump").as_dictionary();
  EXPECT_EQ(jump.get("deadzone"), Variant(0.5));
  EXPECT_EQ(jump.get("events").as_array().at(0).get_if<TaggedValue>()->type, "Object");

  // Written and read again: the same sections, keys and values, and the same text once more.
  std::string written = cfg.to_text();
  ConfigFile back;
  problems = back.parse(written);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(back.to_text(), written);
  EXPECT_EQ(back.get_sections(), cfg.get_sections());
  for (const std::string& section : cfg.get_sections()) {
    // The lists are compared in order, so a key that changed places fails as well as one that was
    // lost.
    ASSERT_EQ(back.get_section_keys(section), cfg.get_section_keys(section)) << section;
    for (const std::string& key : cfg.get_section_keys(section)) {
      EXPECT_EQ(ConfigFile::encode_value(back.get_value(section, key)), ConfigFile::encode_value(cfg.get_value(section, key)))
          << section << "/" << key;
    }
  }
  // The newlines on both sides pin whole lines: the first two keys are written without quotes, and
  // the call to ExtResource keeps the spaces inside its parentheses.
  EXPECT_NE(written.find("\nSprite:scale=true\n"), std::string::npos);
  EXPECT_NE(written.find("\nkey(A)=Vector2i(1, -2)\n"), std::string::npos);
  EXPECT_NE(written.find("\nres=ExtResource( \"1_abc\" )\n"), std::string::npos);
}

TEST(ConfigFile, LinesInsideAValueAreNeverReadAsKeys) {
  ConfigFile cfg;
  auto problems = cfg.parse(
      "[s]\n"
      "notes=\"first\n"
      "hidden=1\n"
      "last\"\n"
      "table={\n"
      "\"also=hidden\": [\n"
      "2,\n"
      "3]\n"
      "}\n"
      "after=4\n"
      "open=[1,\n"
      "next=5\n");
  EXPECT_EQ(problems.size(), 1u);  // the array left open; the key after it still counts
  EXPECT_NE(problems.front().find("line 11: key 'open'"), std::string::npos) << problems.front();
  EXPECT_NE(problems.front().find("at line 12, column 1"), std::string::npos) << problems.front();
  // hidden and also=hidden are not listed because they lie inside a string and a dictionary. next
  // is, since reading goes on with the line after the one where the broken value began.
  EXPECT_EQ(cfg.get_section_keys("s"), (std::vector<std::string>{"notes", "table", "after", "next"}));
  EXPECT_EQ(cfg.get_value("s", "notes"), Variant("first\nhidden=1\nlast"));
  EXPECT_EQ(cfg.get_value("s", "table").as_dictionary().get("also=hidden"), Variant(Array{2, 3}));
  EXPECT_EQ(cfg.get_value("s", "after"), Variant(4));
  EXPECT_EQ(cfg.get_value("s", "next"), Variant(5));
}

TEST(ConfigFile, KeysWithPunctuationAndQuotedKeysWriteBackReadably) {
  ConfigFile cfg;
  // Mixes keys that can stand bare with ones that would be misread: "[x" as a header, ";x" as a
  // comment, "=" as the end of an empty key. Those need quotes when written.
  for (const char* key : {"Sprite:scale", "key(A)", "a/b-c.d", "with space", "=", "[x", ";x", "#x", "", "q\"uote", "ü"}) {
    cfg.set_value("k", key, 1);
  }
  std::string written = cfg.to_text();
  // Shows for the first five where quotes are added and where not; the rest are covered by the
  // reading back below.
  EXPECT_NE(written.find("\nSprite:scale=1\nkey(A)=1\na/b-c.d=1\n\"with space\"=1\n\"=\"=1\n"), std::string::npos) << written;
  ConfigFile back;
  EXPECT_TRUE(back.parse(written).empty());
  EXPECT_EQ(back.get_section_keys("k"), cfg.get_section_keys("k"));
}

TEST(ConfigFile, SavesAtomicallyAndLoadReportsAMissingFile) {
  // The process id keeps test runs at the same time apart. The folder is removed first, as a file
  // left by an earlier run would spoil the load that has to fail.
  auto dir = std::filesystem::temp_directory_path() / ("noralune-cfg-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Files files("", dir);
  ConfigFile cfg;
  // A missing file is a failed result, which the caller can take as a first start: the object is
  // filled and saved right after it.
  EXPECT_FALSE(cfg.load(files, "user://noralune.cfg").ok());
  cfg.set_value("profile", "candy_bank", 5);
  cfg.set_value("settings", "language", "tr");
  ASSERT_TRUE(cfg.save(files, "user://noralune.cfg").ok());
  ConfigFile back;
  ASSERT_TRUE(back.load(files, "user://noralune.cfg").ok());
  // Sections and keys come out in the order in which they were set.
  EXPECT_EQ(back.to_text(), "[profile]\n\ncandy_bank=5\n\n[settings]\n\nlanguage=\"tr\"\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
