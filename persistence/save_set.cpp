#include "persistence/save_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/check.h"
#include "core/globals.h"
#include "core/regular_file.h"
#include "data_defs/level_file.h"

namespace {

constexpr std::string_view temporary_suffix = ".new";
constexpr std::string_view marker_suffix = ".commit";
constexpr char save_directory[] = "save";

struct SET_FILE {
  std::string path;
  std::vector<uint8_t> bytes;
  SAVE_FAILURE failure;
};

bool set_is_open = false;
std::vector<SET_FILE> set_files;

SAVE_STEP_HOOK step_hook = nullptr;
int steps_taken = 0;

std::string temporary_path(const std::string& path) { return path + std::string(temporary_suffix); }

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Every disk step of a save passes here first, so that tests can stop the
// save at any step (a throw) or fail it (false).
bool may_take_step(const std::string& what) {
  if (!step_hook) return true;
  const int step = steps_taken++;
  return step_hook(step, what);
}

bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// The whole file under this name, on the disk before it returns; false on
// any failure, whatever is left of the file then is garbage.
bool write_durably(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (::close(fd) != 0) written = false;
  return written;
}

// Makes renames and removals in the directory durable. A file system that
// cannot sync directories at all (EINVAL) is no failure.
bool sync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  if (::close(fd) != 0) synced = false;
  return synced;
}

bool write_step(const std::string& path, const std::vector<uint8_t>& bytes) {
  return may_take_step("write " + path) && write_durably(path, bytes);
}

bool rename_step(const std::string& from, const std::string& to) {
  return may_take_step("rename " + from) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool sync_step(const std::string& directory) {
  return may_take_step("sync " + directory) && sync_directory(directory);
}

void remove_files(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) ::unlink(path.c_str());
}

[[noreturn]] void fail(const SAVE_FAILURE& failure) { throw SAVE_FAILED{failure}; }

// A failure before the commit point: what this save wrote goes, the files
// of the earlier save stay as they were.
[[noreturn]] void abandon(const std::vector<std::string>& written, const SAVE_FAILURE& failure) {
  remove_files(written);
  fail(failure);
}

void replace_single_file(const std::string& path, const std::vector<uint8_t>& bytes,
                         const SAVE_FAILURE& failure) {
  const std::string temporary = temporary_path(path);
  if (!write_step(temporary, bytes)) abandon({temporary}, failure);
  if (!rename_step(temporary, path)) abandon({temporary}, failure);
  if (!sync_step(directory_of(path))) fail(failure);
}

std::vector<uint8_t> marker_text(const std::vector<SET_FILE>& files) {
  std::vector<uint8_t> text;
  for (const SET_FILE& file : files) {
    text.insert(text.end(), file.path.begin(), file.path.end());
    text.push_back('\n');
  }
  return text;
}

// A line of a marker names a file of the player's set only in the form the
// save writes: "save/<base>.<extension>", the extension a level id or sav,
// opt, msg, un. Anything else in a marker is never renamed.
bool is_set_member(std::string_view line, const std::string& player) {
  const std::string prefix = save_file_prefix(player);
  if (!line.starts_with(prefix)) return false;
  const std::string extension(line.substr(prefix.size()));
  for (const char* own : {"sav", "opt", "msg", "un"}) {
    if (extension == own) return true;
  }
  return !extension.empty() && is_acceptable_level_id(extension);
}

std::vector<std::string> listed_members(const std::vector<uint8_t>& text, const std::string& player) {
  std::vector<std::string> members;
  const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    if (is_set_member(line, player)) members.emplace_back(line);
    start = end + 1;
  }
  return members;
}

void remove_temporaries(const std::string& player) {
  std::vector<std::string> found;
  for (std::string& path : files_of_player(player)) {
    if (path.ends_with(temporary_suffix)) found.push_back(std::move(path));
  }
  remove_files(found);
}

}  // namespace

void begin_save_set() {
  // A set left open can only be one whose pass stopped on an error before
  // its commit; nothing of it reached the disk.
  set_files.clear();
  set_is_open = true;
}

bool save_set_open() { return set_is_open; }

