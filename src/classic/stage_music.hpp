#pragma once
// The music a stage plays, as the application chooses it: a tree service
// (tree.service<StageMusic>()) whose chooser the game installs at start-up, next to the stage
// host makers. Stage hosts ask it for their world's track and know nothing else of the
// application. A stage built in a tree without a chooser (a test bench) plays no music.
#include <functional>
#include <memory>
#include <string>

namespace eng {
class AudioStream;
}

namespace noralune {

struct StageMusic {
  // A music track, and whether it loops by itself.
  struct Track {
    std::shared_ptr<const eng::AudioStream> stream;
    bool loops = false;
  };

  // The track of a name: a world index "0" to "3", or "menu".
  std::function<Track(const std::string& name)> music_stream;

  // The chooser's track of the name; no track without a chooser.
  Track track(const std::string& name) const { return music_stream ? music_stream(name) : Track{}; }
};

}  // namespace noralune
