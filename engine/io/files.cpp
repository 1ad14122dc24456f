#include "engine/io/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Appends a relative path below root, refusing absolute parts and ".." that climb above it.
std::optional<fs::path> confine(const fs::path& root, std::string_view rest) {
  // Normalising works on the text alone, so the path need not exist. It leaves unmatched ".."
  // parts only at the front: "a/../../b" becomes "../b" and is refused below, while "a/../b"
  // becomes "b".
  fs::path rel = fs::path(std::string(rest)).lexically_normal();
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  auto first = rel.begin();
  if (first != rel.end() && *first == "..") return std::nullopt;
  if (rel == ".") return root;
  return root / rel;
}

// Reads errno, so it must run before any call that could change it, such as close or unlink.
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
  // The copy is made under the lock, so the caller can walk it while other threads add to the
  // record.
  std::lock_guard<std::mutex> hold(misses_->lock);
  return misses_->paths;
}

std::optional<fs::path> Files::globalize(std::string_view path) const {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  if (path.substr(0, 6) == "res://") return confine(content_root_, path.substr(6));
  if (path.substr(0, 7) == "user://") return confine(user_root_, path.substr(7));
  // Plain paths pass through as given, with ".." parts kept.
  return fs::path(std::string(path));
}

Result<std::string> Files::read_file(std::string_view path, size_t max_bytes) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  // On POSIX systems fopen can open a folder for reading, and the failure would come only at the
  // first fread.
  if (fs::is_directory(*p, ec)) return make_error("is a folder: " + p->string());
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (!f) {
    // Only a file that is not there counts as a miss here; one that exists but cannot be opened
    // does not.
    if (errno == ENOENT) note_miss(path);
    return make_error(errno_text("cannot open", *p));
  }
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked before appending, so data never grows past the limit. With max_bytes 100000, a first
    // chunk of 65536 is kept and a second full one (131072 in all) is refused; a file of exactly
    // max_bytes passes.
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

std::optional<uint64_t> Files::file_size(std::string_view path) const {
  auto p = globalize(path);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) return std::nullopt;
  const auto size = fs::file_size(*p, ec);
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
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
  // directory_iterator promises no order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// write may take fewer bytes than offered, so this loops until all are out: if 4 of 10 go through,
// the next call starts at data + 4 with 6 left. A call interrupted by a signal before writing
// anything is repeated.
Status write_all(int fd, const char* data, size_t size, const fs::path& tmp) {
  size_t done = 0;
  while (done < size) {
    ssize_t w = ::write(fd, data + done, size - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return make_error(errno_text("cannot write", tmp));
    }
    done += static_cast<size_t>(w);
  }
  return {};
}

}  // namespace

Status Files::write_atomic(std::string_view path, const std::function<Status(int fd, const fs::path& tmp)>& fill) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  // The error code is not looked at here: if the folder is still absent, open below fails and
  // reports it.
  if (p->has_parent_path()) fs::create_directories(p->parent_path(), ec);

  fs::path tmp = *p;
  // The temporary sits in the target's own folder because rename cannot cross file systems. The
  // process id in the name lets remove_stale_temporaries tell whether the writer still runs.
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return make_error(errno_text("cannot create", tmp));
  Status filled;
  // An empty function means no fault is set. Setting errno makes the injected failure produce the
  // same message as a real one.
  if (const int fault = *write_fault_ ? (*write_fault_)(*p) : 0) {
    errno = fault;
    filled = make_error(errno_text("cannot write", tmp));
  } else {
    filled = fill(fd, tmp);
  }
  if (!filled) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return filled;
  }
  // The flush comes before the rename, so the target's name is not given to data still waiting to
  // be written. close runs even when fsync fails, so the descriptor is not leaked.
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    // The message is built before unlink, which could overwrite errno.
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

Status Files::write_file_atomic(std::string_view path, std::string_view data) const {
  return write_atomic(path, [data](int fd, const fs::path& tmp) { return write_all(fd, data.data(), data.size(), tmp); });
}

