#pragma once
// A bench for the re-dressed stage 4-2 prototype steps: one step as the current scene, with
// helpers that put the heroine's body point somewhere, press E there, and read what a drawing
// lays down.
#include <string>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/input/keys.hpp"
#include "review/review_step_bench.hpp"
#include "src/classic/player.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune::review_bench {

template <class Step>
struct PrototypeBench : StepBench<Step> {
  explicit PrototypeBench(const std::string& tag) : StepBench<Step>(tag) {}
  Step& s() { return *this->scene; }
  Player& hero() { return *this->scene->player.get(); }
  void body_at(eng::Vec2 p) {
    hero().position = p + eng::Vec2(0, Stage42Step3::BODY_RISE);
    hero().velocity = {};
  }
  void press_at(eng::Vec2 p) {
    body_at(p);
    this->tap(eng::Key::E);
  }
  // The commands a drawing operation of the step records.
  template <class Draw>
  std::vector<eng::DrawCommand> drawn(Draw draw) {
    eng::CommandList list;
    eng::Canvas canvas(list);
    draw(canvas);
    return list.commands;
  }
  static int count_texture(const std::vector<eng::DrawCommand>& commands, const eng::Texture* texture) {
    int n = 0;
    for (const eng::DrawCommand& c : commands) n += c.texture == texture ? 1 : 0;
    return n;
  }
};

}  // namespace noralune::review_bench
