// The candy economy: the wallet, what the open shop can sell now, buying and what each product
// does, the timed effects, subsidies, finding and opening shops, and the shop prompts.
#include "src/classic/city_economy.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "src/app/prefs.hpp"
#include "tests/classic/city_stage_fixture.hpp"

namespace noralune {
namespace {

using testing::CityStage;
using testing::StandingHeroine;
using testing::StillEnemy;

// The bare host gets a real CityEconomy here, so each test drives the shop rules through plain
// host members: candies, time, health, lamps and the forest flag.
class CityEconomyTest : public CityStage {
 protected:
  CityEconomyTest() {
    // The host owns the economy and must have it installed before a test acts. The raw pointer
    // kept beside it is only a shortcut and stays valid as long as the host keeps this object.
    host->economy = std::make_unique<CityEconomy>(*host);
    economy = host->economy.get();
  }
  // Opens a shop of that type directly, as open() would.
  void shop(std::string_view type) {
    // A new record replaces the one before it, so a test can change shops halfway. Only the type
    // is filled in; reach, floor and line of sight play no part.
    economy->active = std::make_shared<ShopRecord>();
    economy->active->type = std::string(type);
  }
  // Sets the collected count, not the balance: candies already spent still come off. After 3 are
  // spent, wallet(23) leaves 20 to pay with.
  void wallet(int candies) { host->candy_count = candies; }

