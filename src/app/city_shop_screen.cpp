// The candy shop, shown over the paused stage while the heroine browses one of its shops: the
// wallet, one row per product the shop sells (name, one-line description, a buy button with the
// price) and the close button back into the stage. It is rebuilt after every purchase, so the
// wallet, the prices and which products can be bought are always read afresh.
#include <span>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"
#include "src/classic/city_products.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/shop_economy.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::HAlign;
using eng::Rect2;

const Color DESCRIPTION_INK = Color::hex("#754764");
const Color DISABLED_PRICE_INK = Color::hex("#958391");

constexpr float FIRST_ROW_Y = 58.0f;
constexpr float ROOMY_STEP = 31.0f;  // up to ROOMY_ROWS products
constexpr float TIGHT_STEP = 27.0f;
constexpr size_t ROOMY_ROWS = 5;
// A shop record without a type sells what a clock shop sells.
constexpr std::string_view DEFAULT_SHOP_TYPE = "clock";

ShopEconomy* economy_of(const AppController& app) {
  StageHost* host = app.game.get();
  return host ? host->shop_economy() : nullptr;
}

// What the open shop sells, in display order.
std::span<const std::string_view> stock_of(const ShopEconomy* economy) {
  const ShopRecord* shop = economy ? economy->active_shop() : nullptr;
  std::string_view type = shop && !shop->type.empty() ? std::string_view(shop->type) : DEFAULT_SHOP_TYPE;
  return CityProducts::stock(type);
}

float row_step(size_t products) { return products <= ROOMY_ROWS ? ROOMY_STEP : TIGHT_STEP; }

void header(ScreenFactory& f, const ShopEconomy* economy) {
  f.frame("panel_cream", {28, 7, 424, 256});
  f.text({42, 14, 274, 25}, ScreenFactory::tr("city_shop"), 18, ScreenFactory::PINK, HAlign::Left);
  f.sprite("icon_candy", {329, 16, 24, 20});
  f.text({355, 14, 80, 25}, std::to_string(economy ? economy->wallet() : 0), 18, ScreenFactory::PLUM, HAlign::Center);
  f.text({42, 39, 390, 18}, ScreenFactory::tr("shop_rule"), 9, ScreenFactory::PLUM, HAlign::Left);
}

void product_row(ScreenFactory& f, ShopEconomy* economy, std::string_view product, float y, float step) {
  const std::string key(product);
  f.text({44, y, 255, 14}, ScreenFactory::tr("item_" + key), 12, ScreenFactory::PLUM, HAlign::Left);
  f.text({44, y + 13, 270, 14}, ScreenFactory::tr("desc_" + key), 9, DESCRIPTION_INK, HAlign::Left);

  const CityProduct* info = CityProducts::product(product);
  ScreenFactory::ButtonOptions o;
  o.kind = "button_mint";
  o.icon = "icon_candy";
  o.size = 14;
  AppController* app = f.app;
  eng::Button* buy = f.btn({324, y, 108, step - 3}, std::to_string(info ? info->price : 0), [app, key] { app->buy_city_item(key); }, o);
  buy->set_name("Buy_" + key);
  buy->add_theme_color_override("font_disabled_color", DISABLED_PRICE_INK);
  buy->set_disabled(!(economy && economy->available(product)));
}

}  // namespace

void build_city_shop_screen(ScreenFactory& f, const std::string&) {
  ShopEconomy* economy = economy_of(*f.app);
  header(f, economy);

  std::span<const std::string_view> stock = stock_of(economy);
  const float step = row_step(stock.size());
  for (size_t i = 0; i < stock.size(); ++i) product_row(f, economy, stock[i], FIRST_ROW_Y + static_cast<float>(i) * step, step);

  AppController* app = f.app;
  ScreenFactory::ButtonOptions o;
  o.kind = "button_pink";
  o.size = 14;
  f.btn({142, 227, 196, 28}, ScreenFactory::tr("resume"), [app] { app->resume(); }, o)->set_name("ShopClose");
}

}  // namespace noralune
