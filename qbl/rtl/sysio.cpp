// SPDX-License-Identifier: MIT
// File calls retried on signals, complete transfers and files replaced only when complete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl::detail {
namespace {

// Longest name of a directory entry; a temporary name that would pass it falls back to a short
// hidden name in the same directory.
constexpr std::size_t kNameMax = 255;
constexpr const char kTempSuffix[] = ".qbl-XXXXXX";

// The process's umask, read from /proc without changing it: setting it to learn it, as umask(2)
// alone can, would give files that other threads create meanwhile the wrong permissions.
mode_t CurrentUmask() {
  TFd Status(OpenFd("/proc/self/status", O_RDONLY));
  char Text[512];
  std::size_t Got = 0;
  if (Status.Valid() && ReadAll(Status.Get(), Text, sizeof Text - 1, Got) == 0) {
    Text[Got] = 0;
    if (const char* Line = std::strstr(Text, "\nUmask:")) {
      return static_cast<mode_t>(std::strtoul(Line + 7, nullptr, 8)) & 0777;
    }
  }
  // A kernel that does not show it: learnt the old way, briefly set.
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  return Mask;
}

// The path a write to HostPath reaches: symbolic links followed, even to a file not yet there.
std::string ResolveTarget(const std::string& HostPath) {
  struct stat St {};
  if (::lstat(HostPath.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return HostPath;
  std::error_code Ec;
  std::filesystem::path Resolved = std::filesystem::weakly_canonical(HostPath, Ec);
  return Ec ? HostPath : Resolved.string();
}

std::string TempTemplate(const std::string& Target) {
  const std::size_t Slash = Target.rfind('/');
  const std::size_t NameLen =
      Slash == std::string::npos ? Target.size() : Target.size() - Slash - 1;
  if (NameLen + sizeof kTempSuffix - 1 <= kNameMax) return Target + kTempSuffix;
  return (Slash == std::string::npos ? std::string() : Target.substr(0, Slash + 1)) + kTempSuffix;
}

}  // namespace

void TFd::Reset(int Fd) noexcept {
  Close();
  FFd = Fd;
}

int TFd::Close() noexcept {
  const int Fd = Release();
  if (Fd < 0 || ::close(Fd) == 0 || errno == EINTR) return 0;
  return errno;
}

int OpenFd(const char* Path, int Flags, mode_t Mode) noexcept {
  return RetryAfterSignal([&] { return ::open(Path, Flags | O_CLOEXEC, Mode); });
}

int OpenFdAt(int DirFd, const char* Name, int Flags, mode_t Mode) noexcept {
  return RetryAfterSignal([&] { return ::openat(DirFd, Name, Flags | O_CLOEXEC, Mode); });
}

int ReadAll(int Fd, void* Buffer, std::size_t Count, std::size_t& Got) noexcept {
  auto* P = static_cast<char*>(Buffer);
  Got = 0;
  while (Got < Count) {
    const ssize_t N = RetryAfterSignal([&] { return ::read(Fd, P + Got, Count - Got); });
    if (N < 0) return errno;
    if (N == 0) break;
    Got += static_cast<std::size_t>(N);
  }
  return 0;
}

int WriteAll(int Fd, const void* Buffer, std::size_t Count, std::size_t& Done) noexcept {
  const auto* P = static_cast<const char*>(Buffer);
  Done = 0;
  while (Done < Count) {
    const ssize_t N = RetryAfterSignal([&] { return ::write(Fd, P + Done, Count - Done); });
    if (N < 0) return errno;
    if (N == 0) return ENOSPC;
    Done += static_cast<std::size_t>(N);
  }
  return 0;
}

int WriteAll(int Fd, const void* Buffer, std::size_t Count) noexcept {
  std::size_t Done = 0;
  return WriteAll(Fd, Buffer, Count, Done);
}

int DeleteEntryAt(int DirFd, const char* Name) noexcept {
  struct stat St {};
  if (Name[0] == 0) return ENOENT;
  if (::fstatat(DirFd, Name, &St, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISDIR(St.st_mode)) return EISDIR;
  if (!S_ISLNK(St.st_mode) && (St.st_mode & S_IWUSR) == 0) return EACCES;
  return ::unlinkat(DirFd, Name, 0) == 0 ? 0 : errno;
}

int RemoveDirAt(int DirFd, const char* Name) noexcept {
  struct stat St {};
  if (Name[0] == 0) return ENOENT;
  if (::fstatat(DirFd, Name, &St, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(St.st_mode)) return ENOTDIR;
  if ((St.st_mode & S_IWUSR) == 0) return EACCES;
  return ::unlinkat(DirFd, Name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

std::string FdPath(int DirFd, const std::string& Name) {
  return "/proc/self/fd/" + std::to_string(DirFd) + "/" + Name;
}

int TDirCursor::Open(const std::string& HostDir, bool NoFollow) {
  FFd.Reset();
  FLevels.clear();
  const char* Dir = HostDir.empty() ? "." : HostDir.c_str();
  const int Fd = OpenFd(Dir, O_RDONLY | O_DIRECTORY | (NoFollow ? O_NOFOLLOW : 0));
  if (Fd < 0) return errno == ELOOP && NoFollow ? ENOTDIR : errno;
  return Adopt(Fd);
}

int TDirCursor::Down(const char* Name) {
  const int Fd = OpenFdAt(FFd.Get(), Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (Fd < 0) return errno == ELOOP ? ENOTDIR : errno;
  TFd Saved(FFd.Release());
  if (const int Code = Adopt(Fd); Code != 0) {
    FFd = std::move(Saved);
    return Code;
  }
  return 0;
}

int TDirCursor::Up() {
  if (FLevels.size() < 2) return 0;
  TFd Parent(OpenFdAt(FFd.Get(), "..", O_RDONLY | O_DIRECTORY));
  FFd.Close();
  if (!Parent.Valid()) return errno;
  struct stat St {};
  if (::fstat(Parent.Get(), &St) != 0) return errno;
  FLevels.pop_back();
  if (FLevels.back() != std::make_pair(St.st_dev, St.st_ino)) return ENOENT;
  FFd = std::move(Parent);
  return 0;
}

int TDirCursor::Adopt(int Fd) {
  TFd Owner(Fd);
  struct stat St {};
  if (::fstat(Fd, &St) != 0) return errno;
  FLevels.emplace_back(St.st_dev, St.st_ino);
  FFd = std::move(Owner);
  return 0;
}

int MakeTempFile(std::string& Template) noexcept {
  if (Template.size() < 6) {
    errno = EINVAL;
    return -1;
  }
  // A failed try leaves its random letters in place of the X's, which the next call refuses.
  const std::size_t Tail = Template.size() - 6;
  char Pattern[6];
  Template.copy(Pattern, 6, Tail);
  return RetryAfterSignal([&] {
    Template.replace(Tail, 6, Pattern, 6);
    return ::mkostemp(Template.data(), O_CLOEXEC);
  });
}

int SyncFd(int Fd) noexcept {
  if (RetryAfterSignal([&] { return ::fsync(Fd); }) == 0) return 0;
  return errno == EINVAL || errno == EROFS ? 0 : errno;
}

void SyncParentDir(const std::string& HostPath) noexcept {
  // Best effort, so a directory name that cannot be allocated only skips the flush.
  try {
    const std::size_t Slash = HostPath.rfind('/');
    const std::string Dir = Slash == std::string::npos ? std::string(".")
                            : Slash == 0               ? std::string("/")
                                                       : HostPath.substr(0, Slash);
    TFd D(OpenFd(Dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (D.Valid()) SyncFd(D.Get());
  } catch (const std::bad_alloc&) {
  }
}

TAtomicFile::TAtomicFile(std::string HostTarget, bool FollowLink)
    : FTarget(FollowLink ? ResolveTarget(HostTarget) : std::move(HostTarget)),
      FFollowLink(FollowLink) {}

TAtomicFile::~TAtomicFile() {
  Discard();
}

int TAtomicFile::Open() {
  struct stat Old {};
  const bool Exists =
      (FFollowLink ? ::stat(FTarget.c_str(), &Old) : ::lstat(FTarget.c_str(), &Old)) == 0 &&
      !S_ISLNK(Old.st_mode);
  // A read-only file is never replaced through the library, not even by the owner or root.
  if (Exists && S_ISREG(Old.st_mode) && (Old.st_mode & S_IWUSR) == 0) return EACCES;
  if (Exists && !S_ISREG(Old.st_mode)) {
    // A device or pipe is written in place: there is nothing to rename over. A pipe without a
    // reader fails (ENXIO) instead of waiting for one; the writes then block as usual.
    FFd.Reset(OpenFd(FTarget.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK));
    if (!FFd.Valid()) return errno;
    const int Flags = ::fcntl(FFd.Get(), F_GETFL);
    if (Flags == -1 || ::fcntl(FFd.Get(), F_SETFL, Flags & ~O_NONBLOCK) == -1) {
      const int Code = errno;
      FFd.Close();
      return Code;
    }
    return 0;
  }
  std::string Temp = TempTemplate(FTarget);
  FFd.Reset(MakeTempFile(Temp));
  if (!FFd.Valid()) return errno;
  FTemp = std::move(Temp);
  const mode_t Mode = Exists ? (Old.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (::fchmod(FFd.Get(), Mode) != 0) {
    const int Code = errno;
    Discard();
    return Code;
  }
  return 0;
}

int TAtomicFile::Commit(bool Replace) {
  if (!FFd.Valid()) return EBADF;
  if (FTemp.empty()) return FFd.Close();  // written in place
  int Code = SyncFd(FFd.Get());
  const int Closed = FFd.Close();
  if (Code == 0) Code = Closed;
  if (Code == 0 && Replace && ::rename(FTemp.c_str(), FTarget.c_str()) != 0) Code = errno;
  if (Code == 0 && !Replace) Code = RenameEntry(FTemp, FTarget);
  if (Code != 0) {
    Discard();
    return Code;
  }
  FTemp.clear();
  SyncParentDir(FTarget);
  return 0;
}

int TAtomicFile::Discard() noexcept {
  FFd.Close();
  if (FTemp.empty()) return 0;
  const int Code = ::unlink(FTemp.c_str()) == 0 || errno == ENOENT ? 0 : errno;
  FTemp.clear();
  return Code;
}

}  // namespace qbl::detail
