#pragma once
// The short sound effects of classic stages: the packaged file "assets/audio/" + key + ".wav",
// decoded once and shared by every player of a stage's effect pool. A tree service
// (tree.service<StageSounds>()); a key whose file is missing or does not decode is remembered
// as silent and not looked for again.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AudioStream;
class SceneTree;
}  // namespace eng

namespace noralune {

class StageSounds {
 public:
  static constexpr const char* FOLDER = "res://assets/audio/";

  explicit StageSounds(eng::SceneTree& tree) : tree_(tree) {}

  // The decoded effect of a key, or nullptr when there is none.
  std::shared_ptr<const eng::AudioStream> effect(std::string_view key);

 private:
  eng::SceneTree& tree_;
  std::map<std::string, std::shared_ptr<const eng::AudioStream>, std::less<>> cache_;  // nullptr: silent
};

}  // namespace noralune
