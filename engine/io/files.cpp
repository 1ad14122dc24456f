#include "engine/io/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Appends a relative path below root, refusing absolute parts and ".." that climb above it.
std::optional<fs::path> confine(const fs::path& root, std::string_view rest) {
  fs::path rel = fs::path(std::string(rest)).lexically_normal();
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  auto first = rel.begin();
  if (first != rel.end() && *first == "..") return std::nullopt;
  if (rel == ".") return root;
  return root / rel;
}

std::string errno_text(const std::string& what, const fs::path& p) { return what + " " + p.string() + ": " + std::strerror(errno); }

}  // namespace

// Written from whichever thread reads content (the audio thread opens streams too).
struct Files::MissLog {
  std::mutex lock;
  std::set<std::string> paths;
};

Files::Files() : misses_(std::make_shared<MissLog>()) {}

Files::Files(fs::path content_root, fs::path user_root)
    : content_root_(std::move(content_root)), user_root_(std::move(user_root)), misses_(std::make_shared<MissLog>()) {}

void Files::note_miss(std::string_view path) const {
  if (path.substr(0, 6) != "res://") return;
  std::lock_guard<std::mutex> hold(misses_->lock);
  misses_->paths.emplace(path);
}

std::set<std::string> Files::content_misses() const {
  std::lock_guard<std::mutex> hold(misses_->lock);
  return misses_->paths;
}

std::optional<fs::path> Files::globalize(std::string_view path) const {
  if (path.substr(0, 6) == "res://") return confine(content_root_, path.substr(6));
  if (path.substr(0, 7) == "user://") return confine(user_root_, path.substr(7));
  return fs::path(std::string(path));
}

Result<std::string> Files::read_file(std::string_view path, size_t max_bytes) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return make_error("is a folder: " + p->string());
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (!f) {
    if (errno == ENOENT) note_miss(path);
    return make_error(errno_text("cannot open", *p));
  }
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (data.size() + n > max_bytes) {
      std::fclose(f);
      return make_error("file larger than " + std::to_string(max_bytes) + " bytes: " + p->string());
    }
    data.append(buf, n);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return make_error(errno_text("cannot read", *p));
  return data;
}

bool Files::file_exists(std::string_view path) const {
  auto p = globalize(path);
  std::error_code ec;
  const bool found = p && fs::is_regular_file(*p, ec);
  if (!found) note_miss(path);
  return found;
}

bool Files::dir_exists(std::string_view path) const {
  auto p = globalize(path);
  std::error_code ec;
  return p && fs::is_directory(*p, ec);
}

Status Files::make_dirs(std::string_view path) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  fs::create_directories(*p, ec);
  if (ec && !fs::is_directory(*p)) return make_error("cannot create " + p->string() + ": " + ec.message());
  return {};
}

std::vector<std::string> Files::list_dir(std::string_view path) const {
  std::vector<std::string> out;
  auto p = globalize(path);
  std::error_code ec;
  if (!p || !fs::is_directory(*p, ec)) return out;
  for (const auto& entry : fs::directory_iterator(*p, ec)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

Status Files::write_file_atomic(std::string_view path, std::string_view data) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  if (p->has_parent_path()) fs::create_directories(p->parent_path(), ec);

  fs::path tmp = *p;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return make_error(errno_text("cannot create", tmp));
  size_t done = 0;
  while (done < data.size()) {
    ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      Error e{errno_text("cannot write", tmp)};
      ::close(fd);
      ::unlink(tmp.c_str());
      return e;
    }
    done += static_cast<size_t>(w);
  }
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    Error e{errno_text("cannot flush", tmp)};
    ::unlink(tmp.c_str());
    return e;
  }
  if (::rename(tmp.c_str(), p->c_str()) != 0) {
    Error e{errno_text("cannot replace", *p)};
    ::unlink(tmp.c_str());
    return e;
  }
  return {};
}

Status Files::remove_file(std::string_view path) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  if (!fs::remove(*p, ec)) return make_error("cannot remove " + p->string() + (ec ? ": " + ec.message() : ""));
  return {};
}

Status Files::rename_file(std::string_view from, std::string_view to) const {
  auto a = globalize(from);
  auto b = globalize(to);
  if (!a || !b) return make_error("path leaves its root");
  std::error_code ec;
  fs::rename(*a, *b, ec);
  if (ec) return make_error("cannot move " + a->string() + " to " + b->string() + ": " + ec.message());
  return {};
}

}  // namespace eng
