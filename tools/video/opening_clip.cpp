// Makes the maker's opening clip from the opening's still card.
//
//   opening_clip CONTENT_DIR               writes CONTENT_DIR/assets/intro/bexalabs_intro_landscape.ogv
//   opening_clip CONTENT_DIR --png DIR     also decodes the clip again and saves some of its frames
//                                          (frame_NNN.png) to DIR, to look at
//
// Every picture is painted in code (tools/video/opening_frames.cpp) over the card
// CONTENT_DIR/assets/intro/bexalabs_card.jpg; the clip has no sound, as the opening plays its
// chime by itself. The same card gives the same file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/video/video_decoder.hpp"
#include "tools/video/opening_frames.hpp"
#include "tools/video/theora_writer.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int QUALITY = 48;
constexpr int PREVIEW_EVERY = 12;  // frames between the ones --png saves; the last is saved too

std::string encode(const video::OpeningFrames& frames) {
  video::TheoraWriter writer(video::OpeningFrames::WIDTH, video::OpeningFrames::HEIGHT, video::OpeningFrames::FRAMES_PER_SECOND, QUALITY);
  for (int i = 0; i < video::OpeningFrames::FRAME_COUNT; ++i) writer.add(frames.frame(i), i == video::OpeningFrames::FRAME_COUNT - 1);
  return writer.bytes();
}

// Plays the clip through the game's decoder and saves every PREVIEW_EVERY-th picture and the last.
bool save_preview(const std::string& clip, const fs::path& dir) {
  auto decoder = eng::VideoDecoder::from_bytes(clip, "opening clip");
  if (!decoder) {
    std::fprintf(stderr, "opening_clip: %s\n", decoder.error().c_str());
    return false;
  }
  const eng::Files files;
  const double step = 1.0 / (*decoder)->frames_per_second();
  for (int i = 0; i < video::OpeningFrames::FRAME_COUNT; ++i) {
    (*decoder)->advance_to(i * step + step / 2);
    const eng::VideoFrame* frame = (*decoder)->current_frame();
    if (!frame || (i % PREVIEW_EVERY != 0 && i != video::OpeningFrames::FRAME_COUNT - 1)) continue;
    eng::Image picture(frame->width, frame->height);
    picture.data() = frame->rgba;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", i);
    eng::Status saved = picture.save_png(files, (dir / name).string());
    if (!saved) {
      std::fprintf(stderr, "opening_clip: %s\n", saved.error().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, preview;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--png" && i + 1 < argc) {
      preview = argv[++i];
    } else if (!a.empty() && a[0] != '-' && content.empty()) {
      content = a;
    } else {
      content.clear();
      break;
    }
  }
  if (content.empty()) {
    std::fprintf(stderr, "usage: opening_clip CONTENT_DIR [--png DIR]\n");
    return 2;
  }
  const fs::path intro = fs::path(content) / "assets" / "intro";
  const eng::Files files;
  eng::Result<eng::Image> card = eng::Image::load(files, (intro / "bexalabs_card.jpg").string());
  if (!card) {
    std::fprintf(stderr, "opening_clip: %s\n", card.error().c_str());
    return 1;
  }
  if (card->width() != video::OpeningFrames::WIDTH || card->height() != video::OpeningFrames::HEIGHT) {
    std::fprintf(stderr, "opening_clip: the card is %dx%d, not %dx%d\n", card->width(), card->height(), video::OpeningFrames::WIDTH,
                 video::OpeningFrames::HEIGHT);
    return 1;
  }
  const std::string clip = encode(video::OpeningFrames(std::move(*card)));
  const fs::path out = intro / "bexalabs_intro_landscape.ogv";
  eng::Status written = files.write_file_atomic(out.string(), clip);
  if (!written) {
    std::fprintf(stderr, "opening_clip: %s\n", written.error().c_str());
    return 1;
  }
  std::printf("%-48s %8zu bytes\n", out.string().c_str(), clip.size());
  return preview.empty() || save_preview(clip, preview) ? 0 : 1;
}
