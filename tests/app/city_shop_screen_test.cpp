#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_screens_fixture.hpp"
#include "engine/input/keys.hpp"

namespace noralune {
namespace {

using eng::Rect2;
using testing::FakeEconomy;

class CityShopScreenTest : public testing::StageScreensTest {
 protected:
  // Rebuilds the open shop the way a purchase or a toast does.
  void rebuild() {
    controller->show_screen("city_shop");
    tree->step_frame();
  }
  std::vector<std::string> buy_buttons() const {
    std::vector<std::string> out;
    walk(controller->ui, out);
    return out;
  }

 private:
  static void walk(const eng::Node* n, std::vector<std::string>& out) {
    for (const auto& c : n->children()) {
      if (c->name().rfind("Buy_", 0) == 0) out.push_back(c->name().substr(4));
      walk(c.get(), out);
    }
  }
};

TEST_F(CityShopScreenTest, RowsFollowTheStockOfTheOpenShop) {
  struct Case {
    const char* record_type;
    const char* sells_like;  // whose stock the rows show
    float step;
  };
  const Case cases[] = {
      {"balloon", "balloon", 27},  // 6 products: tight rows
      {"clock", "clock", 31},
      {"candy", "candy", 31},
      {"heart", "heart", 31},
      {"", "clock", 31},  // a shop without a type sells the clock stock
      {"vending", "vending", 31},  // a type without a list sells nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record_type);
    FakeEconomy& e = open_shop(c.sells_like, 99);
    e.shop.type = c.record_type;
    rebuild();
    auto stock = CityProducts::stock(c.sells_like);
    ASSERT_EQ(buy_buttons(), std::vector<std::string>(stock.begin(), stock.end()));
    for (size_t i = 0; i < stock.size(); ++i) {
      std::string key(stock[i]);
      eng::Button* buy = button("Buy_" + key);
      EXPECT_EQ(buy->get_rect(), (Rect2{324, 58 + c.step * i, 108, c.step - 3})) << key;
      EXPECT_EQ(buy->text(), std::to_string(CityProducts::product(key)->price)) << key;
      EXPECT_TRUE(shows(prefs->text("item_" + key))) << key;
      EXPECT_TRUE(shows(prefs->text("desc_" + key))) << key;
    }
    EXPECT_TRUE(shows("99"));  // the wallet
    eng::Button* close = button("ShopClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->get_rect(), (Rect2{142, 227, 196, 28}));
    EXPECT_EQ(close->text(), prefs->text("resume"));
    // Opening focuses the first product, or the close button when there is none.
    EXPECT_EQ(focused(), stock.empty() ? "ShopClose" : "Buy_" + std::string(stock[0]));
  }
}

TEST_F(CityShopScreenTest, WhatCannotBeBoughtNowIsDisabledWithItsPriceInGrey) {
  FakeEconomy& e = open_shop("clock", 5);
  e.offered["teleport"] = false;  // e.g. no lamp far enough away
  rebuild();
  struct Case {
    const char* key;
    bool enabled;
  };
  const Case cases[] = {{"time", false}, {"timer_slow", true}, {"world_slow", false}, {"haste", false}, {"teleport", false}};
  for (const Case& c : cases) {
    eng::Button* b = button(std::string("Buy_") + c.key);
    EXPECT_EQ(!b->disabled(), c.enabled) << c.key;
    EXPECT_EQ(b->find_theme_color("font_disabled_color"), eng::Color::hex("#958391")) << c.key;
  }
  EXPECT_EQ(button("Buy_time")->text(), "6");
  EXPECT_EQ(focused(), "Buy_timer_slow");  // the first enabled one

  e.open = false;  // no shop record at all: the clock stock, nothing for sale
  rebuild();
  EXPECT_EQ(buy_buttons().size(), 5u);
  EXPECT_EQ(focused(), "ShopClose");
}

TEST_F(CityShopScreenTest, APurchaseRebuildsTheShopWithTheFocusNearTheProduct) {
  struct Case {
    const char* buy;
    std::vector<std::string> off_offer;  // before the purchase
    const char* focus_after;
  };
  // balloon stock: yellow, blue, double_jump, glide, balloons, bridge
  const Case cases[] = {
      {"glide", {}, "Buy_balloons"},                        // the one below first
      {"bridge", {}, "Buy_balloons"},                       // the last row: the one above
      {"glide", {"balloons"}, "Buy_double_jump"},           // below disabled: above
      {"glide", {"balloons", "double_jump"}, "Buy_bridge"}, // distance 2, below first
      {"balloons", {}, "Buy_balloons"},                     // still for sale: stays
      {"yellow", {"blue", "double_jump", "glide", "balloons", "bridge"}, "ShopClose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buy);
    FakeEconomy& e = open_shop("balloon", 50);
    for (const std::string& k : c.off_offer) e.offered[k] = false;
    rebuild();
    press(std::string("Buy_") + c.buy);
    tree->step_frame();
    EXPECT_EQ(e.bought, std::vector<std::string>{c.buy});
    EXPECT_EQ(controller->screen, "city_shop");
    EXPECT_TRUE(tree->is_paused());
    EXPECT_TRUE(shows(std::to_string(e.balance)));  // the wallet of now
    EXPECT_EQ(focused(), c.focus_after);
  }
}

TEST_F(CityShopScreenTest, CloseAndThePauseKeyReturnToTheStage) {
  for (bool by_key : {false, true}) {
    FakeEconomy& e = open_shop("candy", 10);
    if (by_key) {
      key(eng::Key::ESCAPE);
    } else {
      press("ShopClose");
    }
    EXPECT_EQ(controller->screen, "game") << by_key;
    EXPECT_FALSE(tree->is_paused());
    EXPECT_EQ(e.closes, 1);
    EXPECT_EQ(controller->ui->get_child_count(), 0u);
  }
}

TEST(CityShopScreenCapture, Balloon) {
  testing::save_capture("city_shop", [](testing::StageScreensWorld& w) {
    FakeEconomy& e = w.open_shop("balloon", 23);
    e.offered["blue"] = false;
    w.controller->show_screen("city_shop");
    w.tree->step_frame();
  });
}

}  // namespace
}  // namespace noralune
