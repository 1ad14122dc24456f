// The layout validator on the fixture document with one fault at a time: a stage that cannot
// run, an entry left out with its warning, or a warning and a fallback.
#include "src/runtime/layout_validator.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "src/runtime/stage_modules.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using runtime_test::fixture;
using runtime_test::record;

// Every image "loads" (16 x 16) except those whose path mentions "missing".
std::optional<Vec2> fake_image(const std::string& path) {
  // An empty optional stands for an image that does not load. The match is on any part of the
  // path, so a test only has to put "missing" in a file name to get a failure.
  if (path.find("missing") != std::string::npos) return std::nullopt;
  return Vec2{16, 16};
}

// The dictionary comes back by value but shares its contents with `doc`, as do the nested arrays
// and dictionaries. Tests rely on this: an edit made through the returned handle changes the
// document that is checked afterwards.
Dictionary links(const Dictionary& doc) { return doc.get("mechanic_links").as_dictionary(); }
Dictionary presentation(const Dictionary& doc) { return doc.get("presentation").as_dictionary(); }

// Looks through the three top-level lists and then the terrain blocks, which sit one level deeper.
// A record kept anywhere else in the document is not found.
bool has_record(const Dictionary& doc, const std::string& id) {
  for (const char* list : {"checkpoints", "objects", "enemies"}) {
    for (const Variant& r : doc.get(list).as_array()) {
      if (r.as_dictionary().get("id") == Variant(id)) return true;
    }
  }
  for (const Variant& r : doc.get("terrain").as_dictionary().get("blocks").as_array()) {
    if (r.as_dictionary().get("id") == Variant(id)) return true;
  }
  return false;
}

// Searches the warnings only. Text that stops a stage from running is in `errors`, which the tests
// read directly.
bool mentions(const LayoutCheck& check, const std::string& text) {
  for (const std::string& w : check.warnings) {
    if (w.find(text) != std::string::npos) return true;
  }
  return false;
}

// Runs the validator with `fake_image` in place of real loading, so no image named in a document
// has to exist on disk. Direct mode is on by default, which means that the title warnings apply
// unless a test turns it off.
LayoutCheck check(const Dictionary& doc, bool direct = true, ModuleRequirements module = {}) {
  return LayoutValidator::check(doc, {.direct = direct, .module = std::move(module), .image_size = fake_image});
}

TEST(LayoutValidator, TheFixtureRunsWithoutWarnings) {
  const Dictionary doc = fixture("fx-small");
  const LayoutCheck c = check(doc);
  EXPECT_TRUE(c.runnable);
  // The message after << is evaluated only when the expectation fails, that is when there is at
  // least one warning, so front() is not called on an empty list.
  EXPECT_TRUE(c.warnings.empty()) << c.warnings.front();
  // Equality with the input also shows that a good document gets no defaults filled in and loses
  // nothing.
  EXPECT_EQ(c.document, doc);
  EXPECT_NE(&c.document, &doc);
}

TEST(LayoutValidator, StagesThatCannotRun) {
  // `edit` puts one fault into a fresh fixture; `error` is a part of the first error expected from
  // it.
  struct Case {
    const char* what;
    std::function<void(Dictionary&)> edit;
    const char* error;
  };
  const Case cases[] = {
      {"a start entry without camera_x",
       [](Dictionary& d) { d.get("player_start").as_array()[3].as_dictionary().erase("camera_x"); }, "start entry 3 has no `camera_x`"},
      {"the quay with three pieces",
       [](Dictionary& d) {
         d.get("terrain").as_dictionary().set("material", Dictionary{{"pieces", Array{"assets/a.png", "assets/b.png", "assets/c.png"}}});
       },
       "at least 4 piece images"},
      {"a quay piece outside the content tree",
       [](Dictionary& d) {
         // Four entries, but the absolute path is not accepted as a piece, so the result is the
         // same error as with three pieces.
         d.get("terrain").as_dictionary().set("material", Dictionary{{"pieces", Array{"a.png", "b.png", "c.png", "/tmp/d.png"}}});
       },
       "at least 4 piece images"},
      {"a world too wide to place", [](Dictionary& d) { d.set("world_width", 1e300); }, "`world_width`"},
  };
  for (const Case& k : cases) {
    // Loaded anew for each case, since the edits change the document in place and would otherwise
    // add up.
    Dictionary doc = fixture("fx-small");
    k.edit(doc);
    const LayoutCheck c = check(doc);
    EXPECT_FALSE(c.runnable) << k.what;
    // Has to be an ASSERT: the next line calls front(), which needs a non-empty list.
    ASSERT_FALSE(c.errors.empty()) << k.what;
    EXPECT_NE(c.errors.front().find(k.error), std::string::npos) << k.what << ": " << c.errors.front();
  }
}

