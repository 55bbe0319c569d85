#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void ReportFileFailure(const std::string& path, const char* what, int error) {
  std::fprintf(stderr, "%s: %s %s: %s\n", program_invocation_short_name, what, path.c_str(),
               std::strerror(error));
}

// All of the bytes, through short writes; false on the first failure.
bool WriteAllBytes(int fd, std::string_view bytes) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// The new bytes in a file of their own beside the old one, on the disk before it is renamed.
bool WriteSyncedTemporary(const std::string& temporary, std::string_view bytes) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    ReportFileFailure(temporary, "cannot create", errno);
    return false;
  }
  bool ok = WriteAllBytes(fd, bytes);
  if (!ok) ReportFileFailure(temporary, "cannot write", errno);
  if (ok && ::fsync(fd) != 0) {
    ReportFileFailure(temporary, "cannot flush", errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    ReportFileFailure(temporary, "cannot close", errno);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// The folder's entry for the renamed file reaches the disk too; a folder that cannot be opened
// for that leaves it to the system.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool MakeFolderOf(const fs::path& target) {
  const fs::path folder = target.parent_path();
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) ReportFileFailure(folder.string(), "cannot make the folder", error.value());
  return !error;
}

std::string TemporaryBeside(const std::string& path) {
  return path + ".tmp." + std::to_string(::getpid());
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           const std::function<void()>& beforeReplace) {
  if (!MakeFolderOf(path)) return false;
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    ReportFileFailure(path, "will not replace", errno);
    return false;
  }
  const std::string temporary = TemporaryBeside(path);
  if (!WriteSyncedTemporary(temporary, bytes)) return false;
  if (beforeReplace) beforeReplace();
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    ReportFileFailure(path, "cannot replace", errno);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(fs::path(path).parent_path());
  return true;
}

bool CreateFileAtomically(const std::string& path, std::string_view bytes) {
  if (!MakeFolderOf(path)) return false;
  const std::string temporary = TemporaryBeside(path);
  if (!WriteSyncedTemporary(temporary, bytes)) return false;
  // A hard link, unlike a rename, fails rather than replace a file already there.
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  const int error = errno;
  ::unlink(temporary.c_str());
  if (!linked && error != EEXIST) ReportFileFailure(path, "cannot create", error);
  if (linked) SyncFolder(fs::path(path).parent_path());
  errno = linked ? 0 : error;
  return linked;
}
