// Synthesises every sound of the game into the content tree.
//
//   sound_synth CONTENT_DIR              every effect, music loop and the opening chime
//   sound_synth --wav DIR                the music loops as plain WAV files too, to listen to
//
// Effects go to CONTENT_DIR/assets/audio/<key>.wav, the music to
// CONTENT_DIR/assets/audio/music_<name>.mp3 and the maker's opening chime to
// CONTENT_DIR/assets/intro/bexalabs_intro_magic.ogg. The same sources give the same files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sound/encode.hpp"
#include "tools/sound/synth.hpp"

namespace {

namespace fs = std::filesystem;

bool write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "sound_synth: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%-48s %8zu bytes\n", path.string().c_str(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, wav_dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--wav" && i + 1 < argc) {
      wav_dir = argv[++i];
    } else if (!a.empty() && a[0] != '-' && content.empty()) {
      content = a;
    } else {
      std::fprintf(stderr, "usage: sound_synth CONTENT_DIR [--wav DIR]\n");
      return 2;
    }
  }
  if (content.empty() && wav_dir.empty()) {
    std::fprintf(stderr, "usage: sound_synth CONTENT_DIR [--wav DIR]\n");
    return 2;
  }
  try {
    bool ok = true;
    if (!content.empty()) {
      const fs::path audio = fs::path(content) / "assets" / "audio";
      for (const sound::Effect& e : sound::effects()) ok = write(audio / (e.key + ".wav"), sound::effect_file(e)) && ok;
      for (const sound::Score& s : sound::scores()) ok = write(audio / ("music_" + s.name + ".mp3"), sound::music_file(s)) && ok;
      ok = write(fs::path(content) / "assets" / "intro" / "bexalabs_intro_magic.ogg", sound::opening_file()) && ok;
    }
    if (!wav_dir.empty()) {
      for (const sound::Score& s : sound::scores()) {
        const auto pcm = sound::to_pcm16(sound::render_score(s, sound::MUSIC_RATE));
        ok = write(fs::path(wav_dir) / ("music_" + s.name + ".wav"), sound::encode_wav(pcm, sound::MUSIC_RATE, 1)) && ok;
      }
    }
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_synth: %s\n", e.what());
    return 1;
  }
}
