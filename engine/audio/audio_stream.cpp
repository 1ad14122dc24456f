/*
 * Turns the bytes of a sound file into either a fully decoded chunk or a music stream that
 * SDL_mixer decodes while it plays. load reads the file and passes its bytes to from_bytes, which
 * fills in one of the two; the destructor frees whichever was made.
 */
#include "engine/audio/audio_stream.hpp"

#include <SDL_mixer.h>

#include "engine/audio/audio_server.hpp"

namespace eng {

Result<std::shared_ptr<AudioStream>> AudioStream::load(AudioServer& server, std::string_view path, AudioStreamOptions options) {
  Result<std::string> bytes = server.files().read_file(path);
  if (!bytes) return make_error("audio stream '" + std::string(path) + "': " + bytes.error());
  return from_bytes(server, std::move(bytes.value()), path, options);
}

Result<std::shared_ptr<AudioStream>> AudioStream::from_bytes(AudioServer& server, std::string bytes, std::string_view name,
                                                             AudioStreamOptions options) {
  auto fail = [name](std::string why) { return make_error("audio stream '" + std::string(name) + "': " + why); };
  if (!server.mixer_open()) return fail("no audio mixer is open");
  if (bytes.empty()) return fail("the file is empty");
  std::shared_ptr<AudioStream> s(new AudioStream());
  s->bytes_ = std::move(bytes);
  const size_t slash = name.find_last_of('/');
  s->file_name_ = std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
  // The reader points into bytes_ without copying, so the bytes must already sit in the stream
  // object.
  SDL_RWops* rw = SDL_RWFromConstMem(s->bytes_.data(), static_cast<int>(s->bytes_.size()));
  if (!rw) return fail(SDL_GetError());
  if (options.streamed) {
    // The 1 makes the mixer close rw, on failure too.
    s->music_ = Mix_LoadMUS_RW(rw, 1);
    if (!s->music_) return fail(Mix_GetError());
    double duration = Mix_MusicDuration(s->music_);
    // An unknown duration comes back negative and is stored as 0.
    s->length_ = duration > 0.0 ? duration : 0.0;
    return s;
  }
  s->chunk_ = Mix_LoadWAV_RW(rw, 1);
  if (!s->chunk_) return fail(Mix_GetError());
  s->bytes_.clear();
  s->bytes_.shrink_to_fit();
  // alen counts bytes: 176400 of them are 44100 frames, one second.
  s->frames_ = s->chunk_->alen / AudioServer::BYTES_PER_FRAME;
  s->length_ = static_cast<double>(s->frames_) / AudioServer::RATE;
  return s;
}

AudioStream::~AudioStream() {
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

}  // namespace eng
