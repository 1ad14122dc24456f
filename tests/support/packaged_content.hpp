#pragma once
// The packaged content tree the tests read (the repository's content/, or NORALUNE_CONTENT), and
// the check every content group makes of the pictures it ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"

namespace eng::testing {

inline std::string packaged(std::string_view relative) {
  const char* root = std::getenv("NORALUNE_CONTENT");
  return std::string(root ? root : "content") + "/" + std::string(relative);
}

// A packaged picture, decoded; an empty one (and a failure) when it is missing or broken.
inline Image load_packaged(std::string_view relative) {
  auto image = Image::load(Files(), packaged(relative));
  EXPECT_TRUE(image) << relative << ": " << (image ? "" : image.error());
  return image ? std::move(image).value() : Image();
}

struct PackagedPicture {
  std::string_view path;  // below content/
  int width;
  int height;
};

// Every picture is packaged and decodes at the size the code cuts or draws it at.
inline void expect_packaged_at_size(std::span<const PackagedPicture> pictures) {
  for (const PackagedPicture& p : pictures) {
    Image image = load_packaged(p.path);
    EXPECT_EQ(image.width(), p.width) << p.path;
    EXPECT_EQ(image.height(), p.height) << p.path;
  }
}

// A picture drawn under everything else has no see-through pixel (sampled on a coarse grid).
inline void expect_opaque(std::string_view relative) {
  Image image = load_packaged(relative);
  for (int y = 0; y < image.height(); y += 13) {
    for (int x = 0; x < image.width(); x += 17) {
      ASSERT_EQ(image.get_pixel_rgba32(x, y) & 0xFF, 0xFFu) << relative << " at " << x << "," << y;
    }
  }
}

}  // namespace eng::testing
