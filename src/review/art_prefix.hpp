#pragma once
// The pictures of one art-key prefix of the stage 4-2 prototype ("k1b_", "3c_", "3d_", "1B_"): a
// key with the prefix names the PNG file in the prefix's packaged folder whose name is the key
// without the prefix. Read straight from that folder with mipmaps and kept by the full key; a
// picture that cannot be read is logged with its art key and a checker stands in for it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/review/k1_pictures.hpp"

namespace noralune {

class ArtPrefix {
 public:
  ArtPrefix(std::string prefix, std::string folder) : prefix_(std::move(prefix)), folder_(std::move(folder)) {}

  bool owns(std::string_view key) const { return key.starts_with(prefix_); }
  // The picture of a key this prefix owns.
  const std::shared_ptr<eng::Texture>& get(const eng::Files& files, std::string_view key);
  // Art keys (with the prefix) that could not be read.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  std::string prefix_;
  std::string folder_;
  std::unique_ptr<K1Pictures> pictures_;
  std::vector<std::string> missing_;
};

}  // namespace noralune
