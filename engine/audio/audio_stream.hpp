#pragma once
// A sound the game can play: WAV, MP3 or OGG, from the packaged content (res://) or an outside
// file. A short sound is decoded whole into the mixer's format; a long one (music) can be
// streamed from memory as it plays instead. Loading needs the tree's AudioServer, which opens the
// mixer; a file that is missing or does not decode is an error value.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class AudioServer;

struct AudioStreamOptions {
  bool streamed = false;  // decode while playing (music) rather than all at once
};

class AudioStream {
 public:
  static Result<std::shared_ptr<AudioStream>> load(AudioServer& server, std::string_view path, AudioStreamOptions options = {});
  // From the bytes of a file already in memory; `name` is only for messages.
  static Result<std::shared_ptr<AudioStream>> from_bytes(AudioServer& server, std::string bytes, std::string_view name,
                                                         AudioStreamOptions options = {});
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  bool streamed() const { return music_ != nullptr; }
  // The length in seconds (0 when a streamed format does not tell).
  double length() const { return length_; }
  // Decoded sounds: frames at the mixer's rate. Streamed: 0.
  size_t frames() const { return frames_; }

  // For the audio server.
  Mix_Chunk* chunk() const { return chunk_; }
  _Mix_Music* music() const { return music_; }
  // The file name it was made from, with its extension ("jump.wav"); empty when it has none.
  const std::string& file_name() const { return file_name_; }

 private:
  AudioStream() = default;

  std::string bytes_;  // a streamed sound reads from here while it plays
  std::string file_name_;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* music_ = nullptr;
  double length_ = 0.0;
  size_t frames_ = 0;
};

}  // namespace eng
