#pragma once
// File formats of the synthesised sounds: 16-bit WAV for the effects, MP3 for the music loops
// and Ogg Vorbis for the maker's opening. Every encoder is run with fixed settings (and a fixed
// Ogg serial number), so the same samples give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/synth.hpp"

namespace sound {

// How the packaged files are made.
constexpr int EFFECT_RATE = 44100;  // effects: mono 16-bit WAV
constexpr int MUSIC_RATE = 44100;   // music: mono MP3 loops
constexpr int MUSIC_KBPS = 80;
constexpr int OPENING_RATE = 44100;  // the opening chime: stereo Ogg Vorbis
constexpr float OPENING_QUALITY = 0.4f;

// The bytes of each packaged file: assets/audio/<key>.wav, assets/audio/music_<name>.mp3 and
// assets/intro/bexalabs_intro_magic.ogg.
std::string effect_file(const Effect& effect);
std::string music_file(const Score& score);
std::string opening_file();

std::string encode_wav(const std::vector<int16_t>& samples, int rate, int channels);

// A mono MP3 that decodes to exactly these samples' count, made to repeat without a seam: the
// encoder hears the loop's end before its start and its start after its end, and the file's
// gapless header tells the decoder to drop that extra sound, so the frames round the seam are
// coded as if the loop went on. Throws std::runtime_error when the encoder fails.
std::string encode_mp3_loop(const std::vector<int16_t>& loop, int rate, int kbps);

// An Ogg Vorbis file of interleaved float samples (-1..1). Throws std::runtime_error on failure.
std::string encode_ogg(const std::vector<float>& interleaved, int rate, int channels, float quality);

}  // namespace sound