  CityEconomy* economy = nullptr;
};

// The bank is read when an economy is constructed, so the second one has to be built after
// candy_bank is set.
TEST_F(CityEconomyTest, TheWalletIsTheBankPlusCollectedMinusSpent) {
  Prefs prefs;
  prefs.candy_bank = 7;
  CityEconomy banked(*host);
  EXPECT_EQ(banked.carried, 7);

  // Pins the carried part to 0 so that the sum is exact: 0 + 12 collected - 6 spent = 6.
  economy->carried = 0;
  host->candy_count = 12;
  economy->spent = 6;
  EXPECT_EQ(economy->wallet(), 6);
}

// Each row starts from the same reset state, then changes one thing. available() and buy() have to
// give the same answer, so a prompt and a purchase can't disagree.
TEST_F(CityEconomyTest, AvailabilityFollowsTheShopTheWalletTheEffectsAndEachProductsRule) {
  host->data.checkpoints = {{100, 224}, {600, 224}};
  // Hands the row's setup the host and the economy, since the lambdas in the table capture
  // nothing.
  struct Parts {
    testing::BareHost& host;
    CityEconomy& economy;
  };
  struct Case {
    const char* what;
    const char* type;  // "" for no open shop
    const char* key;
    int wallet;
    std::function<void(const Parts&)> setup;
    bool available;
  };
  const auto none = [](const Parts&) {};
  // Prices behind the borderline rows: a heart costs 14, so 13 is refused; time costs 6, so 3
  // candies and a subsidy of 3 just reach it. For the teleport she stands at x 150, which makes
  // the lamp at 100 near (50 away) and the one at 600 far (450 away).
  const std::vector<Case> cases{
      {"no open shop", "", "heart", 50, none, false},
      {"an unknown product", "candy", "jetpack", 50, none, false},
      {"not in this shop's stock", "clock", "heart", 50, none, false},
      {"in stock and paid for", "heart", "heart", 14, none, true},
      {"one candy short", "heart", "heart", 13, none, false},
      {"short, but the subsidy covers it", "candy", "time", 3, [](const Parts& p) { p.economy.assistance["time"] = 3; }, true},
      {"a subsidy of another product", "candy", "time", 3, [](const Parts& p) { p.economy.assistance["heart"] = 9; }, false},
      {"its effect still runs", "clock", "timer_slow", 50, [](const Parts& p) { p.economy.effects["timer_slow"] = 0.1; }, false},
      {"time with 541 s left", "clock", "time", 50, [](const Parts& p) { p.host.time_left = 541; }, false},
      {"time with 540 s left", "clock", "time", 50, [](const Parts& p) { p.host.time_left = 540; }, true},
      {"a second shield", "candy", "shield", 50, [](const Parts& p) { p.economy.shield = 1; }, false},
      {"a first shield", "candy", "shield", 50, none, true},
      {"bridge in stage 4-1", "balloon", "bridge", 50, none, false},
      {"bridge in Candy Forest", "balloon", "bridge", 50, [](const Parts& p) { p.host.forest = true; }, true},
      {"teleport with every visited lamp near", "clock", "teleport", 50,
       [](const Parts& p) { p.host.visited_lamps = {{100, 224}}; }, false},
      {"teleport with a visited lamp far away", "clock", "teleport", 50,
       [](const Parts& p) { p.host.visited_lamps = {{100, 224}, {600, 224}}; }, true},
      {"teleport to a lamp never visited", "clock", "teleport", 50,
       [](const Parts& p) { p.host.visited_lamps = {{100, 224}}; p.host.data.checkpoints.push_back({900, 224}); }, false},
  };
  StandingHeroine* h = heroine({150, 223});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h->position = {150, 223};  // a teleport bought by the case before moves her
    // State left by an earlier row would decide later ones: a purchase that went through may leave
    // an effect, a shield or spent candies behind.
    economy->active.reset();
    economy->assistance.clear();
    economy->effects.clear();
    economy->shield = 0;
    economy->spent = 0;
    host->time_left = 300;
    host->forest = false;
    host->visited_lamps.clear();
    // Restored for every row because a setup may append a lamp, as the last one does.
    host->data.checkpoints = {{100, 224}, {600, 224}};
    // An empty type leaves active null, which is the case of no open shop.
    if (*c.type) shop(c.type);
    wallet(c.wallet);
    // Runs after the resets, or they would wipe out what the row sets up.
    c.setup({*host, *economy});
    // Asked before buying, since a successful purchase changes the very state that the answer
    // depends on.
    EXPECT_EQ(economy->available(c.key), c.available);
    EXPECT_EQ(economy->buy(c.key), c.available);
  }
}

// With 10 candies against a price of 14, the refusal must come before any side effect: no payment,
// no healing, no log entry and no sound.
TEST_F(CityEconomyTest, AnUnavailablePurchaseChangesNothing) {
  shop("heart");
  wallet(10);
  EXPECT_FALSE(economy->buy("heart"));
  EXPECT_EQ(economy->spent, 0);
  EXPECT_EQ(host->health, 3);
  EXPECT_TRUE(economy->purchases.empty());
  EXPECT_TRUE(host->sounds.empty());
}

TEST_F(CityEconomyTest, APurchasePaysUpToTheWalletAndTheSubsidyCoversTheRest) {
  shop("candy");
  wallet(3);
  host->elapsed = 42.5;
  economy->assistance["time"] = 3;
  // price_of() is her own share, not the list price: 6 - 3 of subsidy = 3, which is all she has.
  EXPECT_EQ(economy->price_of("time"), 3);
  ASSERT_TRUE(economy->buy("time"));
  EXPECT_EQ(economy->spent, 3);
  EXPECT_EQ(economy->assistance["time"], 0);
  EXPECT_EQ(economy->wallet(), 0);
  EXPECT_DOUBLE_EQ(host->time_left, 360);
  ASSERT_EQ(economy->purchases.size(), 1u);
  // The log is read through its dictionary form, so the key names are checked along with the
  // values.
  const eng::Dictionary logged = economy->purchases[0].to_dictionary();
  EXPECT_EQ(logged.get("product").to_string(), "time");
  EXPECT_EQ(logged.get("price").to_int(), 6);  // the product's price, subsidy included
  EXPECT_DOUBLE_EQ(logged.get("seconds").to_real(), 42.5);
  EXPECT_EQ(logged.get("balance").to_int(), 0);
  EXPECT_EQ(host->sounds, std::vector<std::string>{"collect"});

  // With the wallet full the subsidy is left alone.
  economy->assistance["heart"] = 5;
  // 3 candies are already spent, so a count of 23 gives a wallet of 20. That pays the full 14
  // without the subsidy and leaves 6.
  wallet(3 + 20);
  EXPECT_EQ(economy->price_of("heart"), 14);
  ASSERT_TRUE(economy->buy("heart"));
  EXPECT_EQ(economy->assistance["heart"], 5);
  EXPECT_EQ(economy->wallet(), 6);
  EXPECT_EQ(host->health, 4);
  EXPECT_EQ(economy->price_of("heart"), 9);  // 6 in the wallet and 5 of subsidy are not enough: 9 of her own
  // An unknown product is priced 0, so a price of 0 does not mean it can be had for nothing;
  // available() still refuses it.
  EXPECT_EQ(economy->price_of("nothing"), 0);
}

TEST_F(CityEconomyTest, TimedEffectsRunInUnscaledTimeAndEndSoTheyCanBeBoughtAgain) {
  shop("clock");
  wallet(100);
  host->rate = 0.5;  // world slowing does not lengthen effects
  ASSERT_TRUE(economy->buy("world_slow"));
  ASSERT_TRUE(economy->buy("haste"));
  EXPECT_TRUE(economy->has("world_slow"));
  // Sixty ticks add up to one second, which takes both effects from 15 to 14. Scaled by the world
  // rate of 0.5 they would still stand at 14.5.
  for (int i = 0; i < 60; ++i) economy->tick(1.0 / 60);
  EXPECT_NEAR(economy->effects["world_slow"], 14, 1e-9);
  EXPECT_NEAR(economy->effects["haste"], 14, 1e-9);
  EXPECT_FALSE(economy->available("haste"));
  // Stops a millionth of a second short of the end, to show that an effect holds until its time is
  // really used up.
  economy->tick(14 - 1e-6);
  EXPECT_TRUE(economy->has("haste"));
  economy->tick(1e-6);
  EXPECT_FALSE(economy->has("haste"));
  EXPECT_TRUE(economy->effects.empty());  // removed at 0
  EXPECT_TRUE(economy->available("haste"));
}

// Buying either one removes the other, whichever came first. The second blue also depends on this:
// a running effect can't be bought again, so it succeeds only because yellow had ended the first.
TEST_F(CityEconomyTest, YellowAndBlueEndEachOther) {
  shop("balloon");
  wallet(100);
  ASSERT_TRUE(economy->buy("blue"));
  ASSERT_TRUE(economy->buy("yellow"));
  EXPECT_FALSE(economy->has("blue"));
  EXPECT_DOUBLE_EQ(economy->effects["yellow"], 45);
  ASSERT_TRUE(economy->buy("blue"));
  EXPECT_FALSE(economy->has("yellow"));
  EXPECT_TRUE(economy->has("blue"));
}

// Balloons are a counter, not a timed effect, so a second purchase adds to the first. The shield
// is refused while one is held, and that refusal is neither charged nor logged: 20 + 20 + 10
// spent, three entries.
TEST_F(CityEconomyTest, BalloonsStackAndAShieldIsHeldOnce) {
  shop("balloon");
  wallet(100);
  ASSERT_TRUE(economy->buy("balloons"));
  ASSERT_TRUE(economy->buy("balloons"));
  EXPECT_EQ(economy->balloons, 2);
  EXPECT_TRUE(economy->effects.empty());
  shop("candy");
  ASSERT_TRUE(economy->buy("shield"));
  EXPECT_EQ(economy->shield, 1);
  EXPECT_FALSE(economy->buy("shield"));
  EXPECT_EQ(economy->wallet(), 100 - 20 - 20 - 10);
  EXPECT_EQ(economy->purchases.size(), 3u);
}

TEST_F(CityEconomyTest, TeleportGoesAboveTheLastVisitedFarLamp) {
  host->data.checkpoints = {{300, 224}, {600, 224}, {900, 224}};
  host->visited_lamps = {{300, 224}, {600, 224}};
  StandingHeroine* h = heroine({650, 223});
  // The lamp at 900 was never visited and the one at 600 is only 50 away, which leaves 300. The
  // target lies 3 above the lamp's point, 224 - 3 = 221.
  EXPECT_EQ(economy->destination(), (Vec2{300, 221}));  // 600 is within 110
  // Speed and low breath are set beforehand so that the checks below can see the teleport clear
  // one and refill the other.
  h->velocity = {50, -20};
  h->breath = 10;
  shop("clock");
  wallet(4);
  ASSERT_TRUE(economy->buy("teleport"));
  EXPECT_EQ(h->velocity, Vec2{});
  EXPECT_DOUBLE_EQ(h->invincible, 1.5);
  EXPECT_DOUBLE_EQ(h->breath, 100);
}

TEST_F(CityEconomyTest, SubsidiesCoverWhatTheWalletLacksForTheirProductsOnly) {
  wallet(4);
  // A grant is the price less the wallet: yellow 10 - 4 = 6, time 6 - 4 = 2.
  economy->assist("yellow");
  economy->assist("time");
  economy->assist("heart");
  economy->assist("blue");  // not in stage 4-1
  EXPECT_EQ(economy->assistance["yellow"], 6);
  EXPECT_EQ(economy->assistance["time"], 2);
  // Checks for the entry itself, because a product that gets no grant must leave none, not one of
  // 0.
  EXPECT_FALSE(economy->assistance.contains("heart"));
  EXPECT_FALSE(economy->assistance.contains("blue"));

  host->forest = true;
  host->stage = 0;  // stage 1-1
  economy->assist("blue");
  EXPECT_FALSE(economy->assistance.contains("blue"));
  host->stage = 2;  // stage 1-3
  economy->assist("blue");
  EXPECT_EQ(economy->assistance["blue"], 6);
  // With 40 candies nothing is lacking, so the earlier 6 becomes 0. Had grants been added up, it
  // would have stayed at 6.
  wallet(40);
  economy->assist("blue");  // the next grant replaces the last one
  EXPECT_EQ(economy->assistance["blue"], 0);
}

TEST_F(CityEconomyTest, AShopOpensWithinReachOnTheFloorInClearSightAndNotWhileCarrying) {
  solid({0, 224, 1000, 90});
  auto first = std::make_shared<ShopRecord>(ShopRecord{{300, 224}, "stall", "candy", {}});
  auto second = std::make_shared<ShopRecord>(ShopRecord{{150, 224}, "stall", "clock", {}});
  host->data.shops = {first, second};
  StandingHeroine* h = heroine({200, 223.5f});
  int requested = 0;
  host->shop_requested.connect(host, [&] { ++requested; });
  // Lets the downward push settle her on the floor at y 224, since shops need her standing.
  steps(3);
  ASSERT_TRUE(h->is_on_floor());

  EXPECT_EQ(economy->nearest(), second);  // the first is 100 away
  h->position.x = 260;
  steps(1);
  EXPECT_EQ(economy->nearest(), first);  // both in reach: the first in list order

  host->live_economy = false;
  EXPECT_EQ(economy->nearest(), nullptr);
  host->live_economy = true;

  StillEnemy* held = enemy("jelly_cube", {0, 0});
  host->carried = held;
  EXPECT_FALSE(economy->open());
  host->forest = true;  // Candy Forest shops open while carrying
  EXPECT_TRUE(economy->open());
  EXPECT_EQ(economy->active_shop(), first.get());
  // One clear and one request after two calls to open(): the refused one touched neither the
  // controls nor the signal.
  EXPECT_EQ(controls.clears, 1);
  EXPECT_EQ(requested, 1);
  economy->close_shop();
  EXPECT_EQ(economy->active_shop(), nullptr);

  // Without the push removed she would start to sink; the step then refreshes her floor state at
  // the new height.
  h->push = {0, 0};
  h->position.y = 150;  // in the air
  steps(1);
  EXPECT_EQ(economy->nearest(), nullptr);
  EXPECT_FALSE(economy->open());
}

TEST_F(CityEconomyTest, AWallHidesAShop) {
  solid({0, 224, 1000, 90});
  // Spans x 240 to 250 and reaches down to the floor, so it cuts the line from her at 220 to the
  // shop at 280.
  solid({240, 100, 10, 124});
  host->data.shops = {std::make_shared<ShopRecord>(ShopRecord{{280, 224}, "stall", "candy", {}})};
  StandingHeroine* h = heroine({220, 223.5f});
  steps(3);
  ASSERT_TRUE(h->is_on_floor());
  EXPECT_EQ(economy->nearest(), nullptr);
}

TEST_F(CityEconomyTest, ShopPromptsFadeInWithinOneHundredTwentyOfTheHeroine) {
  host->data.shops = {std::make_shared<ShopRecord>(ShopRecord{{400, 224}, "stall", "candy", Vec2{400, 130}})};
  StandingHeroine* h = heroine({0, 224});
  const eng::Color shop_pink{1, 0.75f, 0.86f};
  struct Case {
    float x;
    float alpha;  // -1: nothing drawn
  };
  // The fade runs from 120 away to 50 away: at 85 it is (120 - 85) / 70 = 0.5. At exactly 120 it
  // is still 0 and no command is issued.
  for (Case c : {Case{400 - 130, -1}, Case{400 - 120, -1}, Case{400 - 85, 0.5f}, Case{400 - 50, 1}, Case{400, 1}}) {
    SCOPED_TRACE(c.x);
    h->position.x = c.x;
    eng::CommandList list;
    eng::Canvas canvas(list);
    economy->draw_prompt(canvas);
    if (c.alpha < 0) {
      EXPECT_TRUE(list.empty());
      continue;
    }
    // Matches the fill by colour with its alpha set aside, because the alpha is the value under
    // test.
    const auto fill = std::find_if(list.commands.begin(), list.commands.end(), [&](const eng::DrawCommand& d) {
      return d.kind == eng::DrawKind::Rect && d.color.with_alpha(1) == shop_pink;
    });
    ASSERT_NE(fill, list.commands.end());
    EXPECT_NEAR(fill->color.a, c.alpha, 1e-5);
    EXPECT_NEAR(fill->rect.position.x, 400 - 22, 1e-4);  // the icon stands at the shop's icon point
  }
}

}  // namespace
}  // namespace noralune
