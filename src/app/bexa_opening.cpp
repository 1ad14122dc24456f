/*
 * Plays a video and a separate sound under a black overlay, and turns every ending into one fade
 * followed by one signal. Entering the tree builds the children and stamps the start time; from
 * then on the per-frame step measures elapsed time against it, swaps in the still card when no
 * picture has come, and decides when to end. Input, the video's end and the time limits all go
 * through finish(), which only starts the fade; done() then closes the run. A start time of 0
 * means not running, and a fade start of -1 means not fading yet.
 */
#include "src/app/bexa_opening.hpp"

#include <algorithm>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/video/video_player.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

BexaOpening::BexaOpening() : eng::Control("BexaOpening") {
  mouse_filter = eng::MouseFilter::Stop;
  clip_children = true;
}

uint64_t BexaOpening::now() const { return clock_ms ? clock_ms() : get_tree()->os().ticks_msec(); }

void BexaOpening::enter_tree() {
  set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  create_child<eng::ColorRect>("Backdrop", Color::hex("#0b1430"))->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  video = create_child<eng::VideoPlayer>("Video");
  video->bus = "Effects";
  audio = create_child<eng::AudioPlayer>("Sound");
  audio->bus = "Effects";
  fade = create_child<eng::ColorRect>("Fade", Color(0, 0, 0, 0));
  fade->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  fade->mouse_filter = eng::MouseFilter::Ignore;
  layout();
  // At least 1, because a clock that reads 0 here would look like an opening that is not running.
  started = std::max<uint64_t>(1, now());

  eng::Files& files = get_tree()->os().files();
  if (files.file_exists(VIDEO) && video->open(VIDEO)) {
    video->finished.connect(this, [this] { finish("finished"); });
    video->play();
  } else {
    use_fallback("video_unavailable");
  }
  if (files.file_exists(SOUND)) {
    auto stream = eng::AudioStream::load(get_tree()->service<eng::AudioServer>(), SOUND);
    if (stream) {
      audio->stream = *stream;
      audio->set_volume_db(-3.0f);
      audio->play();
    } else {
      eng::log_warning("opening sound: " + stream.error());
    }
  }
}

void BexaOpening::resized_internal() { layout(); }

void BexaOpening::layout() {
  Vec2 s = size();
  if (video) {
    // The larger ratio covers the whole control: at 1600x720, k is max(1.25, 1) = 1.25, so the
    // video becomes 1600x900 at y = -90 and clip_children trims the overflow.
    float k = std::max(s.x / SOURCE.x, s.y / SOURCE.y);
    Vec2 v = SOURCE * k;
    video->set_rect({(s - v) / 2, v});
  }
  if (fallback) fallback->set_rect({{}, s});
}

void BexaOpening::use_fallback(const std::string& reason) {
  if (!fallback_reason.empty()) return;
  fallback_reason = reason;
  if (video) {
    video->stop();
    video->visible = false;
  }
  fallback = create_child<eng::Control>("Fallback");
  fallback->mouse_filter = eng::MouseFilter::Pass;
  fallback->set_rect({{}, size()});
  // The card is added after the fade and would be drawn over it, so the fade goes back to the end.
  move_child(fade, get_child_count() - 1);
  if (get_tree()->os().files().file_exists(CARD)) {
    auto card = get_tree()->service<eng::TextureCache>().load(CARD);
    if (card) {
      auto* picture = fallback->create_child<eng::TextureRect>("Card");
      picture->texture = *card;
      picture->stretch_mode = eng::TextureRect::Stretch::KeepAspectCovered;
      picture->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    }
  }
}

void BexaOpening::finish(const std::string& reason) {
  // The first reason wins: a press during the fade neither restarts it nor changes what is
  // reported.
  if (fade_started >= 0 || started == 0) return;
  finish_reason = reason;
  fade_started = static_cast<int64_t>(now());
  if (video) video->stop();
  if (audio) audio->stop();
}

void BexaOpening::process(double) {
  if (started == 0) return;
  uint64_t t = now();
  double elapsed = static_cast<double>(t - started) / 1000.0;
  // Checked before the fade, so a late fade cannot outlast the limit; a reason already set is
  // kept.
  if (elapsed >= MAX_SECONDS) {
    if (finish_reason.empty()) finish_reason = "timeout";
    done();
    return;
  }
  if (fade_started >= 0) {
    float a = std::clamp(static_cast<float>(static_cast<double>(static_cast<int64_t>(t) - fade_started) / (FADE * 1000.0)), 0.0f, 1.0f);
    fade->set_color(Color(0, 0, 0, a));
    if (a >= 1.0f) done();
    return;
  }
  if (fallback_reason.empty() && !first_frame) {
    if (video->get_stream_position() > 0.0 && video->current_frame() && video->current_frame()->width > 0) {
      first_frame = true;
    } else if (elapsed >= FIRST_FRAME_WAIT) {
      use_fallback("first_frame_timeout");
    }
  }
  // Starts the fade at 4.12 - 0.18 = 3.94 s so it can end by the limit. The card ends sooner, at
  // 2.2 s from the start of the opening, not from when it appeared.
  if (elapsed >= MAX_SECONDS - FADE) {
    finish("timeout");
  } else if (!fallback_reason.empty() && elapsed >= CARD_SECONDS) {
    finish("fallback");
  }
}

void BexaOpening::done() {
  // Cleared before emitting, so a later finish() or process() returns at once and the signal is
  // not sent twice.
  started = 0;
  if (audio) audio->stop();
  set_process(false);
  completed.emit(finish_reason);
}

void BexaOpening::gui_input(eng::InputEvent& ev) {
  if (ev.type == eng::InputEventType::MouseButton && ev.pressed) {
    finish("skip");
    accept_event();
  }
}

void BexaOpening::unhandled_input(eng::InputEvent& ev) {
  bool press = ev.pressed && !ev.echo &&
               (ev.type == eng::InputEventType::Key || ev.type == eng::InputEventType::JoypadButton ||
                ev.type == eng::InputEventType::ScreenTouch);
  if (press) finish("skip");
}

}  // namespace noralune