TEST(LayoutValidator, TheQuayIsNeededOnlyWhereGroundIsDrawnWithIt) {
  Dictionary doc = fixture("fx-small");
  // Exactly four pieces, the smallest number accepted. Together with the three-piece case above
  // this pins both sides of the limit.
  doc.get("terrain").as_dictionary().set("material", Dictionary{{"pieces", Array{"a.png", "b.png", "c.png", "d.png"}}});
  EXPECT_TRUE(check(doc).runnable);
  doc.get("terrain").as_dictionary().set("material", Dictionary{});
  // With no pieces and no ground blocks the stage still runs, so the need for pieces comes from
  // the blocks and not from the terrain entry itself.
  doc.get("terrain").as_dictionary().set("blocks", Array{});
  EXPECT_TRUE(check(doc).runnable);
}

TEST(LayoutValidator, BadRecordsAreLeftOutWithAWarning) {
  // `id` names the fixture record that `edit` receives, and the same record must then be absent
  // from the checked document.
  struct Case {
    const char* what;
    const char* id;
    std::function<void(Dictionary&)> edit;
    const char* warning;
  };
  // Each row breaks one thing, often just past a limit: a polygon of 2 points where 3 to 32 are
  // allowed, or 0 shapes where 1 to 16 are. One bad part is enough to lose the whole record, such
  // as a single frame path outside the tree or a zero on one axis of the scale.
  const Case cases[] = {
      {"a prop without flip", "crate", [](Dictionary& r) { r.erase("flip"); }, "no `flip` flag"},
      {"a candy without flip", "candy_a", [](Dictionary& r) { r.erase("flip"); }, "no `flip` flag"},
      {"the gate without flip", "finish_gate", [](Dictionary& r) { r.erase("flip"); }, "no `flip` flag"},
      {"trim without island", "grass_a", [](Dictionary& r) { r.erase("island"); }, "`offset`, `island` and `reference`"},
      {"trim with a one-number reference", "grass_a", [](Dictionary& r) { r.set("reference", Array{3}); }, "`reference`"},
      {"a note without text", "note_a", [](Dictionary& r) { r.erase("text"); }, "without `text`"},
      {"a ground without height", "ground_b", [](Dictionary& r) { r.erase("height"); }, "`width` and `height`"},
      {"a prop image that does not load", "crate", [](Dictionary& r) { r.set("art", "assets/art/missing.png"); }, "does not load"},
      {"an absolute image path", "key", [](Dictionary& r) { r.set("art", "/etc/passwd"); }, "inside the content tree"},
      {"an image path with ..", "key", [](Dictionary& r) { r.set("art", "assets/../../secret.png"); }, "inside the content tree"},
      {"an image path of another scheme", "bee_a", [](Dictionary& r) { r.set("art", "user://bee.png"); }, "inside the content tree"},
      {"frames outside the tree", "bee_a", [](Dictionary& r) { r.set("frames", Array{"a.png", "../b.png"}); }, "`frames`"},
      {"a far-away point", "crate", [](Dictionary& r) { r.set("x", 1e12); }, "out of range"},
      {"a zero scale", "crate", [](Dictionary& r) { r.set("scale", Array{0, 0.25}); }, "scale"},
      {"a tint of three numbers", "crate", [](Dictionary& r) { r.set("tint", Array{1, 1, 1}); }, "`tint`"},
      {"a body polygon of two points", "crate",
       [](Dictionary& r) { r.set("body", Dictionary{{"shapes", Array{Dictionary{{"polygon", Array{Array{0, 0}, Array{4, 0}}}}}}}); },
       "3 to 32 points"},
      {"a body without shapes", "crate", [](Dictionary& r) { r.set("barrier", Dictionary{{"shapes", Array{}}}); }, "1 to 16 shapes"},
      {"a shape of negative size", "crate",
       [](Dictionary& r) { r.set("body", Dictionary{{"shapes", Array{Dictionary{{"size", Array{-4, 4}}}}}}); }, "positive size"},
      {"a label without text", "crate", [](Dictionary& r) { r.set("label", Dictionary{{"font_size", 8}}); }, "`label` has no text"},
      {"a component outside the tree", "crate",
       [](Dictionary& r) { r.set("components", Array{Dictionary{{"art", "C:/x.png"}}}); }, "a component has no image path"},
      {"links that are not ids", "chest", [](Dictionary& r) { r.set("links", Array{3}); }, "`links`"},
  };
  for (const Case& k : cases) {
    Dictionary doc = fixture("fx-small");
    // `r` shares its contents with the record inside `doc`, so the edit on the next line reaches
    // the document without being written back.
    Dictionary r = record(doc, k.id);
    k.edit(r);
    const LayoutCheck c = check(doc);
    EXPECT_TRUE(c.runnable) << k.what;
    EXPECT_FALSE(has_record(c.document, k.id)) << k.what;
    // Exactly one: leaving a record out must not drag others with it.
    EXPECT_EQ(c.records_left_out, 1u) << k.what;
    // This text names the record and `k.warning` names the cause. Both are needed to find the
    // fault in a large document.
    EXPECT_TRUE(mentions(c, std::string("record \"") + k.id + "\" left out")) << k.what;
    EXPECT_TRUE(mentions(c, k.warning)) << k.what << ": " << (c.warnings.empty() ? "" : c.warnings.front());
    EXPECT_TRUE(mentions(c, "[CONTENT] fx-small: ")) << k.what;
    // Guards two things: the validator removes records from its own copy, and `has_record` can
    // find this id at all, without which the expectation that it is gone would pass for nothing.
    EXPECT_TRUE(has_record(doc, k.id)) << k.what << ": the given document is left alone";
  }
}

