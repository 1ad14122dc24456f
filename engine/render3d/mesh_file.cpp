/*
 * Turns a mesh into the binary layout described in the header and back. Encoding appends bytes
 * through Writer; decoding moves a Reader cursor forward through the same order of parts, so a
 * change to one side needs the same change to the other. Reader itself checks no bounds: the
 * decoding functions ask has() for a whole block and then read it. Any failure returns an error,
 * and the callers above add the surface number and the path to its text.
 */
#include "engine/render3d/mesh_file.hpp"

#include <cmath>
#include <cstring>

#include "engine/io/files.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh.hpp"

namespace eng {

namespace {

constexpr char MAGIC[4] = {'N', 'M', 'S', 'H'};
constexpr uint32_t VERSION = 1;
// These limits are checked before any memory is sized from a count. One surface at both the vertex
// and the index limit, with every optional part, takes 192 MiB of vertex and index data, which
// fits in MAX_FILE_BYTES.
constexpr uint32_t MAX_SURFACES = 64;
constexpr uint32_t MAX_VERTICES = 1u << 22;
constexpr uint32_t MAX_INDICES = 3u << 22;
// Bits of a surface's flags word. Together they make 15, the bound read_surface() tests against,
// so a new bit must raise that bound too.
constexpr uint32_t HAS_NORMALS = 1, HAS_UVS = 2, HAS_COLORS = 4, HAS_MATERIAL = 8;
constexpr size_t MAX_FILE_BYTES = 256u << 20;

class Writer {
 public:
  void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void u32(uint32_t v) {
    // Lowest byte first whatever the machine's own order: 0x00000102 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void f32(float v) {
    uint32_t bits;
    // Copies the bit pattern; a cast would convert the value to an integer instead.
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  std::string out;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Subtracting from the size, not adding to at_, avoids overflow for a huge n. It relies on at_
  // never passing the end, which holds while reads stay within what has() confirmed.
  bool has(size_t n) const { return bytes_.size() - at_ >= n; }
  // Does no check of its own, nor do u32() and f32() built on it: call has() first.
  uint8_t u8() { return static_cast<uint8_t>(bytes_[at_++]); }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
    return v;
  }
  float f32() {
    const uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  // Moves past the four bytes even when the value is infinite or NaN, and leaves that value in v.
  bool finite_f32(float& v) {
    v = f32();
    return std::isfinite(v);
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// Clamps before scaling so the result fits a byte: 0.5 gives 127.5, rounded to 128, and 1.7 gives
// 255. A colour therefore comes back to the nearest 1/255, not exactly.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

// Writes 28 bytes: four single bytes, four colour floats, two more floats. read_material() checks
// for that same number.
void write_material(Writer& w, const Material3D& m) {
  w.u8(m.shading == Material3D::Shading::Lit ? 1 : 0);
  w.u8(static_cast<uint8_t>(m.transparency));
  w.u8(m.cull_back_faces ? 1 : 0);
  w.u8(0);
  for (float c : {m.albedo.r, m.albedo.g, m.albedo.b, m.albedo.a}) w.f32(c);
  w.f32(m.roughness);
  w.f32(m.alpha_scissor);
}

Result<std::shared_ptr<Material3D>> read_material(Reader& r) {
  if (!r.has(28)) return make_error("the file ends inside a material");
  auto m = std::make_shared<Material3D>();
  const uint8_t shading = r.u8(), transparency = r.u8(), cull = r.u8();
  r.u8();
  // Checked before the cast below, so the enum can't take a value it doesn't name. The numbers in
  // the file are the enum's own order, which must therefore stay as it is.
  if (shading > 1 || transparency > 2 || cull > 1) return make_error("a material has an unknown mode");
  m->shading = shading ? Material3D::Shading::Lit : Material3D::Shading::Unshaded;
  m->transparency = static_cast<Material3D::Transparency>(transparency);
  m->cull_back_faces = cull == 1;
  float c[4];
  for (float& v : c) {
    if (!r.finite_f32(v) || v < 0.0f || v > 1.0f) return make_error("a material colour is out of range");
  }
  m->albedo = {c[0], c[1], c[2], c[3]};
  if (!r.finite_f32(m->roughness) || !r.finite_f32(m->alpha_scissor)) return make_error("a material value is not a number");
  return m;
}

Result<MeshSurface> read_surface(Reader& r) {
  if (!r.has(12)) return make_error("the file ends inside a surface header");
  // The declarators are evaluated left to right, so the reads follow the file's order; as
  // arguments of one call their order would not be fixed.
  const uint32_t flags = r.u32(), vertices = r.u32(), indices = r.u32();
  if (flags > 15) return make_error("a surface has unknown flags");
  if (vertices == 0 || vertices > MAX_VERTICES) return make_error("a surface has " + std::to_string(vertices) + " vertices");
  if (indices % 3 != 0 || indices > MAX_INDICES) return make_error("a surface has " + std::to_string(indices) + " indices");
  MeshSurface s;
  if (flags & HAS_MATERIAL) {
    auto m = read_material(r);
    if (!m) return make_error(m.error());
    s.material = std::move(m).value();
  }
  // Bytes per vertex for the parts present: 12 for the position alone, 36 with normals, UVs and
  // colours.
  const size_t per_vertex = 12 + (flags & HAS_NORMALS ? 12 : 0) + (flags & HAS_UVS ? 8 : 0) + (flags & HAS_COLORS ? 4 : 0);
  // One check covers the reads below, and it comes before the resize so that a short file can't
  // ask for a large allocation. A lone triangle with all three optional parts needs 3 * 36 + 3 * 4
  // = 120 bytes.
  if (!r.has(per_vertex * vertices + 4ull * indices)) return make_error("the file is shorter than its counts say");
  s.vertices.resize(vertices);
  // The single & evaluates all three operands, so each component is read even after a bad one.
  auto read_vec3 = [&](Vec3& v) { return r.finite_f32(v.x) & r.finite_f32(v.y) & r.finite_f32(v.z); };
  // Each part is a block for all vertices, not interleaved, hence one loop per part. A part
  // without its flag leaves the defaults that resize() gave.
  for (MeshVertex& v : s.vertices) {
    if (!read_vec3(v.position)) return make_error("a vertex position is not a number");
  }
  if (flags & HAS_NORMALS) {
    for (MeshVertex& v : s.vertices) {
      if (!read_vec3(v.normal)) return make_error("a normal is not a number");
    }
  }
  if (flags & HAS_UVS) {
    for (MeshVertex& v : s.vertices) {
      if (!(r.finite_f32(v.uv.x) & r.finite_f32(v.uv.y))) return make_error("a UV is not a number");
    }
  }
  if (flags & HAS_COLORS) {
    for (MeshVertex& v : s.vertices) {
      const float k = 1.0f / 255.0f;
      const uint8_t c0 = r.u8(), c1 = r.u8(), c2 = r.u8(), c3 = r.u8();
      v.color = {c0 * k, c1 * k, c2 * k, c3 * k};
    }
  }
  s.indices.resize(indices);
  for (uint32_t& i : s.indices) {
    i = r.u32();
    // Whoever uses the mesh can then index the vertices without checking again.
    if (i >= vertices) return make_error("an index points past the vertices");
  }
  return s;
}

}  // namespace

std::string encode_mesh(const Mesh& mesh) {
  Writer w;
  for (char c : MAGIC) w.u8(static_cast<uint8_t>(c));
  w.u32(VERSION);
  w.u32(static_cast<uint32_t>(mesh.surfaces.size()));
  for (const MeshSurface& s : mesh.surfaces) {
    // Normals, UVs and colours are written even when they hold the defaults; the material alone is
    // optional here.
    w.u32(HAS_NORMALS | HAS_UVS | HAS_COLORS | (s.material ? HAS_MATERIAL : 0));
    w.u32(static_cast<uint32_t>(s.vertices.size()));
    w.u32(static_cast<uint32_t>(s.indices.size()));
    if (s.material) write_material(w, *s.material);
    for (const MeshVertex& v : s.vertices) {
      for (float f : {v.position.x, v.position.y, v.position.z}) w.f32(f);
    }
    for (const MeshVertex& v : s.vertices) {
      for (float f : {v.normal.x, v.normal.y, v.normal.z}) w.f32(f);
    }
    for (const MeshVertex& v : s.vertices) {
      w.f32(v.uv.x);
      w.f32(v.uv.y);
    }
    for (const MeshVertex& v : s.vertices) {
      for (float f : {v.color.r, v.color.g, v.color.b, v.color.a}) w.u8(channel(f));
    }
    for (uint32_t i : s.indices) w.u32(i);
  }
  // A member of a local variable is not moved implicitly on return, so without std::move the whole
  // buffer would be copied.
  return std::move(w.out);
}

Result<std::shared_ptr<Mesh>> decode_mesh(std::string_view bytes) {
  Reader r(bytes);
  // The length test comes first: it covers the memcmp and the three header words read below.
  if (!r.has(12) || std::memcmp(bytes.data(), MAGIC, 4) != 0) return make_error("not a mesh file");
  for (int i = 0; i < 4; ++i) r.u8();
  if (r.u32() != VERSION) return make_error("a mesh file of an unknown version");
  const uint32_t surfaces = r.u32();
  if (surfaces == 0 || surfaces > MAX_SURFACES) return make_error("a mesh file with " + std::to_string(surfaces) + " surfaces");
  auto mesh = std::make_shared<Mesh>();
  for (uint32_t i = 0; i < surfaces; ++i) {
    Result<MeshSurface> s = read_surface(r);
    if (!s) return make_error("surface " + std::to_string(i) + ": " + s.error());
    mesh->surfaces.push_back(std::move(s).value());
  }
  // Leftover bytes mean that the counts and the data disagree, so the file is refused.
  if (!r.at_end()) return make_error("a mesh file with bytes after its last surface");
  return mesh;
}

Result<std::shared_ptr<Mesh>> load_mesh(const Files& files, std::string_view path) {
  Result<std::string> bytes = files.read_file(path, MAX_FILE_BYTES);
  if (!bytes) return make_error("mesh " + std::string(path) + ": " + bytes.error());
  auto mesh = decode_mesh(*bytes);
  if (!mesh) return make_error("mesh " + std::string(path) + ": " + mesh.error());
  return mesh;
}

Status save_mesh(const Files& files, std::string_view path, const Mesh& mesh) {
  return files.write_file_atomic(path, encode_mesh(mesh));
}

}  // namespace eng
