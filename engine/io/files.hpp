#pragma once
// File access with the game's two roots: "res://" is the packaged content tree and "user://" the
// user data folder. Other paths are plain file-system paths (outside files). A res:// or user://
// path that climbs out of its root with ".." is refused.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace eng {

class Files {
 public:
  Files();
  Files(std::filesystem::path content_root, std::filesystem::path user_root);

  const std::filesystem::path& content_root() const { return content_root_; }
  const std::filesystem::path& user_root() const { return user_root_; }
  void set_content_root(std::filesystem::path root) { content_root_ = std::move(root); }
  void set_user_root(std::filesystem::path root) { user_root_ = std::move(root); }

  // The file-system path; nullopt when a rooted path leaves its root.
  std::optional<std::filesystem::path> globalize(std::string_view path) const;

  // The whole file; an error for a missing file, a directory or a file over max_bytes.
  Result<std::string> read_file(std::string_view path, size_t max_bytes = 256u << 20) const;
  bool file_exists(std::string_view path) const;
  bool dir_exists(std::string_view path) const;
  Status make_dirs(std::string_view path) const;
  // Names of the entries of a folder, sorted; empty when it is not a folder.
  std::vector<std::string> list_dir(std::string_view path) const;
  // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
  // so readers see either the old or the new file whole. Creates missing parent folders.
  Status write_file_atomic(std::string_view path, std::string_view data) const;
  Status remove_file(std::string_view path) const;
  // Moves a file, replacing the target.
  Status rename_file(std::string_view from, std::string_view to) const;

  // Every res:// file asked for (by file_exists or read_file) that the content tree does not
  // hold, so a run can report the packaged content it looked for and missed. Copies of a Files
  // share one record.
  std::set<std::string> content_misses() const;

 private:
  struct MissLog;
  void note_miss(std::string_view path) const;

  std::filesystem::path content_root_;
  std::filesystem::path user_root_;
  std::shared_ptr<MissLog> misses_;
};

}  // namespace eng