TEST(LayoutValidator, ALeftOutRecordLeavesTheRecordOrder) {
  Dictionary doc = fixture("fx-small");
  // The order names two records. Once "crate" is left out for its lost flip flag, only "key" may
  // remain, so the order never names a record that the checked document lacks.
  doc.set("record_order", Array{"crate", "key"});
  record(doc, "crate").erase("flip");
  EXPECT_EQ(check(doc).document.get("record_order"), Variant(Array{"key"}));
}

TEST(LayoutValidator, BadLinksAreLeftOut) {
  // `edit` works on the links part of the document, and `list` is the array in it that must come
  // out empty.
  struct Case {
    const char* what;
    std::function<void(Dictionary&)> edit;
    const char* list;
    const char* warning;
  };
  // The awning row names "crate" as its id, and the fixture has that prop but no "crate_bubble",
  // so one half of the pair is absent. The last row replaces a group with a number, to show that
  // an entry of the wrong type is dropped like an incomplete one.
  const Case cases[] = {
      {"an interaction without kind", [](Dictionary& l) { l.get("interactions").as_array()[0].as_dictionary().erase("kind"); }, "interactions",
       "interaction 0 left out"},
      {"an interaction with a text arg", [](Dictionary& l) { l.get("interactions").as_array()[0].as_dictionary().set("arg", "one"); },
       "interactions", "interaction 0 left out"},
      {"an awning without its bubble prop",
       [](Dictionary& l) { l.get("gadgets").as_array().push_back(Dictionary{{"id", "crate"}, {"owner", "crate"}, {"kind", "awning"}}); },
       "gadgets", "needs props \"crate\" and \"crate_bubble\""},
      {"a group of another category", [](Dictionary& l) { l.get("groups").as_array()[0].as_dictionary().set("category", "bonus"); }, "groups",
       "rule group 0 left out"},
      {"a group without counter", [](Dictionary& l) { l.get("groups").as_array()[0].as_dictionary().erase("counter"); }, "groups",
       "rule group 0 left out"},
      {"a group not an object", [](Dictionary& l) { l.get("groups").as_array()[0] = Variant(7); }, "groups", "rule group 0 left out"},
  };
  for (const Case& k : cases) {
    Dictionary doc = fixture("fx-small");
    Dictionary l = links(doc);
    k.edit(l);
    const LayoutCheck c = check(doc);
    EXPECT_TRUE(c.runnable) << k.what;
    // Empty works as the test because the faulty entry is the only one in its list; a second good
    // entry in the fixture would break this expectation.
    EXPECT_TRUE(links(c.document).get(k.list).as_array().empty()) << k.what;
    EXPECT_TRUE(mentions(c, k.warning)) << k.what;
  }
}

