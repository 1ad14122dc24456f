// The live cache baker: turns the art of the mirrored sprite sheets and the forest backdrops into
// the packaged 3D caches of the mixed-reality build, under content/v2/live_cache/:
//
//   manifest.json            sprite signature "texpath|hframes|vframes" -> {frames: [mesh key per
//                            frame, "" for a frame without prisms], sample}; sprite_frame_count
//   frames/*.mesh            one voxel mesh per sprite frame
//   live_grid.mesh           the one-pixel prism the live voxel grid and the terrain draw
//   background_atlas.json    {mesh, texture, names}; a name's index is its frame
//   background_atlas.png     the backdrop frames, 480x270 each, stacked top to bottom (frame f is
//                            layer f of the atlas; the parallax shader addresses it as an array)
//   parallax.mesh            the three parallax planes behind the board face
//   near_parallax_contours.mesh  the two near planes alone, for when a far layer draws the sky
//
//   live_cache_baker --content DIR --sources FILE --out DIR [--depfile FILE --stamp FILE]
//                    [--format stage]
//
// With --format stage it bakes the mesh cache of one stage presentation instead (into its
// folder's cache/): each sheet of the sources has a `kind` (an object profile), and the source's
// `thickness_voxels` (kind -> voxels) gives the depth its frames are built with (6 when the kind
// has none), and a sheet's optional `signature` replaces the "texpath|hframes|vframes" it is found
// under. Only manifest.json (`meshes`: key -> {kind, thickness_voxels}; `sprites`:
// signature -> {kind, frames, sample}) and the frame meshes, named by their keys, are written.
//
// The build runs it; with --depfile it writes the art it read as the stamp's dependencies, so
// the build runs it again only when that art (or the baker) changes. Files whose bytes are the
// same are left untouched. The output depends on nothing but the inputs: same art, same bytes.
//
// Which pixels become prisms, and how rows merge:
// - A frame is cut from its sheet as the engine cuts it (frame i at column i % hframes, row
//   i / hframes, each sheet width / hframes x height / vframes texels).
// - The frame is read on a grid of S x S texel cells, S = max(1, ceil(largest side / 40)), so no
//   frame has more than 40 cells a side (about what a sprite covers on the 480x270 view).
// - A cell becomes a prism when at least half of its texels have alpha >= 128; its colour is the
//   mean of those texels, each channel rounded to one of 8 levels.
// - Rows merge: along each cell row, neighbouring prism cells of the same colour become one box.
// - Each box has its front (+z), top, bottom, left and right faces; none at the back, which the
//   board hides. The box is 6 P deep, centred on z 0.
// Frame meshes are in the instance transform's frame with `sample` 1: x = texel x times P, y =
// minus texel y times P, measured from the frame's top-left corner; z in metres.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "tools/xr/prism_box.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Vec3;

constexpr float P = 0.7f / 480.0f;  // one source pixel on the board, metres
constexpr int MAX_CELLS = 40;
constexpr float PRISM_DEPTH = 6.0f * P;
constexpr int LEVELS = 8;
constexpr int ATLAS_W = 480, ATLAS_H = 270;
constexpr float BOARD_W = 0.7f, BOARD_H = 0.39375f;

struct Options {
  fs::path content, sources, out, depfile, stamp;
  bool stage = false;
};

struct Box {
  float x0, y0, x1, y1;  // texel units, y down
  Color color;
};

using prism_box::add_box;

float quantised(double mean) { return static_cast<float>(std::round(mean / 255.0 * (LEVELS - 1)) / (LEVELS - 1)); }

// The merged prism boxes of one frame (see the header).
std::vector<Box> frame_boxes(const eng::Image& sheet, int fx, int fy, int fw, int fh) {
  const int cell = std::max(1, (std::max(fw, fh) + MAX_CELLS - 1) / MAX_CELLS);
  const int columns = (fw + cell - 1) / cell;
  std::vector<Box> boxes;
  for (int cy = 0; cy * cell < fh; ++cy) {
    bool open = false;
    Box run{};
    for (int cx = 0; cx <= columns; ++cx) {
      bool solid = false;
      Color c;
      if (cx < columns) {
        int texels = 0, opaque = 0;
        double r = 0, g = 0, b = 0;
        for (int y = cy * cell; y < std::min(fh, (cy + 1) * cell); ++y) {
          const uint8_t* row = sheet.row(fy + y);
          for (int x = cx * cell; x < std::min(fw, (cx + 1) * cell); ++x) {
            const uint8_t* p = row + static_cast<size_t>(fx + x) * 4;
            ++texels;
            if (p[3] < 128) continue;
            ++opaque;
            r += p[0];
            g += p[1];
            b += p[2];
          }
        }
        solid = opaque * 2 >= texels && opaque > 0;
        if (solid) c = Color(quantised(r / opaque), quantised(g / opaque), quantised(b / opaque), 1.0f);
      }
      const float x0 = static_cast<float>(cx * cell);
      if (open && (!solid || c.r != run.color.r || c.g != run.color.g || c.b != run.color.b)) {
        run.x1 = x0;
        boxes.push_back(run);
        open = false;
      }
      if (solid && !open) {
        run = {x0, static_cast<float>(cy * cell), 0, static_cast<float>(std::min(fh, (cy + 1) * cell)), c};
        open = true;
      }
    }
  }
  for (Box& b : boxes) b.x1 = std::min(b.x1, static_cast<float>(fw));
  return boxes;
}

