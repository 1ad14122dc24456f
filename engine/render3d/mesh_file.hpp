#pragma once
// Our mesh file (".mesh"): binary, little-endian, what the content tools write and the game
// loads. Files may come from an override, so reading checks every count and size.
//
//   bytes  what
//   4      magic "NMSH"
//   4      u32 version, 1
//   4      u32 surface count, 1..64
//   then per surface:
//   4      u32 flags: bit 0 normals, bit 1 UVs, bit 2 vertex colours, bit 3 a material
//   4      u32 vertex count, 1..4194304
//   4      u32 index count, a multiple of 3, at most 12582912
//   28     (bit 3 only) the material: u8 shading (0 unshaded, 1 lit), u8 transparency
//          (0 opaque, 1 alpha scissor, 2 alpha), u8 back-face culling (0 or 1), u8 0;
//          f32 albedo r, g, b, a (0..1); f32 roughness; f32 alpha scissor threshold
//   12 n   f32 x, y, z of each vertex
//   12 n   (bit 0) f32 normal x, y, z of each vertex
//   8 n    (bit 1) f32 u, v of each vertex
//   4 n    (bit 2) u8 r, g, b, a of each vertex
//   4 i    u32 indices, each below the vertex count
//
// Missing parts take the defaults of MeshVertex (normal +Z, UV 0,0, white).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"

namespace eng {

class Files;
class Mesh;

std::string encode_mesh(const Mesh& mesh);
Result<std::shared_ptr<Mesh>> decode_mesh(std::string_view bytes);

Result<std::shared_ptr<Mesh>> load_mesh(const Files& files, std::string_view path);
Status save_mesh(const Files& files, std::string_view path, const Mesh& mesh);

}  // namespace eng