TEST(LayoutValidator, AnAwningWithBothPropsStays) {
  Dictionary doc = fixture("fx-small");
  // A deep copy is required. Setting the id on a shared handle would rename the crate itself, and
  // the awning would again lack one of its two props.
  Dictionary bubble = record(doc, "crate").duplicate(true);
  bubble.set("id", "crate_bubble");
  doc.get("objects").as_array().push_back(bubble);
  links(doc).get("gadgets").as_array().push_back(Dictionary{{"id", "crate"}, {"owner", "crate"}, {"kind", "awning"}});
  // The counterpart of the awning row in the test above: with "crate" and "crate_bubble" both
  // present, the gadget survives.
  EXPECT_EQ(links(check(doc).document).get("gadgets").as_array().size(), 1u);
}

TEST(LayoutValidator, BadAnchorsAssetsAndSettingsFallBackWithAWarning) {
  Dictionary doc = fixture("fx-small");
  // This anchor has an owner and nothing more. It is dropped by itself, while its neighbour "a0"
  // is kept.
  links(doc).get("anchors").as_dictionary().set("a1", Dictionary{{"owner", "crate"}});
  presentation(doc).get("assets").as_dictionary().set("rope", "../../rope.png");
  presentation(doc).get("assets").as_dictionary().set("../rope", "assets/art/fence.png");  // a key is a plain name
  // Bad settings are erased from the checked document, not replaced by a value there, so whoever
  // reads them has to cope with an absent key.
  presentation(doc).set("time_limit", -5);
  presentation(doc).set("pixel_art", "yes");
  const LayoutCheck c = check(doc);
  EXPECT_TRUE(c.runnable);
  EXPECT_FALSE(links(c.document).get("anchors").as_dictionary().has("a1"));
  EXPECT_TRUE(links(c.document).get("anchors").as_dictionary().has("a0"));
  EXPECT_FALSE(presentation(c.document).get("assets").as_dictionary().has("rope"));
  EXPECT_FALSE(presentation(c.document).get("assets").as_dictionary().has("../rope"));
  EXPECT_TRUE(presentation(c.document).get("assets").as_dictionary().has("bubble"));
  EXPECT_FALSE(presentation(c.document).has("time_limit"));
  EXPECT_FALSE(presentation(c.document).has("pixel_art"));
  // Five faults were put in above: the anchor, the asset path, the asset key, the time limit and
  // the pixel art flag. Each gives one warning, and none gives a second.
  EXPECT_EQ(c.warnings.size(), 5u);
}

