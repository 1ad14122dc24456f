#pragma once
// What a painter keeps on the graphics device for an engine object (a texture's upload, a
// compiled shader). The object owns it and drops it when it dies; the painter makes it on first
// use and knows its concrete type.
namespace eng {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

}  // namespace eng
