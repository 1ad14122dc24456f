/*
 * Pins down how Variant and its containers behave as values. Dictionary and Array are handles to
 * shared storage, so putting one into an array aliases it, and a deep duplicate is what parts the
 * nested records. Two comparisons are kept apart: same() asks whether two handles name one object,
 * == whether their contents are equal. Key order, conversions with fallbacks and the text forms
 * follow.
 */
#include "engine/core/variant.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Variant, DictionaryInTwoArraysIsOneObjectUntilDeepDuplicate) {
  Dictionary shop{{"name", "gum"}, {"stock", 3}};
  Array shops{shop};
  Array decor{Dictionary{{"shop", shop}}};
  shop.set("stock", 2);
  EXPECT_EQ(shops[0].as_dictionary().get("stock"), Variant(2));
  EXPECT_TRUE(decor[0].as_dictionary().get("shop").as_dictionary().same(shops[0].as_dictionary()));

  Array copy = shops.duplicate(true);
  copy[0].as_dictionary().set("stock", 0);
  EXPECT_EQ(shop.get("stock"), Variant(2));
  EXPECT_FALSE(copy[0].as_dictionary().same(shop));
  // A shallow copy is a new list of the same records.
  Array shallow = shops.duplicate(false);
  EXPECT_FALSE(shallow.same(shops));
  EXPECT_TRUE(shallow[0].as_dictionary().same(shop));
}

TEST(Variant, DictionaryKeepsInsertionOrderThroughGrowthAndErase) {
  Dictionary d;
  // Goes in as k20 down to k1, so with k20 erased the 19 keys left run from k19 to k1.
  for (int i = 20; i > 0; --i) d.set("k" + std::to_string(i), i);  // past the size that builds an index
  d.set("k5", 500);  // an update keeps its place
  EXPECT_TRUE(d.erase("k20"));
  EXPECT_FALSE(d.erase("missing"));
  Array keys = d.keys();
  ASSERT_EQ(keys.size(), 19u);
  EXPECT_EQ(keys[0], Variant("k19"));
  EXPECT_EQ(keys[18], Variant("k1"));
  EXPECT_EQ(d.get("k5"), Variant(500));
  EXPECT_EQ(d.get("k19"), Variant(19));
  EXPECT_EQ(d.get("nope", -1), Variant(-1));
}

TEST(Variant, EqualityIsDeepAndTypeStrict) {
  Dictionary a{{"x", Array{1, 2.5, "s"}}, {"y", Vec2{1, 2}}};
  Dictionary b{{"y", Vec2{1, 2}}, {"x", Array{1, 2.5, "s"}}};
  EXPECT_EQ(Variant(a), Variant(b));  // order does not matter for equality
  // Values that compare equal need equal hashes, so the hash may not depend on key order either.
  EXPECT_EQ(Variant(a).hash(), Variant(b).hash());
  EXPECT_FALSE(Variant(1) == Variant(1.0));
  EXPECT_FALSE(Variant("1") == Variant(1));
  b.set("y", Vec2{1, 3});
  EXPECT_FALSE(Variant(a) == Variant(b));
}

TEST(Variant, LooseConversions) {
  struct Case {
    Variant v;
    bool as_bool;
    int64_t as_int;
    double as_real;
  };
  // The checks below pass true, 7 and 7.0 as fallbacks, so a 7 in the table marks a value with no
  // numeric reading, such as "false". Reals are cut toward zero: -2.7 gives -2.
  const Case cases[] = {
      {Variant(), true, 7, 7.0},  // nil takes the fallbacks
      {Variant(false), false, 0, 0.0},
      {Variant(3), true, 3, 3.0},
      {Variant(-2.7), true, -2, -2.7},
      {Variant("12"), true, 12, 12.0},
      {Variant("0.5"), true, 0, 0.5},
      {Variant("false"), false, 7, 7.0},
      {Variant(Array{}), true, 7, 7.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.to_bool(true), c.as_bool) << c.v.to_string();
    EXPECT_EQ(c.v.to_int(7), c.as_int) << c.v.to_string();
    EXPECT_DOUBLE_EQ(c.v.to_real(7.0), c.as_real) << c.v.to_string();
  }
  // Clamped to the limit, since a plain cast of a double that int64_t cannot hold is undefined in
  // C++.
  EXPECT_EQ(Variant(1e300).to_int(), INT64_MAX);
  EXPECT_EQ(Variant(Array{1.5, 2}).to_vec2(), (Vec2{1.5f, 2.0f}));
  // The last two digits are alpha: hex 80 is 128 of 255.
  EXPECT_EQ(Variant("#ff000080").to_color(), (Color{1, 0, 0, 128 / 255.0f}));
}

TEST(Variant, TextForms) {
  EXPECT_EQ(format_real(1.0), "1.0");
  EXPECT_EQ(format_real(0.65), "0.65");
  EXPECT_EQ(format_float(0.1f), "0.1");
  EXPECT_EQ(Variant(Dictionary{{"a", Array{1, "b"}}}).to_string(), "{\"a\": [1, \"b\"]}");
}

}  // namespace
}  // namespace eng
