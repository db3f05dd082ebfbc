// SPDX-License-Identifier: MIT
// The one way the library talks to the operating system's file calls: a descriptor owner, calls
// retried when a signal interrupts them, reads and writes that finish short transfers, and a file
// that appears under its final name only when it is complete.
//
// Every function reports failure as an errno value (0 = success) and leaves errno itself
// unspecified, so a caller decides how to raise. An interrupted call changes nothing: it is
// repeated until it completes or fails for another reason.
#ifndef QBL_RTL_SYSIO_INTERNAL_H
#define QBL_RTL_SYSIO_INTERNAL_H

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qbl::detail {

// Calls Call() until it returns something other than -1 with errno EINTR; returns that result
// with errno as the call left it.
template <typename F>
auto RetryAfterSignal(const F& Call) -> decltype(Call()) {
  decltype(Call()) Result;
  do {
    Result = Call();
  } while (Result == -1 && errno == EINTR);
  return Result;
}

// Owns a file descriptor and closes it when it goes out of scope. Thread safety: one thread at
// a time.
class TFd {
 public:
  TFd() noexcept = default;
  explicit TFd(int Fd) noexcept : FFd(Fd) {}
  ~TFd() { Close(); }
  TFd(TFd&& Other) noexcept : FFd(Other.Release()) {}
  TFd& operator=(TFd&& Other) noexcept {
    if (this != &Other) Reset(Other.Release());
    return *this;
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;

  int Get() const noexcept { return FFd; }
  bool Valid() const noexcept { return FFd >= 0; }
  // Gives up ownership; the descriptor is no longer closed here.
  int Release() noexcept {
    const int Fd = FFd;
    FFd = -1;
    return Fd;
  }
  // Closes the descriptor held (errors ignored) and takes Fd.
  void Reset(int Fd = -1) noexcept;
  // Closes now; 0, or the errno value of a close that reports a delayed write failure. An
  // interrupted close has released the descriptor on Linux and counts as done.
  int Close() noexcept;

 private:
  int FFd = -1;
};

// open(2) with O_CLOEXEC, retried on EINTR; the descriptor, or -1 with errno set.
int OpenFd(const char* Path, int Flags, mode_t Mode = 0) noexcept;
// openat(2) with O_CLOEXEC, retried on EINTR; the descriptor, or -1 with errno set.
int OpenFdAt(int DirFd, const char* Name, int Flags, mode_t Mode = 0) noexcept;

// Reads until Count bytes arrived or the end of the file; Got holds what arrived, also on a
// failure. 0 or the errno value.
int ReadAll(int Fd, void* Buffer, std::size_t Count, std::size_t& Got) noexcept;
// Writes all Count bytes; Done holds what was written, also on a failure. 0 or the errno value
// (a device that takes nothing gives ENOSPC).
int WriteAll(int Fd, const void* Buffer, std::size_t Count, std::size_t& Done) noexcept;
int WriteAll(int Fd, const void* Buffer, std::size_t Count) noexcept;

// Deletes the entry Name of the directory open as DirFd (AT_FDCWD: Name is a path): a file, or a
// symbolic link as the link itself. 0, or the errno value: EACCES for a read-only file (never
// deleted, not even by root), EISDIR for a directory, ENOENT when missing.
int DeleteEntryAt(int DirFd, const char* Name) noexcept;
// Removes the empty directory Name of the directory open as DirFd (AT_FDCWD: Name is a path
// without trailing separators). 0, or the errno value: EACCES when the directory is read-only,
// ENOTEMPTY when it holds entries, ENOTDIR for a file or a symbolic link.
int RemoveDirAt(int DirFd, const char* Name) noexcept;

// A short path that reaches Name in the directory open as DirFd, however deep that directory
// lies: "/proc/self/fd/<DirFd>/<Name>". The kernel resolves the descriptor part to the open
// directory itself, not through its path, so the result stays inside it. For the calls that
// have no descriptor-relative form (a file written beside its target and renamed over it);
// needs /proc mounted.
std::string FdPath(int DirFd, const std::string& Name);

// A position in a directory tree held as one open descriptor: moved down by an entry's name and
// back up through "..", so that a walk reaches any depth with a bounded number of descriptors and
// constant path work per step (no path is ever longer than one name). Going down never follows
// a symbolic link; going up checks that ".." is the directory the walk came down from (device
// and inode), so a directory moved away meanwhile stops the walk instead of leading it out of
// the tree. Thread safety: one thread at a time.
class TDirCursor {
 public:
  // Opens HostDir (empty: the current directory) as the top of the walk; with NoFollow a
  // HostDir that is a symbolic link is refused (ENOTDIR). 0 or the errno value.
  int Open(const std::string& HostDir, bool NoFollow);
  // The descriptor of the current directory (-1 before Open succeeds).
  int Fd() const noexcept { return FFd.Get(); }
  // Enters the subdirectory Name of the current directory; 0, or the errno value (ENOTDIR for a
  // symbolic link or another kind of entry), the cursor then unchanged.
  int Down(const char* Name);
  // Returns to the parent of the current directory (never above the top); 0, or the errno value
  // (ENOENT when ".." is no longer the directory the walk came from), the cursor then unusable.
  int Up();

 private:
  int Adopt(int Fd);

  TFd FFd;
  std::vector<std::pair<dev_t, ino_t>> FLevels;  // identity of each level, the top first
};

// mkostemp(3) with O_CLOEXEC, retried on EINTR with the template as given (the call writes its
// try into it); the descriptor, or -1 with errno set. Template ends in "XXXXXX" and holds the
// name of the file created.
int MakeTempFile(std::string& Template) noexcept;

// fsync(2), retried on EINTR; descriptors that cannot be synchronised (pipes, terminals, some
// devices: EINVAL, EROFS) count as done. 0 or the errno value.
int SyncFd(int Fd) noexcept;
// Makes a completed rename in the directory of HostPath durable (best effort: a directory that
// cannot be opened or synchronised is not an error, the data itself is already on disk).
void SyncParentDir(const std::string& HostPath) noexcept;

// A file written beside its target and renamed over it when complete: until Commit succeeds the
// target is as it was, and a file that was not committed is removed when the object goes. The
// new file gets the permissions of the target it replaces, else 0666 less the umask. A symbolic
// link as target is replaced by following it to the file it names; with FollowLink false the
// link itself is replaced and nothing is written where it points. Thread safety: one thread at
// a time.
class TAtomicFile {
 public:
  explicit TAtomicFile(std::string HostTarget, bool FollowLink = true);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Creates the temporary file (or opens a device or pipe target for writing in place: a pipe
  // without a reader gives ENXIO at once); 0 or the errno value (EACCES for a read-only target,
  // which is never replaced).
  int Open();
  // The temporary file's descriptor (-1 before Open).
  int Fd() const noexcept { return FFd.Get(); }
  // The path the file will have, with links resolved.
  const std::string& Target() const noexcept { return FTarget; }
  // Synchronises, closes and renames the file over the target; 0 or the errno value. On a
  // failure the temporary file is removed and the target is unchanged. With Replace false a file
  // that exists under the target's name (one that appeared meanwhile) is never replaced: EEXIST.
  int Commit(bool Replace = true);
  // Removes the temporary file now; 0 or the errno value of the removal (a stray file is a
  // failure the caller should report).
  int Discard() noexcept;

 private:
  std::string FTarget;
  std::string FTemp;
  TFd FFd;
  bool FFollowLink;
};

}  // namespace qbl::detail

#endif  // QBL_RTL_SYSIO_INTERNAL_H
