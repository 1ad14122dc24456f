#pragma once
// The headset's sound at the board: records the buses "Master", "Music" and "Effects" to WAV
// files on request, and reports the buses' peaks every 2 s ("[V8_AUDIO_PCM]"). With the launch
// argument "--v8-audio-probe" it records the first 16 s of the run as "v8-boot-<bus>.wav" in the
// user folder. A start while recordings run is ignored (one recording effect per bus).
//
// Runs after the host (priority 150) and while the tree is paused.
#include <map>
#include <memory>
#include <string>

#include "engine/core/node.hpp"

namespace eng {
class AudioEffectRecord;
}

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

  LiveMain* live = nullptr;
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

 private:
  double now_ms() const;
  void log_meters();
};

}  // namespace noralune
