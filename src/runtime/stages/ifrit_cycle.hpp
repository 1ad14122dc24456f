#pragma once
// The fire spirit of the caramel volcano: its attack cycle (rain, pillar, sweep, in turn by the
// hits it has taken), its open core and the three boss sources whose water bubbles feed the cycle
// "c05-p2". It belongs to a World8Caramel and reads and writes that module's boss fields.
//
// A fight: from the arena's left edge the spirit wakes and, after a calm, attacks in turn; the
// latch "c05-p1" opens the core for 20 s; a bubble from each of the three sources, brought to the
// cycle, stops the attacks and raises the platform; a landing on the core hits. The spirit then
// shuts, the sources come back and for 2.5 s nothing opens. The third hit defeats it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {
class Canvas;
class Dictionary;
struct StyleBoxFlat;
}  // namespace eng

namespace noralune {

class World8Caramel;
struct CaramelState;

class IfritCycle {
 public:
  struct Timing {
    double tell;
    double active;
    double recover;
  };
  // Phase lengths in seconds, by attack kind: rain, pillar, sweep.
  static constexpr std::array<Timing, 3> TIMINGS{{{1.4, 0.9, 2.2}, {1.3, 0.7, 2.2}, {1.2, 0.6, 2.4}}};
  static constexpr float ARENA_LEFT = 30200.0f;  // she wakes when the heroine reaches it
  static constexpr float ARENA_RIGHT = 30650.0f;
  static constexpr float GROUND = 224.0f;
  static constexpr double INTRO = 3.0;
  static constexpr double RECOVERY = 2.5;       // after a close: neither opening nor attacking
  static constexpr double WINDOW = 20.0;        // seconds the core stays open

  explicit IfritCycle(World8Caramel& host);

  const eng::Dictionary& definition() const;  // the host's "c05-p2"
  void set_pose(std::string_view name);
  void cancel_attack();
  void open();
  // True when the nearest gadget is a boss source (whether or not it gave a bubble).
  bool charge();
  void deposit();
  void reset_stack();
  void close();
  bool hit();
  void death_reset();
  void tick(double dt);
  // The hazard rectangle of part i of the current attack (an empty far-off one when it cannot hurt).
  eng::Rect2 attack_rect(int i) const;
  void draw(eng::Canvas& canvas);
  static eng::StyleBoxFlat sweep_style();
  // The attack kinds in turn at the host's hp: rain; rain, pillar; rain, pillar, sweep.
  int kinds_in_turn() const;

  bool entered = false;
  double intro = INTRO;
  double recovery = 0.0;
  std::string pose = "idle";
  int attack_index = 0;
  std::string attack_kind = "rain";
  std::string phase = "tell";
  double clock = 0.0;
  std::vector<std::string> used;        // boss sources already delivered
  std::string carried;                  // the boss source whose bubble she carries
  std::vector<int> spent;               // hazard parts of this attack that have already hurt
  bool cue_second = false;
  std::array<float, 3> markers{30432.0f, 30534.0f, 30636.0f};  // world x of the three rain drops

 private:
  World8Caramel& host_;
  int kind_ = 0;            // index into TIMINGS of `attack_kind`
  bool tell_started_ = false;

  CaramelState& cycle_state();
  bool is_used(const std::string& source) const;
  void tint_seals();
  bool alive_and_attacking() const;
};

}  // namespace noralune
