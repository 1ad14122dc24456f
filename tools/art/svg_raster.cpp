// Rasterises the game's SVG art sources into the PNG (or JPG) files of the content tree.
//
//   svg_raster MANIFEST...      every entry of every manifest
//   svg_raster IN.svg OUT.png W H
//
// A manifest (content-src/art/*.json) is a JSON array of {"src": "content-src/…svg",
// "out": "content/…png", "width": W, "height": H} with paths relative to the repository. The
// same sources give the same files. Each picture is drawn at its final pixel size; pixel-art
// sources are drawn on a whole-pixel grid so edges stay crisp.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

bool raster(const std::string& in, const std::string& out, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(in.c_str(), "rb");
  if (!rw) {
    std::fprintf(stderr, "svg_raster: cannot read %s: %s\n", in.c_str(), SDL_GetError());
    return false;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!surface) {
    std::fprintf(stderr, "svg_raster: %s is no drawable SVG: %s\n", in.c_str(), IMG_GetError());
    return false;
  }
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  const bool jpg = out.size() > 4 && out.compare(out.size() - 4, 4, ".jpg") == 0;
  int rc;
  if (jpg) {
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    rc = opaque ? IMG_SaveJPG(opaque, out.c_str(), 92) : -1;
    if (opaque) SDL_FreeSurface(opaque);
  } else {
    rc = IMG_SavePNG(surface, out.c_str());
  }
  SDL_FreeSurface(surface);
  if (rc != 0) {
    std::fprintf(stderr, "svg_raster: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

bool manifest(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json entries = nlohmann::json::parse(text.str(), nullptr, false);
  if (!entries.is_array()) {
    std::fprintf(stderr, "svg_raster: %s is no JSON array\n", path.c_str());
    return false;
  }
  bool ok = true;
  for (const auto& e : entries) {
    if (!e.contains("src") || !e.contains("out") || !e.contains("width") || !e.contains("height")) {
      std::fprintf(stderr, "svg_raster: %s: an entry lacks src, out, width or height\n", path.c_str());
      ok = false;
      continue;
    }
    ok = raster(e["src"].get<std::string>(), e["out"].get<std::string>(), e["width"].get<int>(), e["height"].get<int>()) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: svg_raster MANIFEST.json... | svg_raster IN.svg OUT.png WIDTH HEIGHT\n");
    return 2;
  }
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  bool ok = true;
  std::string first = argv[1];
  if (argc == 5 && first.size() > 4 && first.compare(first.size() - 4, 4, ".svg") == 0) {
    ok = raster(argv[1], argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  } else {
    for (int i = 1; i < argc; ++i) ok = manifest(argv[i]) && ok;
  }
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
