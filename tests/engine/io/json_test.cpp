/*
 * Checks the conversion between JSON text and variants in both directions. Parsing has to keep key
 * order and the difference between integers and reals, and has to turn bad input into an error
 * text with a position. Writing is compared as exact text, and a final round trip joins the two
 * halves.
 */
#include "engine/io/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(Json, ParsesIntoOrderedVariantsWithIntegerAndRealNumbersApart) {
  auto v = parse_json(R"({"z": 1, "a": [1.5, true, null, "x"], "m": {"n": -3}})");
  ASSERT_TRUE(v.ok()) << v.error();
  Dictionary d = v->as_dictionary();
  EXPECT_EQ(d.keys(), (Array{"z", "a", "m"}));
  EXPECT_TRUE(d.get("z").is_int());
  EXPECT_TRUE(d.get("a").as_array()[0].is_real());
  EXPECT_TRUE(d.get("a").as_array()[2].is_nil());
  EXPECT_EQ(d.get("m").as_dictionary().get("n"), Variant(-3));
}

TEST(Json, ParseErrorsCarryTheReasonAndPosition) {
  struct Case {
    const char* text;
    const char* where;
  };
  // In the first case the stray brace is the eighth character of the second line, after two
  // spaces, the quoted b, a colon and a space.
  const Case cases[] = {
      {"{\"a\": 1,\n  \"b\": }", "line 2, column 8"},
      {"[1, 2", "line 1"},
      {"", "line 1, column 1"},
  };
  for (const Case& c : cases) {
    auto v = parse_json(c.text);
    ASSERT_FALSE(v.ok()) << c.text;
    EXPECT_NE(v.error().find(c.where), std::string::npos) << v.error();
    // The parser library's own exception prefix must not reach the message.
    EXPECT_EQ(v.error().find("json.exception"), std::string::npos) << v.error();
  }
}

TEST(Json, RefusesHostileNestingInsteadOfOverflowingTheStack) {
  // A recursive parser uses stack for each open bracket, so depth has to be refused before it is
  // followed.
  std::string deep(100000, '[');
  auto v = parse_json(deep);
  ASSERT_FALSE(v.ok());
  EXPECT_NE(v.error().find("nested deeper"), std::string::npos);
  // Brackets inside strings do not count.
  EXPECT_TRUE(parse_json("[\"" + std::string(1000, '[') + "\"]").ok());
}

TEST(Json, WritesCompactOrIndentedWithKeysSortedOnRequest) {
  Dictionary d{{"pos", Vec2{12.5f, 224}}, {"fall", false}, {"at", 3.0}};
  // Whole reals keep their ".0", so 224.0 and 3.0 read back as reals rather than integers.
  EXPECT_EQ(to_json(d), R"({"pos":[12.5,224.0],"fall":false,"at":3.0})");
  EXPECT_EQ(to_json(d, {.sort_keys = true}), R"({"at":3.0,"fall":false,"pos":[12.5,224.0]})");
  EXPECT_EQ(to_json(Array{1, Dictionary{}}, {.indent = 2}), "[\n  1,\n  {}\n]");
  // Values JSON cannot hold become null rather than broken text.
  EXPECT_EQ(to_json(Array{std::numeric_limits<double>::infinity()}), "[null]");
}

TEST(Json, RoundTripsTheValuesItCanHold) {
  // The fraction .25 is exact in binary, so the real can be compared for equality. The name mixes
  // non-ASCII letters with quotes that need escaping.
  Variant v = Dictionary{{"runs", Array{Dictionary{{"score", 1200}, {"date", 1767139200.25}}}}, {"name", "Nöra \"ü\""}};
  auto back = parse_json(to_json(v));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, v);
}

}  // namespace
}  // namespace eng
