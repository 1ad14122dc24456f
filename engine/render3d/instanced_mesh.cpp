/*
 * Keeps the CPU copy of the per-instance floats and tracks what has changed in it. Setters write
 * into the array and widen a single dirty range; the two take functions hand over that state and
 * clear it, so a change is reported once. Setters ignore an index out of range, and getters then
 * return a default value.
 */
#include "engine/render3d/instanced_mesh.hpp"

#include <algorithm>

#include "engine/render3d/mesh.hpp"

namespace eng {

namespace {

void write_identity(float* p) {
  // Resizing alone would leave new instances all zero: collapsed to a point and transparent.
  const float identity[InstancedMesh::FLOATS_PER_INSTANCE] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0};
  std::copy(identity, identity + InstancedMesh::FLOATS_PER_INSTANCE, p);
}

}  // namespace

InstancedMesh::InstancedMesh(std::shared_ptr<Mesh> mesh, int instance_count, Options options)
    : mesh_(std::move(mesh)), options_(options) {
  set_instance_count(instance_count);
}

void InstancedMesh::set_instance_count(int count) {
  count = std::max(0, count);
  const int old = count_;
  data_.resize(static_cast<size_t>(count) * FLOATS_PER_INSTANCE);
  for (int i = old; i < count; ++i) write_identity(at(i));
  count_ = count;
  ++layout_revision_;
  // Replaces any pending range, which could reach past the end after shrinking. With a count of 0,
  // take_changed() still returns true, with zero instances.
  changed_first_ = 0;
  changed_end_ = count;
  command_changed_ = true;
}

void InstancedMesh::set_visible_instance_count(int count) {
  if (count == visible_) return;
  // Stored unclamped, since drawn_count() limits it; 50 with 10 instances draws 10, and more once
  // the count grows.
  visible_ = count;
  command_changed_ = true;
}

void InstancedMesh::touch(int index) {
  // Touching 2 and then 7 gives the range 2 to 8, so take_changed() reports six instances,
  // including the untouched ones between.
  changed_first_ = changed_first_ < 0 ? index : std::min(changed_first_, index);
  changed_end_ = std::max(changed_end_, index + 1);
}

void InstancedMesh::set_instance_transform(int index, const Transform3D& t) {
  if (index < 0 || index >= count_) return;
  float* p = at(index);
  // Columns are scattered into rows: origin.y, for example, lands in p[7].
  const Vec3 cols[4] = {t.basis.x, t.basis.y, t.basis.z, t.origin};
  for (int c = 0; c < 4; ++c) {
    p[c] = cols[c].x;
    p[4 + c] = cols[c].y;
    p[8 + c] = cols[c].z;
  }
  touch(index);
}

Transform3D InstancedMesh::get_instance_transform(int index) const {
  if (index < 0 || index >= count_) return {};
  const float* p = at(index);
  auto col = [p](int c) { return Vec3{p[c], p[4 + c], p[8 + c]}; };
  return {{col(0), col(1), col(2)}, col(3)};
}

void InstancedMesh::set_instance_color(int index, Color c) {
  if (index < 0 || index >= count_) return;
  float* p = at(index) + 12;
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  touch(index);
}

Color InstancedMesh::get_instance_color(int index) const {
  if (index < 0 || index >= count_) return {};
  const float* p = at(index) + 12;
  return {p[0], p[1], p[2], p[3]};
}

void InstancedMesh::set_instance_custom_data(int index, Color d) {
  if (index < 0 || index >= count_) return;
  float* p = at(index) + 16;
  p[0] = d.r, p[1] = d.g, p[2] = d.b, p[3] = d.a;
  touch(index);
}

Color InstancedMesh::get_instance_custom_data(int index) const {
  if (index < 0 || index >= count_) return {};
  const float* p = at(index) + 16;
  return {p[0], p[1], p[2], p[3]};
}

bool InstancedMesh::take_changed(int& first, int& count) const {
  if (changed_first_ < 0) return false;
  first = changed_first_;
  count = changed_end_ - changed_first_;
  changed_first_ = changed_end_ = -1;
  return true;
}

bool InstancedMesh::take_command_changed() const {
  const bool was = command_changed_;
  command_changed_ = false;
  return was;
}

}  // namespace eng