Status Files::copy_file_atomic(std::string_view from, std::string_view to) const {
  auto source = globalize(from);
  if (!source) return make_error("path leaves its root: " + std::string(from));
  std::ifstream in(*source, std::ios::binary);
  if (!in) return make_error("cannot open " + source->string());
  // Capturing by reference works because write_atomic calls this before it returns. The source is
  // already open, so a missing one fails before any temporary file is made.
  return write_atomic(to, [&in, &source](int fd, const fs::path& tmp) -> Status {
    std::vector<char> chunk(1u << 20);
    while (in) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      // The last read usually comes up short and sets the fail state, yet gcount still tells how
      // many bytes to write. Only bad() below marks a real read error.
      const auto got = static_cast<size_t>(in.gcount());
      if (got == 0) break;
      if (Status s = write_all(fd, chunk.data(), got, tmp); !s) return s;
    }
    if (in.bad()) return make_error("cannot read " + source->string());
    return {};
  });
}

bool Files::same_contents(std::string_view a, std::string_view b) const {
  auto pa = globalize(a);
  auto pb = globalize(b);
  if (!pa || !pb) return false;
  auto size_a = file_size(a);
  // The first test is needed because two absent sizes would compare as equal.
  if (!size_a || size_a != file_size(b)) return false;
  std::ifstream ia(*pa, std::ios::binary);
  std::ifstream ib(*pb, std::ios::binary);
  if (!ia || !ib) return false;
  std::vector<char> ca(1u << 16), cb(1u << 16);
  while (ia && ib) {
    ia.read(ca.data(), static_cast<std::streamsize>(ca.size()));
    ib.read(cb.data(), static_cast<std::streamsize>(cb.size()));
    if (ia.gcount() != ib.gcount() || !std::equal(ca.begin(), ca.begin() + ia.gcount(), cb.begin())) return false;
  }
  return !ia.bad() && !ib.bad();
}

Status Files::remove_file(std::string_view path) const {
  auto p = globalize(path);
  if (!p) return make_error("path leaves its root: " + std::string(path));
  std::error_code ec;
  // remove returns false without an error code when nothing was there, so a missing file is an
  // error too, just without a reason.
  if (!fs::remove(*p, ec)) return make_error("cannot remove " + p->string() + (ec ? ": " + ec.message() : ""));
  return {};
}

Status Files::rename_file(std::string_view from, std::string_view to) const {
  auto a = globalize(from);
  auto b = globalize(to);
  if (!a || !b) return make_error("path leaves its root");
  std::error_code ec;
  // An injected fault fills ec up front, which skips the real move and leaves both files as they
  // were.
  if (const int fault = *write_fault_ ? (*write_fault_)(*b) : 0) ec = std::error_code(fault, std::generic_category());
  if (!ec) fs::rename(*a, *b, ec);
  if (ec) return make_error("cannot move " + a->string() + " to " + b->string() + ": " + ec.message());
  return {};
}

std::vector<std::string> Files::remove_stale_temporaries(std::string_view path) const {
  std::vector<std::string> removed;
  auto p = globalize(path);
  if (!p || !p->has_filename()) return removed;
  const std::string stem = p->filename().string();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(p->parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    const size_t mark = name.rfind(".tmp-");
    // For "save.json" this accepts "save.json.tmp-12" and "save.json.bak.tmp-12" but not
    // "save.json2.tmp-12", where a "2" stands in place of the dot. The mark must also lie after
    // the stem, in case the stem itself contains ".tmp-".
    if (name.compare(0, stem.size(), stem) != 0 || name.size() <= stem.size() || name[stem.size()] != '.' ||
        mark == std::string::npos || mark < stem.size()) {
      continue;
    }
    const std::string pid_text = name.substr(mark + 5);
    // At most ten digits, so the number fits a 64-bit long and stol does not throw.
    if (pid_text.empty() || pid_text.size() > 10 || pid_text.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::stol(pid_text);
    // A writer that still runs (another copy of the game saving now) keeps its file.
    if (pid != ::getpid() && pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    std::error_code gone;
    if (entry.is_regular_file(gone) && fs::remove(entry.path(), gone)) removed.push_back(name);
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace eng
