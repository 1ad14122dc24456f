/*
 * Stands in for a running stage: most queries get a fixed neutral answer, while calls with an
 * effect worth checking leave a count, a flag or a list entry. Tests steer it through its public
 * fields and play the stage's part by emitting its signals, such as the end of a run. Whether an
 * economy is attached decides several answers together.
 */
#pragma once
// A stage host for the application's tests: it answers what the controller asks of a host and
// records what it is told, and does nothing else.
#include <string>
#include <string_view>
#include <vector>

#include "src/classic/input_facade.hpp"
#include "src/classic/shop_economy.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune::testing {

struct FakeControls : InputFacade {
  // Counts the calls to clear(), so a test can tell one reset from several.
  int clears = 0;
  bool touch = true;        // what set_touch_visible last set
  bool with_touch = true;   // whether these controls have on-screen touch controls
  float axis() const override { return 0; }
  bool jump_pressed() const override { return false; }
  bool jump_held() const override { return false; }
  bool bubble_pressed() const override { return false; }
  bool bubble_held() const override { return false; }
  void end_frame() override {}
  void clear() override { ++clears; }
  // Answers from with_touch and not from the flag set_touch_visible() writes: hiding the touch
  // controls does not make them cease to exist.
  bool has_touch_visible() const override { return with_touch; }
  void set_touch_visible(bool v) override { touch = v; }
};

class FakeStageHost : public StageHost {
 public:
  FakeStageHost(int c, int s, std::string name = "Game") : StageHost(std::move(name)), stage_index(s) {
    chapter = c;
    // The base class gets a pointer to a member of this same object, so the controls live exactly
    // as long as the host. It is set in the body, when fake_controls is already constructed.
    controls = &fake_controls;
  }

  int stage_index;
  int64_t balance = 0;
  int discards = 0;
  bool toasts_offered = true;
  std::vector<std::string> toasts;
  FakeControls fake_controls;
  // Not owned: whoever sets it must keep it alive while the host is in use. Null means a stage
  // without a shop: economy_enabled() is false, there is no shop signal, and candy_balance() falls
  // back to the plain balance field instead of the wallet.
  ShopEconomy* economy = nullptr;
  eng::Signal<bool, eng::Dictionary> finished;
  eng::Signal<> shop_requested;

  void damage(bool) override {}
  void sfx(std::string_view) override {}
  void burst(Vec2) override {}
  bool is_forest() const override { return false; }
  bool economy_enabled() const override { return economy != nullptr; }
  double world_rate() const override { return 1.0; }
  Enemy* capture_target() override { return nullptr; }
  bool capture() override { return false; }
  bool throw_enemy() override { return false; }
  int64_t candy_balance() const override { return economy ? economy->wallet() : balance; }
  bool city_safe(bool) const override { return true; }
  Rect2 city_visible_rect() const override { return {}; }
  bool city_attack_visible(Vec2) const override { return false; }
  int city_attackers() const override { return 0; }
  Vec2 salt_target(Vec2) const override { return NO_POINT; }
  void salt_trail(Vec2, std::optional<Vec2>) override {}
  bool gum_salted(Vec2) const override { return false; }
  void add_city_hazard(Vec2, Vec2, std::string_view, double, Enemy*) override {}
  eng::Signal<bool, eng::Dictionary>& end_signal() override { return finished; }
  eng::Signal<>* shop_requested_signal() override { return economy ? &shop_requested : nullptr; }
  bool offers_toast() const override { return toasts_offered; }
  // The key is copied into a string, since the view may not outlive the call. It is recorded even
  // when toasts_offered is false, which lets a test notice a toast sent to a host that offers
  // none.
  void toast(std::string_view key) override { toasts.emplace_back(key); }
  ShopEconomy* shop_economy() override { return economy; }
  void discard_ingredients() override { ++discards; }
};

}  // namespace noralune::testing
