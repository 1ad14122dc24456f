#include "src/xr/diorama_audio.hpp"

#include <cstdio>

#include "engine/audio/audio_effect_record.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

namespace {

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

DioramaAudio::DioramaAudio() : eng::Node("DioramaAudio") {
  set_process_mode(eng::ProcessMode::Always);
  set_process_priority(PROCESS_PRIORITY);
}

double DioramaAudio::now_ms() const { return live ? live->clock * 1000.0 : 0.0; }

void DioramaAudio::setup(LiveMain& host) {
  live = &host;
  eng::SceneTree& tree = *get_tree();
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  // The host moves the server's listener with the head (HeadAudioListener).
  eng::print_line("[V8_AUDIO] driver=" + audio.driver() + " listener3d=true listener=HeadAudioListener");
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
  eng::print_line(line + "}");
}

void DioramaAudio::process(double dt) {
  meter_clock += dt;
  if (meter_clock > METER_PERIOD) {
    meter_clock = 0.0;
    log_meters();
  }
  if (boot_probe_until > 0.0 && now_ms() >= boot_probe_until) {
    boot_probe_until = 0.0;
    stop_recording(PROBE_PREFIX);
  }
}

}  // namespace noralune