std::unique_ptr<eng::Mesh> frame_mesh(const std::vector<Box>& boxes, float depth = PRISM_DEPTH) {
  auto mesh = std::make_unique<eng::Mesh>();
  eng::MeshSurface& s = mesh->surfaces.emplace_back();
  for (const Box& b : boxes) {
    add_box(s, {b.x0 * P, -b.y1 * P, -depth / 2}, {b.x1 * P, -b.y0 * P, depth / 2}, b.color);
  }
  return mesh;
}

// One source pixel: x from 0 to P, y from -P to 0 (its top-left corner at the origin), z from
// -0.5 to 0.5 (the instance's z axis gives the depth).
std::unique_ptr<eng::Mesh> live_grid_mesh() {
  auto mesh = std::make_unique<eng::Mesh>();
  add_box(mesh->surfaces.emplace_back(), {0, -P, -0.5f}, {P, 0, 0.5f}, Color(1, 1, 1, 1));
  return mesh;
}

// The height of a near plane's top edge at u (0..1 across the board): a soft hill line, the same
// every bake.
float contour(int layer, float u) {
  const float base = layer == 1 ? 0.46f : 0.26f;
  const float wave = layer == 1 ? 0.05f * std::sin(u * 6.2831853f * 2.0f + 0.7f) + 0.025f * std::sin(u * 6.2831853f * 5.0f)
                                : 0.04f * std::sin(u * 6.2831853f * 3.0f + 2.1f) + 0.02f * std::sin(u * 6.2831853f * 7.0f + 1.3f);
  return (base + wave) * BOARD_H;
}

// The parallax planes behind the board face, in the board's frame: layer 0 (far) the whole face,
// layers 1 and 2 the lower parts with a hill-line top. UV: u across the picture; v = layer plus
// the height in the picture (0 at the top), so the shader finds the layer as floor(UV.y).
void add_parallax_layer(eng::MeshSurface& s, int layer) {
  constexpr float DEPTHS[3] = {-0.115f, -0.085f, -0.055f};
  constexpr int COLUMNS = 48;
  const float z = DEPTHS[layer];
  for (int i = 0; i < COLUMNS; ++i) {
    const float u0 = static_cast<float>(i) / COLUMNS, u1 = static_cast<float>(i + 1) / COLUMNS;
    const float h0 = layer == 0 ? BOARD_H : contour(layer, u0), h1 = layer == 0 ? BOARD_H : contour(layer, u1);
    const float x0 = -BOARD_W / 2 + u0 * BOARD_W, x1 = -BOARD_W / 2 + u1 * BOARD_W;
    auto v = [&](float h) { return static_cast<float>(layer) + std::clamp(1.0f - h / BOARD_H, 0.0005f, 0.9995f); };
    const auto base = static_cast<uint32_t>(s.vertices.size());
    s.vertices.push_back({{x0, 0, z}, {0, 0, 1}, {u0, v(0)}, {1, 1, 1, 1}});
    s.vertices.push_back({{x1, 0, z}, {0, 0, 1}, {u1, v(0)}, {1, 1, 1, 1}});
    s.vertices.push_back({{x1, h1, z}, {0, 0, 1}, {u1, v(h1)}, {1, 1, 1, 1}});
    s.vertices.push_back({{x0, h0, z}, {0, 0, 1}, {u0, v(h0)}, {1, 1, 1, 1}});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + k);
  }
}

std::unique_ptr<eng::Mesh> parallax_mesh(int first_layer) {
  auto mesh = std::make_unique<eng::Mesh>();
  eng::MeshSurface& s = mesh->surfaces.emplace_back();
  for (int layer = first_layer; layer < 3; ++layer) add_parallax_layer(s, layer);
  return mesh;
}