// A background that names no set, or a set whose renderer lacks its layers, panels or images,
// is drawn plain: the stage still runs, with a warning.
TEST(LayoutValidator, BackgroundsThatCannotBeDrawnFallBackToPlain) {
  // Builds three layers in which only the art of the third varies, so a case can spoil one image
  // and leave the other paths good.
  auto layers = [](const char* near_art) {
    return Array{Dictionary{{"speed", 0.1}, {"art", "assets/sky.png"}}, Dictionary{{"speed", 0.3}, {"art", "assets/far.png"}},
                 Dictionary{{"speed", 0.6}, {"art", near_art}, {"panels", Array{"assets/p0.png", "assets/p1.png", "assets/p2.png"}}}};
  };
  struct Case {
    const char* what;
    Dictionary set;   // the first region's set, "night"
    const char* warning;  // nullptr: drawn as asked
  };
  // The first two rows must pass untouched. The others fail for an image that does not load, a
  // path outside the tree, too few layers, and a layer with no speed; the last uses the renderer
  // "other", so the speed is not a matter of the two city renderers alone.
  const Case cases[] = {
      {"regional panels with their art", Dictionary{{"renderer", "city_layers"}, {"layers", layers("assets/near.png")}}, nullptr},
      {"city art with its panels", Dictionary{{"renderer", "approved_city_1c"}, {"layers", layers("")}}, nullptr},
      {"a regional image that does not load", Dictionary{{"renderer", "city_layers"}, {"layers", layers("assets/missing.png")}},
       "does not load"},
      {"a regional image outside the content tree", Dictionary{{"renderer", "city_layers"}, {"layers", layers("../near.png")}},
       "outside the content tree"},
      {"two layers", Dictionary{{"renderer", "approved_city_1c"}, {"layers", Array{Dictionary{{"speed", 0.1}}, Dictionary{{"speed", 0.2}}}}},
       "three layers"},
      {"a layer without a speed", Dictionary{{"renderer", "other"}, {"layers", Array{Dictionary{}, Dictionary{{"speed", 0.2}}, Dictionary{{"speed", 0.2}}}}},
       "without a `speed`"},
  };
  for (const Case& k : cases) {
    Dictionary doc = fixture("fx-small");
    // The id is set on a deep copy, because a plain copy would share its contents with the case
    // table, which is meant to stay constant.
    Dictionary set = k.set.duplicate(true);
    set.set("id", "night");
    doc.get("background_sets").as_array().push_back(set);
    // Pointing the first region at "night" puts the new set to use in the stage.
    doc.get("regions").as_array()[0].as_dictionary().set("background", "night");
    const LayoutCheck c = check(doc);
    EXPECT_TRUE(c.runnable) << k.what;
    const Array sets = c.document.get("background_sets").as_array();
    // The set was pushed last, and a fallback rewrites it in place, so it is still the last entry
    // after the check.
    const Dictionary night = sets[sets.size() - 1].as_dictionary();
    if (k.warning) {
      EXPECT_TRUE(mentions(c, k.warning)) << k.what;
      EXPECT_EQ(night.get("renderer"), Variant("plain")) << k.what;
      // Holds for the two-layer case as well: the plain fallback has three layers however many
      // were given.
      EXPECT_EQ(night.get("layers").as_array().size(), 3u) << k.what;
    } else {
      EXPECT_TRUE(c.warnings.empty()) << k.what << ": " << (c.warnings.empty() ? "" : c.warnings.front());
      EXPECT_EQ(night.get("renderer"), set.get("renderer")) << k.what;
    }
  }
  // A region naming no set gets a plain one of that name.
  Dictionary doc = fixture("fx-small");
  // No set is called "fog". Here the validator cannot rewrite one, so it appends a new plain set
  // under that name, and the region's reference then leads somewhere.
  doc.get("regions").as_array()[0].as_dictionary().set("background", "fog");
  const LayoutCheck c = check(doc);
  EXPECT_TRUE(c.runnable);
  EXPECT_TRUE(mentions(c, "names no background set"));
  const Array sets = c.document.get("background_sets").as_array();
  EXPECT_EQ(sets[sets.size() - 1].as_dictionary().get("id"), Variant("fog"));
  EXPECT_EQ(sets[sets.size() - 1].as_dictionary().get("renderer"), Variant("plain"));
}

TEST(LayoutValidator, DirectModeWantsTheDeveloperTitles) {
  Dictionary doc = fixture("fx-small");
  // Takes away one title of the stage and one of a region. The region in the warning is counted
  // from 0, so index 2 is the third.
  presentation(doc).erase("hud_title");
  doc.get("regions").as_array()[2].as_dictionary().erase("title");
  const LayoutCheck direct = check(doc, true);
  EXPECT_TRUE(direct.runnable);
  EXPECT_TRUE(mentions(direct, "no `hud_title`"));
  EXPECT_TRUE(mentions(direct, "region 2 has no `title`"));
  // The same document without direct mode gives no warning at all, so absent titles matter to
  // direct mode only.
  EXPECT_TRUE(check(doc, false).warnings.empty());
}

