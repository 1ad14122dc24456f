#pragma once
// The headset's sound at the board. In the menus and in stage 1-1 the application's music, the
// maker's opening sound and the stage's music and effects are heard from the board: each source
// player gets a 3D copy at the board (distance does not soften it, its direction pans it) that
// follows what the source plays, while the source itself is silenced (-80 dB); an effect started
// on the stage's rotating pool is played again from its start on its copy (only the last five
// when the counter jumped further). Any other stage sounds as on every other build: every source
// gets its volume back and the copies go. It also records the buses "Master", "Music" and "Effects" to WAV
// files on request, and reports the buses' peaks every 2 s ("[V8_AUDIO_PCM]"). With the launch
// argument "--v8-audio-probe" it records the first 16 s of the run as "v8-boot-<bus>.wav" in the
// user folder. A start while recordings run is ignored (one recording effect per bus).
//
// Runs after the host (priority 150) and while the tree is paused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/object.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/vec3.hpp"

namespace eng {
class AudioEffectRecord;
class AudioPlayer;
class AudioPlayer3D;
}  // namespace eng

namespace noralune {

class LiveMain;

class DioramaAudio : public eng::Node {
 public:
  static constexpr int PROCESS_PRIORITY = 150;
  static constexpr double METER_PERIOD = 2.0;
  static constexpr double PROBE_MS = 16000.0;
  static constexpr const char* PROBE_OPTION = "--v8-audio-probe";
  static constexpr const char* PROBE_PREFIX = "user://v8-boot";
  static constexpr const char* BUSES[] = {"Master", "Music", "Effects"};

  static constexpr float MUSIC_DB = -7.0f, OTHER_DB = -3.0f, SILENT_DB = -80.0f;

  struct Track {
    eng::Weak<eng::AudioPlayer> source;
    eng::AudioPlayer3D* copy = nullptr;
    float volume_db = 0.0f;  // the source's own, given back at the restore
    double last_position = -1.0;
    bool running = false;
  };

  LiveMain* live = nullptr;
  std::map<eng::ObjectId, Track> tracks;
  int64_t effects_seen = 0;
  std::map<std::string, int> events;  // 3D copies started by kind, effects re-played by file
  double meter_clock = 0.0;
  std::map<std::string, std::shared_ptr<eng::AudioEffectRecord>> recordings;
  double boot_probe_until = 0.0;  // host milliseconds at which the start-up recording ends; 0: none

  DioramaAudio();

  void setup(LiveMain& host);
  // Returns false when recordings already run (the request is ignored).
  bool start_recording();
  // One WAV per bus at prefix + "-" + bus + ".wav"; a bus that recorded nothing writes none.
  // Returns how many files were written.
  int stop_recording(const std::string& prefix);

 protected:
  void process(double dt) override;
  void exit_tree_internal() override { restore(); }

 private:
  Track* _track(eng::AudioPlayer* source, const std::string& kind, eng::Vec3 position);
  void follow_sources();
  void restore();
  double now_ms() const;
  void log_meters();
};

}  // namespace noralune
