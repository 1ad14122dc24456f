#pragma once
// The settings of a desktop Os whose whole world is one temporary folder: its content tree in
// content/, its user data in user/, and an executable in exe/ (so nothing beside the real
// executable or in the repository is ever found).
#include <filesystem>

#include "engine/os/os.hpp"

namespace eng::testing {

inline OsConfig folder_os(const std::filesystem::path& dir) {
  OsConfig c;
  c.features = {"pc"};
  c.content_root = (dir / "content").string();
  c.user_root = (dir / "user").string();
  c.executable_path = (dir / "exe/noralune").string();
  return c;
}

}  // namespace eng::testing