// The picture reduced to 480x270 by averaging (box filter over whole texel blocks).
eng::Image reduced(const eng::Image& src) {
  eng::Image out(ATLAS_W, ATLAS_H);
  for (int y = 0; y < ATLAS_H; ++y) {
    const int sy0 = y * src.height() / ATLAS_H, sy1 = std::max(sy0 + 1, (y + 1) * src.height() / ATLAS_H);
    for (int x = 0; x < ATLAS_W; ++x) {
      const int sx0 = x * src.width() / ATLAS_W, sx1 = std::max(sx0 + 1, (x + 1) * src.width() / ATLAS_W);
      uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = sy0; sy < sy1; ++sy) {
        const uint8_t* row = src.row(sy);
        for (int sx = sx0; sx < sx1; ++sx) {
          for (int k = 0; k < 4; ++k) sum[k] += row[sx * 4 + k];
          ++n;
        }
      }
      uint8_t* d = out.data().data() + (static_cast<size_t>(y) * ATLAS_W + x) * 4;
      for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
    }
  }
  return out;
}

// "res://assets/art/ch1/gum_ram.png", 3, 1 -> "frames/assets_art_ch1_gum_ram_3x1_"
std::string frame_prefix(const std::string& texture, int h, int v) {
  std::string name = texture.rfind("res://", 0) == 0 ? texture.substr(6) : texture;
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return "frames/" + name + "_" + std::to_string(h) + "x" + std::to_string(v) + "_";
}

class Baker {
 public:
  explicit Baker(const Options& o) : o_(o), files_(o.content, o.out) {}

