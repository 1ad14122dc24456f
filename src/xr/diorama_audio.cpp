/*
 * Mirrors the game's flat audio players onto 3D copies, and records and meters the audio buses.
 * setup stores the host, on which the clock and the following depend; from then on process drives
 * everything once a frame: the meters, the end of the start-up recording, then follow_sources.
 * That either hands the current players to _track, which keeps one entry per source in the tracks
 * map, or calls restore, which undoes all of it. Recording is separate and shares only the
 * recordings map between its start and its stop.
 */
#include "src/xr/diorama_audio.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_effect_record.hpp"
#include "engine/audio/audio_player_3d.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/bexa_opening.hpp"
#include "src/classic/game.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

namespace {

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::string number_precise(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

}  // namespace

DioramaAudio::DioramaAudio() : eng::Node("DioramaAudio") {
  set_process_mode(eng::ProcessMode::Always);
  set_process_priority(PROCESS_PRIORITY);
}

// Milliseconds on the host's clock, the same scale as boot_probe_until; 0 before setup.
double DioramaAudio::now_ms() const { return live ? live->clock * 1000.0 : 0.0; }

void DioramaAudio::setup(LiveMain& host) {
  live = &host;
  eng::SceneTree& tree = *get_tree();
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  // The host moves the server's listener with the head (HeadAudioListener).
  eng::print_line("[V8_AUDIO] driver=" + audio.driver() + " listener3d=true listener=HeadAudioListener");
  // The end time is set only when the recording really started, so process never stops a recording
  // that the probe did not begin.
  if (tree.os().has_user_arg(PROBE_OPTION) && start_recording()) boot_probe_until = now_ms() + PROBE_MS;
}

bool DioramaAudio::start_recording() {
  if (!recordings.empty()) {
    eng::log_warning("[V8_AUDIO] recordings already run: the new start is ignored");
    return false;
  }
  eng::AudioServer& audio = get_tree()->service<eng::AudioServer>();
  for (const char* name : BUSES) {
    const int bus = audio.bus_index(name);
    // A bus the server does not have gets no entry, and stop_recording then passes over it by the
    // same name.
    if (bus < 0) continue;
    auto effect = std::make_shared<eng::AudioEffectRecord>();
    audio.add_bus_effect(bus, effect);
    effect->set_recording_active(true);
    recordings[name] = effect;
  }
  return true;
}

int DioramaAudio::stop_recording(const std::string& prefix) {
  eng::SceneTree& tree = *get_tree();
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  int written = 0;
  for (const char* name : BUSES) {
    auto it = recordings.find(name);
    if (it == recordings.end()) continue;
    // A copy of the pointer, not a reference: it must stay valid for the search below and past the
    // erase of the map entry.
    const std::shared_ptr<eng::AudioEffectRecord> effect = it->second;
    effect->set_recording_active(false);
    if (effect->get_recording()) {
      const std::string path = prefix + "-" + name + ".wav";
      if (eng::Status s = effect->save_to_wav(tree.os().files(), path); s) {
        ++written;
      } else {
        eng::log_warning("[V8_AUDIO] " + path + ": " + s.error());
      }
    }
    const int bus = audio.bus_index(name);
    // The effect is looked up by identity, because its index may have shifted since it was added.
    // With no such bus the loop starts at -1 and does not run.
    for (int i = bus < 0 ? -1 : audio.get_bus_effect_count(bus) - 1; i >= 0; --i) {
      if (audio.get_bus_effect(bus, i) == effect) {
        audio.remove_bus_effect(bus, i);
        break;
      }
    }
    recordings.erase(it);
  }
  return written;
}

void DioramaAudio::log_meters() {
  eng::AudioServer& audio = get_tree()->service<eng::AudioServer>();
  std::string line = "[V8_AUDIO_PCM] {";
  for (int bus = 0; bus < audio.bus_count(); ++bus) {
    const eng::AudioServer::BusPeaks peaks = audio.bus_peaks_db(bus);
    if (bus) line += ", ";
    line += "\"" + audio.bus_name(bus) + "\": {\"L\": " + number(peaks.left_db) + ", \"R\": " + number(peaks.right_db) +
            ", \"muted\": " + (audio.is_bus_mute(bus) ? "true" : "false") + ", \"db\": " + number(audio.bus_volume_db(bus)) + "}";
  }
  // A long gap means the audio thread stalled (or no device mixes at all: -1).
  eng::print_line(line + "} last_mix_gap=" + number_precise(audio.seconds_since_last_mix()));
}

void DioramaAudio::process(double dt) {
  meter_clock += dt;
  if (meter_clock > METER_PERIOD) {
    meter_clock = 0.0;
    log_meters();
  }
  if (boot_probe_until > 0.0 && now_ms() >= boot_probe_until) {
    // Cleared first, so the recording is stopped and saved once and not again on each later frame.
    boot_probe_until = 0.0;
    stop_recording(PROBE_PREFIX);
  }
  follow_sources();
}

void DioramaAudio::follow_sources() {
  AppController* app = live ? live->app : nullptr;
  if (!app || !live->board) return;
  const StageHost* stage = app->game.get();
  // The cast gives null both without a stage and for a stage that is not a Game; the test below
  // tells them apart, as no stage means the menus.
  const auto* classic = dynamic_cast<const Game*>(stage);
  if (stage && !(classic && classic->chapter == 0 && classic->stage == 0)) {
    restore();  // only the menus and 1-1 are heard from the board
    return;
  }
  const eng::Vec3 centre = live->board->to_global({0, 0.22f, 0});
  _track(app->menu_music, "Music", centre);
  if (app->intro && live->menu_panel) _track(app->intro->audio, "Splash", live->menu_panel->global_position());
  Game* g = live->valid_game();
  if (g && g->chapter == 0 && g->stage == 0) {
    _track(g->music, "Music", centre);
    const int64_t count = g->effect_index;
    const int64_t pool = static_cast<int64_t>(g->effects.size());
    if (count != effects_seen && pool > 0) {
      // i runs over the effects started since the last frame, limited to what the pool still
      // holds. With a pool of 5, effects_seen 10 and count 13, it replays 10, 11 and 12 from slots
      // 0, 1 and 2; with count 18 it starts at 13, so each slot is replayed once. With count 2 the
      // loop is empty and effects_seen becomes 2.
      for (int64_t i = std::max(effects_seen, count - pool); i < count; ++i) {
        eng::AudioPlayer* player = g->effects[static_cast<size_t>(i % pool)];
        Track* t = _track(player, "Effects", centre);
        if (!t || !player->stream) continue;
        t->copy->stream = player->stream;
        // Played from 0 even if _track has just started the copy, since a slot reused while still
        // sounding may show no change that _track would notice.
        t->copy->play(0.0);
        ++events[player->stream->file_name()];
      }
      effects_seen = count;  // a counter that went down (a new stage) just resynchronises
    }
    // Run for the whole pool, new effects or not, so that a copy stops once its source has
    // stopped.
    for (eng::AudioPlayer* player : g->effects) _track(player, "Effects", centre);
  }
  // Sources that were destroyed, with their stage for example, leave their copies behind; these
  // are freed here and their entries dropped.
  for (auto it = tracks.begin(); it != tracks.end();) {
    if (it->second.source.valid()) {
      ++it;
      continue;
    }
    if (it->second.copy) it->second.copy->queue_free();
    it = tracks.erase(it);
  }
}

DioramaAudio::Track* DioramaAudio::_track(eng::AudioPlayer* source, const std::string& kind, eng::Vec3 position) {
  if (!source) return nullptr;
  auto [it, fresh] = tracks.try_emplace(source->object_id());
  Track& t = it->second;
  // Runs once per source, before its volume is lowered below. Saving the volume on a later call
  // would store -80 dB and restore would give that back.
  if (fresh) {
    t.source = source;
    t.volume_db = source->volume_db();
    auto copy = std::make_unique<eng::AudioPlayer3D>("DioramaAudio_" + kind);
    copy->bus = source->bus;
    copy->spatial.attenuation = false;
    copy->spatial.unit_size = 2.0f;
    copy->spatial.max_distance = 0.0f;
    copy->spatial.pan_strength = 0.65f;
    // The host's tree owns the copy; the track keeps a plain pointer, so a copy is released with
    // queue_free.
    t.copy = live->add_child(std::move(copy));
  }
  t.copy->position = position;
  t.copy->set_volume_db(kind == "Music" ? MUSIC_DB : OTHER_DB);
  // Written on every call, so a volume the game sets on the source in the meantime is overwritten
  // and does not reach the copy.
  source->set_volume_db(SILENT_DB);
  const bool running = source->playing();
  const double pos = source->get_playback_position();
  // The copy is started again when the source starts, changes its stream or jumps back by more
  // than 0.08, as on a loop or a seek. After 12.00, a position of 11.95 is taken as jitter (12.03
  // is not below 12.00), while 0.02 restarts the copy there.
  if (running && (!t.running || t.copy->stream != source->stream || pos + 0.08 < t.last_position)) {
    t.copy->stream = source->stream;
    t.copy->play(pos);
    ++events[kind];
  } else if (!running) {
    t.copy->stop();
  }
  t.last_position = pos;
  t.running = running;
  return &t;
}

// Called every frame in the other stages, where the map is empty after the first call and nothing
// happens. Clearing the map makes the next _track save the volumes afresh.
void DioramaAudio::restore() {
  for (auto& [id, t] : tracks) {
    if (eng::AudioPlayer* source = t.source.get()) source->set_volume_db(t.volume_db);
    if (t.copy) t.copy->queue_free();
  }
  tracks.clear();
}

}  // namespace noralune