TEST(LayoutValidator, EachModuleGetsItsRecordsAndTables) {
  const ModuleRequirements gumdrop = StageModules::make("gumdrop_city")->requirements();
  const ModuleRequirements peaks = StageModules::make("sorbet_peaks")->requirements();
  const ModuleRequirements lagoon = StageModules::make("world7_lagoon")->requirements();
  // An ASSERT, since the next line reads element 0.
  ASSERT_EQ(lagoon.tables.size(), 1u);
  EXPECT_EQ(lagoon.tables[0].extension, "stage7");

  Dictionary doc = fixture("fx-small");
  // A record the module requires is treated more strictly than an ordinary one: its absence is an
  // error and the stage does not run, where a faulty prop would cost only a warning.
  const LayoutCheck no_boat = check(doc, true, gumdrop);
  EXPECT_FALSE(no_boat.runnable);
  EXPECT_NE(no_boat.errors.front().find("needs the record \"boat\""), std::string::npos);
  const LayoutCheck no_table = check(doc, true, peaks);
  EXPECT_FALSE(no_table.runnable);
  EXPECT_NE(no_table.errors.front().find("extensions.stage5.puzzles"), std::string::npos);

  // This row has all four columns, while the second one added below has only an id. The second is
  // dropped with a warning under its index, 1, and the stage runs on the row that is left; only a
  // table that is absent altogether stops it, as just shown.
  Dictionary row{{"id", "c05-p1"}, {"basis", "latch"}, {"item", ""}, {"gate", ""}};
  doc.get("extensions").as_dictionary().set("stage5", Dictionary{{"puzzles", Array{row, Dictionary{{"id", "c05-p2"}}}}});
  const LayoutCheck rows = check(doc, true, peaks);
  EXPECT_TRUE(rows.runnable);
  // Compares the whole table, so the good row must also come through with its values unchanged.
  EXPECT_EQ(rows.document.get("extensions").as_dictionary().get("stage5").as_dictionary().get("puzzles"), Variant(Array{row}));
  EXPECT_TRUE(mentions(rows, "extensions.stage5.puzzles row 1 left out"));
}

TEST(LayoutValidator, RolesOfRecords) {
  // The role is worked out from the record alone, with no document around it.
  struct Case {
    Dictionary record;
    RecordRole role;
  };
  // Type decides for ground, which stays Ground even with the role "gap", whereas decor is told
  // apart by its role. Skipped covers enemies, the finish gate and props that belong to a
  // composite parent; a checkpoint counts as a plain Prop.
  const Case cases[] = {
      {{{"type", "ground"}}, RecordRole::Ground},
      {{{"type", "ground"}, {"role", "gap"}}, RecordRole::Ground},
      {{{"type", "decor"}, {"role", "trim"}}, RecordRole::Trim},
      {{{"type", "decor"}, {"role", "note"}}, RecordRole::Note},
      {{{"type", "pickup"}}, RecordRole::Pickup},
      {{{"type", "enemy"}}, RecordRole::Skipped},
      {{{"type", "gate"}, {"role", "finish"}}, RecordRole::Skipped},
      {{{"type", "prop"}, {"composite_parent", "tent"}}, RecordRole::Skipped},
      {{{"type", "checkpoint"}}, RecordRole::Prop},
      {{{"type", "prop"}}, RecordRole::Prop},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutValidator::role_of(c.record), c.role) << eng::to_json(c.record);
}

}  // namespace
}  // namespace noralune

namespace noralune {
namespace {

TEST(LayoutValidator, AChestThatCanNeverOpenButFeedsACounterIsNamed) {
  // A chest's links are the keys of its lock, and a missing entry differs from an empty one: with
  // no `links` the lock is "key", with an empty array there is no lock.
  struct Case {
    const char* what;
    Variant links;  // nil: the default lock ["key"]
    bool drop_key;  // the record "key" is taken out
    bool disabled;  // the chest's group is switched off
    bool warned;
  };
  // The warning needs a lock that no record can open and a group still in use. In the third row
  // the record "key" exists, but the lock asks for "gold_key", so it is warned; in the fourth the
  // key is gone, but nothing is locked.
  const Case cases[] = {
      {"default lock, no key record", Variant(), true, false, true},
      {"default lock, a key record", Variant(), false, false, false},
      {"a lock of a key that is no record", Array{"gold_key"}, false, false, true},
      {"no lock", Array{}, true, false, false},
      {"a disabled group", Variant(), true, true, false},
  };
  for (const Case& k : cases) {
    Dictionary doc = fixture("fx-small");
    Dictionary chest = record(doc, "chest");
    if (k.links.is_nil()) {
      chest.erase("links");
    } else {
      chest.set("links", k.links);
    }
    if (k.drop_key) {
      // Collects the objects to keep in a new array instead of erasing from the one being walked.
      Array objects;
      for (const Variant& o : doc.get("objects").as_array()) {
        if (o.as_dictionary().get("id") != Variant("key")) objects.push_back(o);
      }
      doc.set("objects", objects);
      // Cleared along with the key, so that no interaction can still refer to the record just
      // removed.
      links(doc).set("interactions", Array{});
    }
    // A group is switched off by listing its id here, and the chest's group goes by the id
    // "chest".
    if (k.disabled) links(doc).get("disabled").as_array().push_back("chest");
    const LayoutCheck c = check(doc);
    EXPECT_TRUE(c.runnable) << k.what;
    // Compares both ways, so a warning where none is due fails just as a lost one does.
    EXPECT_EQ(mentions(c, "chest \"chest\" can never open"), k.warned) << k.what;
  }
}

}  // namespace
}  // namespace noralune

