#pragma once
// File access with the game's two roots: "res://" is the packaged content tree and "user://" the
// user data folder. Other paths are plain file-system paths (outside files). A res:// or user://
// path that climbs out of its root with ".." is refused, and so is any path holding a NUL byte
// (the system would read it as a shorter path).
#include <cstdint>
#include <filesystem>
#include <functional>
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
  // The size of a file in bytes; nullopt when it is not a readable regular file.
  std::optional<uint64_t> file_size(std::string_view path) const;
  bool file_exists(std::string_view path) const;
  bool dir_exists(std::string_view path) const;
  Status make_dirs(std::string_view path) const;
  // Names of the entries of a folder, sorted; empty when it is not a folder.
  std::vector<std::string> list_dir(std::string_view path) const;
  // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
  // so readers see either the old or the new file whole. Creates missing parent folders.
  Status write_file_atomic(std::string_view path, std::string_view data) const;
  // Copies a file the same way, streaming it (it may be larger than memory should hold).
  Status copy_file_atomic(std::string_view from, std::string_view to) const;
  // Whether both are regular files holding the same bytes.
  bool same_contents(std::string_view a, std::string_view b) const;
  Status remove_file(std::string_view path) const;
  // Moves a file, replacing the target.
  Status rename_file(std::string_view from, std::string_view to) const;
  // Removes what interrupted atomic writes left beside `path`: files named after it (or after a
  // name that extends it, as copies kept beside it are) followed by ".tmp-<pid>", when the
  // process that wrote them is gone. Returns the names removed.
  std::vector<std::string> remove_stale_temporaries(std::string_view path) const;

  // Stands in for a failing disk in tests: called with each file about to be written (atomic
  // writes and the targets of moves); a non-zero errno it returns (ENOSPC for a full disk,
  // EROFS for a read-only folder) fails that write as the system would. Copies share it.
  using WriteFault = std::function<int(const std::filesystem::path& target)>;
  void set_write_fault(WriteFault fault) { *write_fault_ = std::move(fault); }

  // Every res:// file asked for (by file_exists or read_file) that the content tree does not
  // hold, so a run can report the packaged content it looked for and missed. Copies of a Files
  // share one record.
  std::set<std::string> content_misses() const;

 private:
  struct MissLog;
  // Creates the temporary file, lets `fill` write it, flushes it and renames it over the target.
  Status write_atomic(std::string_view path, const std::function<Status(int fd, const std::filesystem::path& tmp)>& fill) const;
  void note_miss(std::string_view path) const;

  std::filesystem::path content_root_;
  std::filesystem::path user_root_;
  std::shared_ptr<MissLog> misses_;
  std::shared_ptr<WriteFault> write_fault_ = std::make_shared<WriteFault>();
};

}  // namespace eng
