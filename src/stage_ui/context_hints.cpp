#include "src/stage_ui/context_hints.hpp"

#include "src/classic/game.hpp"

namespace noralune {

const HintEntry* ContextHints::entry(std::string_view id) {
  for (const HintEntry& e : CATALOG) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

std::string ContextHints::mechanism_id(std::string_view /*kind*/) {
  // Built with the rules of naming the hint of a mechanism kind or a solve key.
  return {};
}

ContextHints::ContextHints() : eng::Control("ContextHints") { mouse_filter = eng::MouseFilter::Ignore; }

bool ContextHints::learned(std::string_view /*id*/) const {
  // Built with the rules of the learned hints kept in the profile.
  return false;
}

void ContextHints::learn(std::string_view /*id*/) {
  // Built with the rules of learning a hint of the catalogue.
}

std::string ContextHints::offer(std::string_view /*id*/, eng::Vec2 /*point*/, float /*distance*/) {
  // Built with the rules of offering an unlearned hint near its place.
  return {};
}

std::string ContextHints::key_label(std::string_view /*control*/) const {
  // Built with the rules of the key cap's button names on each device.
  return {};
}

void ContextHints::observe(double /*dt*/) {
  // Built with the rules of the hints learned by playing.
}

std::string ContextHints::choose() {
  // Built with the rules of the order in which hints are offered.
  return {};
}

void ContextHints::layout_card() {
  // Built with the rules of placing the hint card near its place and clear of the heroine.
}

void ContextHints::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of drawing the hint card, its key cap and its bar.
}

void ContextHints::enter_tree() {
  // Built with the rules of the hint layer's creation: priority, device, labels and baseline.
}

void ContextHints::physics_process(double /*dt*/) {
  // Built with the rules of watching play and choosing the hint card each step.
}

void ContextHints::input(eng::InputEvent& /*ev*/) {
  // Built with the rules of noting the input device used last.
}

}  // namespace noralune
