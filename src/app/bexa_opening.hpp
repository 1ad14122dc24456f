#pragma once
// The maker's opening: a short, skippable video with its sound, shown before the start screen.
// Without a video that shows a picture in time, a still card stands in. It ends by fading to
// black and emits `completed` once, with the reason: "finished" (the video ended), "skip" (the
// player pressed something), "timeout" (its time ran out) or "fallback" (the card was shown long
// enough). However it goes, it is over after MAX_SECONDS.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class AudioPlayer;
class ColorRect;
class VideoPlayer;
}  // namespace eng

namespace noralune {

class BexaOpening : public eng::Control {
 public:
  static constexpr const char* VIDEO = "res://assets/intro/bexalabs_intro_landscape.ogv";
  static constexpr const char* SOUND = "res://assets/intro/bexalabs_intro_magic.ogg";
  static constexpr const char* CARD = "res://assets/intro/bexalabs_card.jpg";
  static constexpr eng::Vec2 SOURCE{1280, 720};
  static constexpr double FADE = 0.18;
  static constexpr double MAX_SECONDS = 4.12;
  static constexpr double FIRST_FRAME_WAIT = 0.8;
  static constexpr double CARD_SECONDS = 2.2;

  BexaOpening();

  // Milliseconds of a monotonic clock; the game's own by default (tests step a clock of theirs).
  std::function<uint64_t()> clock_ms;

  eng::VideoPlayer* video = nullptr;
  eng::AudioPlayer* audio = nullptr;
  eng::ColorRect* fade = nullptr;
  eng::Control* fallback = nullptr;
  uint64_t started = 0;
  int64_t fade_started = -1;
  bool first_frame = false;
  std::string fallback_reason;
  std::string finish_reason;

  eng::Signal<std::string> completed;

  void use_fallback(const std::string& reason);
  void finish(const std::string& reason);

 protected:
  void enter_tree() override;
  void process(double dt) override;
  void gui_input(eng::InputEvent& ev) override;
  void unhandled_input(eng::InputEvent& ev) override;
  void resized_internal() override;

 private:
  uint64_t now() const;
  void layout();
  void done();
};

}  // namespace noralune