void write_save_file(const std::string& path, const std::vector<uint8_t>& bytes,
                     const SAVE_FAILURE& failure) {
  if (!set_is_open) {
    replace_single_file(path, bytes, failure);
    return;
  }
  for (SET_FILE& file : set_files) {
    if (file.path != path) continue;
    file.bytes = bytes;
    file.failure = failure;
    return;
  }
  set_files.push_back({path, bytes, failure});
}

void commit_save_set() {
  ENGINE_CHECK(set_is_open, "save_set_open()");
  const std::vector<SET_FILE> files = std::exchange(set_files, {});
  set_is_open = false;
  if (files.empty()) return;
  // Steps of the set as a whole report the failure of its first file.
  const SAVE_FAILURE& set_failure = files.front().failure;
  const std::string marker = save_set_marker_path(player_name);
  const std::string marker_temporary = temporary_path(marker);
  // A marker still here belongs to a set that was never completed: finish
  // it first, so that it cannot name the temporaries of this one.
  if (::access(marker.c_str(), F_OK) == 0 && !recover_save_set(player_name)) abandon({}, set_failure);

  std::vector<std::string> written;
  for (const SET_FILE& file : files) {
    const std::string temporary = temporary_path(file.path);
    written.push_back(temporary);
    if (!write_step(temporary, file.bytes)) abandon(written, file.failure);
  }
  written.push_back(marker_temporary);
  if (!write_step(marker_temporary, marker_text(files))) abandon(written, set_failure);
  if (!rename_step(marker_temporary, marker)) abandon(written, set_failure);
  // The marker goes first: a death while the rest goes leaves no set to
  // roll forward, only temporaries that the next start throws away.
  written.insert(written.begin(), marker);
  if (!sync_step(directory_of(marker))) abandon(written, set_failure);

  // Committed: from here on a failure leaves the marker, and the next
  // start completes the set.
  for (const SET_FILE& file : files) {
    if (!rename_step(temporary_path(file.path), file.path)) fail(file.failure);
  }
  if (!sync_step(directory_of(marker))) fail(set_failure);
  if (!may_take_step("remove " + marker) || ::unlink(marker.c_str()) != 0) fail(set_failure);
}

bool recover_save_set(const std::string& player) {
  const std::string marker = save_set_marker_path(player);
  std::vector<uint8_t> text;
  if (read_whole_file(marker, text)) {
    for (const std::string& path : listed_members(text, player)) {
      const std::string temporary = temporary_path(path);
      if (::access(temporary.c_str(), F_OK) != 0) continue;  // renamed before the stop
      // Keep the marker and the rest for the next start rather than leave
      // a set half old, half new.
      if (::rename(temporary.c_str(), path.c_str()) != 0) return false;
    }
    if (!sync_directory(directory_of(marker))) return false;
    ::unlink(marker.c_str());
  }
  remove_temporaries(player);
  return true;
}

namespace {

std::string save_base(const std::string& player) { return player.substr(0, save_base_limit); }

}  // namespace

std::string save_file_prefix(const std::string& player) {
  return std::string(save_directory) + "/" + save_base(player) + ".";
}

std::string save_set_marker_path(const std::string& player) {
  return save_file_prefix(player) + "sav" + std::string(marker_suffix);
}

// The player name holds no '.', so the base with its dot is this player's
// alone.
std::vector<std::string> files_of_player(const std::string& player) {
  const std::string name_prefix = save_base(player) + ".";
  std::error_code error;
  std::vector<std::string> found;
  for (std::filesystem::directory_iterator entry(save_directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() > name_prefix.size() && name.starts_with(name_prefix)) {
      found.push_back(std::string(save_directory) + "/" + name);
    }
  }
  return found;
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const int fd = open_regular_file(path);
  if (fd < 0) return false;
  bool read_all = true;
  uint8_t chunk[65536];
  while (read_all) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      read_all = false;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  if (!read_all) bytes.clear();
  return read_all;
}

void set_save_step_hook(SAVE_STEP_HOOK hook) {
  step_hook = hook;
  steps_taken = 0;
}
