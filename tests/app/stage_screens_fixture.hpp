#pragma once
// A small world for the screens that belong to a running or just finished stage (candy shop,
// stage complete, game over, closing screen): a scene tree with Prefs and a directly driven
// application controller whose stage hosts are fakes with a fake candy economy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fake_stage_host.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/city_products.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/shop_economy.hpp"
#include "src/classic/stage_host.hpp"
#include "src/classic/stage_host_factory.hpp"
#include "support/gl_test_context.hpp"
#include "support/temp_dir.hpp"

namespace noralune::testing {

// A wallet and a shop that offers what `offered` lists; buying pays the price, and a product
// with an effect is off the offer while its effect runs.
class FakeEconomy : public ShopEconomy {
 public:
  int64_t balance = 0;
  ShopRecord shop;
  bool open = true;
  std::map<std::string, bool, std::less<>> offered;
  std::vector<std::string> bought;
  int closes = 0;

  int64_t wallet() const override { return balance; }
  const ShopRecord* active_shop() const override { return open ? &shop : nullptr; }
  void close_shop() override {
    open = false;
    ++closes;
  }
  bool available(std::string_view product) const override {
    auto it = offered.find(product);
    return open && it != offered.end() && it->second && balance >= price_of(product);
  }
  int price_of(std::string_view product) const override {
    const CityProduct* p = CityProducts::product(product);
    return p ? p->price : 0;
  }
  bool buy(std::string_view product) override {
    if (!available(product)) return false;
    balance -= price_of(product);
    const CityProduct* p = CityProducts::product(product);
    if (p && p->duration > 0) offered[std::string(product)] = false;
    bought.emplace_back(product);
    return true;
  }
  // Offers every product of a shop type.
  void offer_all(std::string_view type) {
    shop.type = std::string(type);
    for (std::string_view k : CityProducts::stock(type)) offered[std::string(k)] = true;
  }
};

// A stage host with a candy economy and nothing else.
class FakeShopHost : public FakeStageHost {
 public:
  FakeShopHost(int c, int s) : FakeStageHost(c, s) { FakeStageHost::economy = &economy; }
  FakeEconomy economy;
};

// The Os of a test tree: the repository's content, a user folder of its own, the desktop build.
inline std::shared_ptr<eng::Os> test_os(const std::string& user_root, std::vector<std::string> args = {}) {
  eng::OsConfig c;
  c.args = std::move(args);
  c.features = {"pc"};
  const char* content = std::getenv("NORALUNE_CONTENT");
  c.content_root = content ? content : "content";
  c.user_root = user_root;
  return std::make_shared<eng::Os>(c);
}

// Fills a tree with Prefs and a directly driven controller whose hosts are FakeShopHosts.
class StageScreensWorld {
 public:
  void populate(eng::SceneTree& t) {
    tree = &t;
    prefs = tree->root()->create_child<Prefs>();
    tree->service<StageHostFactory>().classic = [this](int c, int s) {
      auto h = std::make_unique<FakeShopHost>(c, s);
      made.push_back(std::to_string(c + 1) + "-" + std::to_string(s + 1));
      return h;
    };
    tree->service<StageHostFactory>().runtime = [this](const std::string& id) {
      auto h = std::make_unique<FakeShopHost>(id[0] - '1', id[2] - '1');
      made.push_back(id);
      return h;
    };
    auto app = std::make_unique<AppController>();
    app->set_meta("direct_test", true);
    controller = tree->root()->add_child(std::move(app));
    controller->ignore_progress = true;
  }

  FakeShopHost* host() const { return static_cast<FakeShopHost*>(controller->game.get()); }

  // A stage running on a fake host, its shop open on the candy shop screen.
  FakeEconomy& open_shop(std::string_view type, int64_t wallet) {
    controller->start_level(3, 0);
    FakeEconomy& e = host()->economy;
    e.balance = wallet;
    e.offer_all(type);
    controller->open_city_shop();
    tree->step_frame();  // the focus is set at the end of the frame
    return e;
  }

  // A stage that has just ended, with its result.
  void finish(int chapter, int stage, bool ok, eng::Dictionary result) {
    controller->start_level(chapter, stage);
    host()->finished.emit(ok, std::move(result));
  }

  template <class T = eng::Node>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(controller->ui->find_child(name));
  }
  eng::Button* button(std::string_view name) const { return find<eng::Button>(name); }
  std::string focused() const {
    eng::Control* c = tree->service<eng::Gui>().focus_owner();
    return c ? c->name() : "";
  }
  // Presses a button the way the toolkit does; its action runs at the end of the frame.
  void press(std::string_view name) {
    eng::Button* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    b->press();
    tree->step_frame();
  }
  void key(int physical_key) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = physical_key;
    ev.pressed = true;
    tree->service<eng::Input>().parse_input_event(ev);
    tree->step_frame();
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) tree->step_frame();
  }
  // Every label text on the current screen.
  std::vector<std::string> label_texts() const {
    std::vector<std::string> out;
    collect(controller->ui, out);
    return out;
  }
  bool shows(std::string_view text) const {
    for (const std::string& t : label_texts()) {
      if (t == text) return true;
    }
    return false;
  }
  int count_named(std::string_view name) const { return count(controller->ui, name); }

  eng::SceneTree* tree = nullptr;
  Prefs* prefs = nullptr;
  AppController* controller = nullptr;
  std::vector<std::string> made;  // stage ids of the hosts made, in order

 private:
  static void collect(const eng::Node* n, std::vector<std::string>& out) {
    for (const auto& c : n->children()) {
      if (auto* l = dynamic_cast<const eng::Label*>(c.get())) out.push_back(l->text());
      collect(c.get(), out);
    }
  }
  static int count(const eng::Node* n, std::string_view name) {
    int k = 0;
    for (const auto& c : n->children()) k += (c->name() == name) + count(c.get(), name);
    return k;
  }
};

// The world in a plain scene tree, with a user folder of its own.
class StageScreensTest : public ::testing::Test, public StageScreensWorld {
 protected:
  void SetUp() override {
    own_tree = std::make_unique<eng::SceneTree>();
    own_tree->set_service(test_os((dir / "user").string()));
    populate(*own_tree);
  }
  void TearDown() override { own_tree.reset(); }

  eng::testing::TempDir dir{"stage-screens"};
  std::unique_ptr<eng::SceneTree> own_tree;
};

// Saves what the screen shows now, at 480x270, as user://captures/<name>.png of the test user
// folder. `show` brings the world to the screen.
template <class Show>
void save_capture(const std::string& name, Show show) {
  eng::testing::GlTestContext ctx(480, 270);
  ASSERT_TRUE(ctx.ok()) << "no off-screen GL context: " << ctx.error;
  const char* data = std::getenv("XDG_DATA_HOME");
  ctx.tree->set_service(test_os(std::string(data ? data : "/tmp") + "/noralune", {"--qa"}));
  StageScreensWorld world;
  world.populate(*ctx.tree);
  show(world);
  ctx.tree->step_frame();
  EXPECT_TRUE(ctx.renderer().save_png("user://captures/" + name + ".png"));
}

}  // namespace noralune::testing