  int run() {
    auto text = files_.read_file(o_.sources.string());
    if (!text) return fail("cannot read " + o_.sources.string() + ": " + text.error());
    inputs_.insert(fs::absolute(o_.sources).string());
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("sheets") || !doc["sheets"].is_array()) return fail("the sources file has no \"sheets\" list");
    std::error_code ec;
    if (o_.stage) {
      thickness_ = doc.value("thickness_voxels", nlohmann::json::object());
      fs::create_directories(o_.out, ec);
      if (ec) return fail("cannot make " + o_.out.string());
      if (!bake_sheets(doc["sheets"])) return 1;
      remove_stale_frames("");
      return write_dependencies() ? 0 : 1;
    }
    fs::create_directories(o_.out / "frames", ec);
    if (ec) return fail("cannot make " + (o_.out / "frames").string());
    if (!bake_sheets(doc["sheets"])) return 1;
    if (!bake_backdrops(doc.value("backdrops", nlohmann::json::array()))) return 1;
    if (!write("live_grid.mesh", eng::encode_mesh(*live_grid_mesh()))) return 1;
    remove_stale_frames("frames");
    return write_dependencies() ? 0 : 1;
  }

 private:
  int fail(const std::string& why) {
    std::fprintf(stderr, "live_cache_baker: %s\n", why.c_str());
    return 1;
  }

  bool bake_sheets(const nlohmann::json& sheets) {
    nlohmann::json sprites = nlohmann::json::object();
    nlohmann::json meshes = nlohmann::json::object();
    int frame_count = 0;
    for (const nlohmann::json& sheet : sheets) {
      const std::string texture = sheet.value("texture", "");
      const int h = sheet.value("hframes", 1), v = sheet.value("vframes", 1);
      if (texture.empty() || h < 1 || v < 1 || h > 64 || v > 64) return fail("a sheet entry is not {texture, hframes, vframes}") == 0;
      auto image = eng::Image::load(files_, texture);
      if (!image) return fail(texture + ": " + image.error()) == 0;
      if (auto path = files_.globalize(texture)) inputs_.insert(fs::absolute(*path).string());
      const int fw = image->width() / h, fh = image->height() / v;
      const std::string kind = sheet.value("kind", "default");
      const int voxels = thickness_.is_object() && thickness_.contains(kind) && thickness_[kind].is_number_integer() ? thickness_[kind].get<int>() : 6;
      nlohmann::json frames = nlohmann::json::array();
      for (int i = 0; i < h * v; ++i) {
        const std::vector<Box> boxes = fw > 0 && fh > 0 ? frame_boxes(*image, (i % h) * fw, (i / h) * fh, fw, fh) : std::vector<Box>{};
        if (boxes.empty()) {
          frames.push_back("");
          continue;
        }
        std::string key = frame_prefix(texture, h, v) + std::to_string(i) + ".mesh";
        if (o_.stage) key = key.substr(std::string("frames/").size());
        if (!write(key, eng::encode_mesh(*frame_mesh(boxes, o_.stage ? static_cast<float>(voxels) * P : PRISM_DEPTH)))) return false;
        if (o_.stage) meshes[key] = {{"kind", kind}, {"thickness_voxels", voxels}};
        frames.push_back(key);
        ++frame_count;
      }
      nlohmann::json entry = {{"frames", frames}, {"sample", 1}};
      if (o_.stage) entry["kind"] = kind;
      // A sheet may go by a signature of its own (a stand-in sprite the presentation registers).
      sprites[sheet.value("signature", texture + "|" + std::to_string(h) + "|" + std::to_string(v))] = entry;
    }
    nlohmann::json manifest = {{"sprites", sprites}, {"sprite_frame_count", frame_count}};
    if (o_.stage) manifest["meshes"] = meshes;
    return write("manifest.json", manifest.dump(1) + "\n");
  }

  bool bake_backdrops(const nlohmann::json& backdrops) {
    nlohmann::json names = nlohmann::json::array();
    eng::Image atlas(ATLAS_W, ATLAS_H * static_cast<int>(std::max<size_t>(1, backdrops.size())));
    int index = 0;
    for (const nlohmann::json& b : backdrops) {
      const std::string name = b.value("name", ""), texture = b.value("texture", "");
      auto image = eng::Image::load(files_, texture);
      if (name.empty() || !image) return fail("backdrop " + name + " (" + texture + ") cannot be read") == 0;
      if (auto path = files_.globalize(texture)) inputs_.insert(fs::absolute(*path).string());
      atlas.copy_from(reduced(*image), eng::Rect2(0, 0, ATLAS_W, ATLAS_H), 0, index * ATLAS_H);
      names.push_back(name);
      ++index;
    }
    auto png = atlas.encode_png();
    if (!png) return fail("the atlas does not encode: " + png.error()) == 0;
    nlohmann::json description = {{"mesh", "res://v2/live_cache/parallax.mesh"},
                                  {"texture", "res://v2/live_cache/background_atlas.png"},
                                  {"layers", index},
                                  {"names", names}};
    return write("background_atlas.png", *png) && write("background_atlas.json", description.dump(1) + "\n") &&
           write("parallax.mesh", eng::encode_mesh(*parallax_mesh(0))) &&
           write("near_parallax_contours.mesh", eng::encode_mesh(*parallax_mesh(1)));
  }

  // Writes when the bytes differ from what is there (atomically: two builds may bake at once).
  bool write(const std::string& rel, const std::string& bytes) {
    written_.insert(rel);
    const fs::path path = o_.out / rel;
    if (auto old = files_.read_file(path.string()); old && *old == bytes) return true;
    if (eng::Status s = files_.write_file_atomic(path.string(), bytes); !s) return fail(path.string() + ": " + s.error()) == 0;
    return true;
  }

  // Frame meshes of sheets no longer listed would otherwise stay in the package.
  void remove_stale_frames(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? o_.out : o_.out / folder, ec)) {
      const std::string rel = (folder.empty() ? "" : folder + "/") + entry.path().filename().string();
      if (entry.path().extension() == ".mesh" && !written_.count(rel)) fs::remove(entry.path(), ec);
    }
  }

  bool write_dependencies() {
    if (o_.depfile.empty()) return true;
    std::string dep = o_.stamp.string() + ":";
    for (const std::string& in : inputs_) {
      dep += " \\\n ";
      for (char c : in) {
        if (c == ' ') dep += '\\';
        dep += c;
      }
    }
    dep += "\n";
    if (!write_plain(o_.depfile, dep)) return false;
    return write_plain(o_.stamp, "baked\n");
  }

  bool write_plain(const fs::path& path, const std::string& bytes) {
    if (eng::Status s = files_.write_file_atomic(path.string(), bytes); !s) return fail(path.string() + ": " + s.error()) == 0;
    return true;
  }

  Options o_;
  eng::Files files_;
  std::set<std::string> inputs_;
  std::set<std::string> written_;
  nlohmann::json thickness_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    const fs::path v = argv[i + 1];
    if (k == "--content") o.content = v;
    else if (k == "--sources") o.sources = v;
    else if (k == "--out") o.out = v;
    else if (k == "--depfile") o.depfile = v;
    else if (k == "--stamp") o.stamp = v;
    else if (k == "--format") o.stage = v == "stage";
  }
  if (o.content.empty() || o.sources.empty() || o.out.empty()) {
    std::fprintf(stderr, "usage: live_cache_baker --content DIR --sources FILE --out DIR [--depfile FILE --stamp FILE]\n");
    return 2;
  }
  return Baker(o).run();
}