namespace noralune {
namespace {

// Unlike the faulty records further up, these enemies stay in the checked document: the warning
// only names what they lack.
TEST(LayoutValidator, TelegraphingAndSpecialEnemiesMissingWhatTheyNeedAreNamedAndKept) {
  const eng::Array four{"a_0.png", "a_1.png", "a_2.png", "a_3.png"};
  // A complete behaviour. The "no speed" and "no mode" rows below repeat it with one entry left
  // out.
  const Dictionary full{{"mode", "walk"}, {"speed", 20}, {"direction", 1}, {"left", -40}, {"right", 40}};
  struct Case {
    const char* what;
    Dictionary changes;
    const char* warning;  // empty: none
  };
  // The two special rows share the id "e22" but differ in `enemy_ai`: under "cocoa_frp" it names
  // no design although both times are given, and under "volcano_frp" the complaint is about the
  // times. A design is therefore looked up by the pair, not by the id alone.
  const std::vector<Case> cases{
      {"complete", Dictionary{}, ""},
      {"no speed", Dictionary{{"behavior", Dictionary{{"mode", "walk"}, {"direction", 1}, {"left", -40}, {"right", 40}}}},
       "lacks `behavior` speed"},
      {"no mode", Dictionary{{"behavior", Dictionary{{"speed", 20}, {"direction", 1}, {"left", -40}, {"right", 40}}}},
       "lacks `behavior` mode"},
      {"unknown profile", Dictionary{{"city_profile", "toast_dragon"}}, "names no telegraphing profile"},
      {"three frames", Dictionary{{"frames", eng::Array{"a_0.png", "a_1.png", "a_2.png"}}}, "fewer than four frames"},
      {"special without design", Dictionary{{"enemy_ai", "cocoa_frp"}, {"proposal_id", "e22"}, {"telegraph", 1}, {"recovery", 1}},
       "names no design"},
      {"special without times", Dictionary{{"enemy_ai", "volcano_frp"}, {"proposal_id", "e22"}}, "lacks a `telegraph`"},
  };
  for (const Case& c : cases) {
    Dictionary doc = fixture("fx-small");
    // Shares its contents with the first enemy in `doc`, which is "bee_a", the id looked up after
    // the check.
    Dictionary enemy = doc.get("enemies").as_array()[0].as_dictionary();
    enemy.set("city_profile", "pear_needle");
    enemy.set("behavior", full);
    enemy.set("frames", four);
    // Laid over the complete enemy set up above. A change replaces the whole value under its key
    // and is not merged, which is why the behaviour rows spell out all the entries they keep.
    for (const auto& [key, value] : c.changes) enemy.set(key, value);
    const LayoutCheck result = check(doc);
    EXPECT_TRUE(has_record(result.document, "bee_a")) << c.what;
    // The row "complete" changes nothing, so it proves that the base enemy is free of warnings and
    // that those in the other rows come from their changes.
    if (std::string(c.warning).empty()) {
      EXPECT_TRUE(result.warnings.empty()) << c.what << ": " << (result.warnings.empty() ? "" : result.warnings.front());
    } else {
      EXPECT_TRUE(mentions(result, c.warning)) << c.what;
    }
  }
}

}  // namespace
}  // namespace noralune
