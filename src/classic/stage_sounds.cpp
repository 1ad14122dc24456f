/*
 * Loads a sound effect when it is first requested, through the tree's file access and audio
 * server, and answers later requests from the cache.
 */
#include "src/classic/stage_sounds.hpp"

#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"

namespace noralune {

std::shared_ptr<const eng::AudioStream> StageSounds::effect(std::string_view key) {
  // The map's std::less<> comparator lets find take the string_view directly, without building a
  // std::string.
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  std::shared_ptr<const eng::AudioStream> stream;
  const std::string path = FOLDER + std::string(key) + ".wav";
  if (tree_.os().files().file_exists(path)) {
    if (auto loaded = eng::AudioStream::load(tree_.service<eng::AudioServer>(), path)) stream = *loaded;
  }
  cache_.emplace(std::string(key), stream);
  return stream;
}

}  // namespace noralune
