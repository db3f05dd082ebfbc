// Copying one file with progress reports, and the abort flag.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/copy_internal.h"
#include "qbl/filesys/paths.h"
#include "qbl/rtl/filesystem.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// Lock-free, so setting it is safe in a signal handler.
std::atomic<bool> gAbort{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int64_t kBlockSize = 8192;
// Without reports: the kernel copies this much per call, and the abort flag is read in between.
constexpr std::size_t kKernelChunk = std::size_t{64} << 20;
constexpr std::size_t kPlainBuffer = std::size_t{1} << 20;

// A descriptor closed when it goes out of scope.
class TFd {
 public:
  explicit TFd(int Fd = -1) noexcept : FFd(Fd) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const noexcept { return FFd; }
  void Reset(int Fd) noexcept {
    if (FFd >= 0) ::close(FFd);
    FFd = Fd;
  }
  // Closes now; false when the close reports an error (a delayed write failure).
  bool Close() noexcept {
    const int Fd = FFd;
    FFd = -1;
    return Fd < 0 || ::close(Fd) == 0;
  }

 private:
  int FFd;
};

// Opens without blocking on a pipe or device, then switches back to blocking transfers.
int OpenNonBlocking(const std::string& Path, int Flags, mode_t Mode = 0) {
  const int Fd = ::open(Path.c_str(), Flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, Mode);
  if (Fd >= 0) ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  return Fd;
}

// Opens the destination for replacing, or -1. An existing file is emptied only after it has
// been found writable by the read-only rule and not to be the source itself.
int OpenDestination(const std::string& Path, const struct stat& Source, bool& Regular) {
  int Fd = OpenNonBlocking(Path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  struct stat St {};
  if (Fd >= 0) {
    Regular = true;
    return Fd;
  }
  if (errno != EEXIST) return -1;
  Fd = OpenNonBlocking(Path, O_WRONLY);
  if (Fd < 0) return -1;
  const bool Refused = ::fstat(Fd, &St) != 0 || (St.st_mode & S_IWUSR) == 0 ||
                       (St.st_dev == Source.st_dev && St.st_ino == Source.st_ino);
  Regular = S_ISREG(St.st_mode);
  if (Refused || (Regular && St.st_size > 0 && ::ftruncate(Fd, 0) != 0)) {
    ::close(Fd);
    return -1;
  }
  return Fd;
}

// Reads until Count bytes arrived or the end of the file; the byte count, -1 with Got holding
// the bytes before the failure when a read fails.
int64_t ReadBlock(int Fd, char* Buf, int64_t Count, int64_t& Got) {
  Got = 0;
  while (Got < Count) {
    const ssize_t N = ::read(Fd, Buf + Got, static_cast<std::size_t>(Count - Got));
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return -1;
    if (N == 0) break;
    Got += N;
  }
  return Got;
}

bool WriteBlock(int Fd, const char* Buf, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    const ssize_t N = ::write(Fd, Buf + Done, static_cast<std::size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return false;
    Done += N;
  }
  return true;
}

// The reported block loop: read a block, report the count before it, write it; on while the
// block was full, the status 0 and the flag clear.
int32_t CopyBlocks(int Src, int Dst, int64_t Size, const TFileCopyFeedBack& FeedBack,
                   int64_t& Copied) {
  std::vector<char> Buf(kBlockSize);
  int32_t Status = 0;
  for (;;) {
    int64_t Got = 0;
    if (ReadBlock(Src, Buf.data(), kBlockSize, Got) < 0) Status = -4;
    if (FeedBack) FeedBack(Copied, Size);
    Copied += Got;
    if (Got > 0 && !WriteBlock(Dst, Buf.data(), Got)) Status = -3;
    if (Got != kBlockSize || Status != 0 || gAbort.load(std::memory_order_relaxed)) return Status;
  }
}

// The same without reports: the kernel copies while it can; read and write finish the file
// (and tell a read failure from a write failure when the kernel call fails).
int32_t CopyUnreported(int Src, int Dst, int64_t& Copied) {
  for (;;) {
    if (gAbort.load(std::memory_order_relaxed)) return 0;
    const ssize_t N = ::copy_file_range(Src, nullptr, Dst, nullptr, kKernelChunk, 0);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Copied += N;
  }
  std::vector<char> Buf(kPlainBuffer);
  for (;;) {
    int64_t Got = 0;
    const bool ReadFailed = ReadBlock(Src, Buf.data(), static_cast<int64_t>(Buf.size()), Got) < 0;
    Copied += Got;
    if (Got > 0 && !WriteBlock(Dst, Buf.data(), Got)) return -3;
    if (ReadFailed) return -4;
    if (Got < static_cast<int64_t>(Buf.size()) || gAbort.load(std::memory_order_relaxed)) return 0;
  }
}

}  // namespace

namespace detail {

void ClearAbortFlag() noexcept {
  gAbort.store(false);
}

bool AbortRequested() noexcept {
  return gAbort.load();
}

int32_t CopyHostFile(const std::string& HostSource, const String& SourceName,
                     const std::string& HostDest, bool CopyAttrib,
                     const TFileCopyFeedBack& FeedBack, TCopyMode Mode) {
  TFd Src(OpenNonBlocking(HostSource, O_RDONLY));
  if (Src.Get() < 0) RaiseInOutError(errno, "Cannot open file for reading", SourceName);
  struct stat SrcSt {};
  if (::fstat(Src.Get(), &SrcSt) != 0)
    RaiseInOutError(errno, "Cannot open file for reading", SourceName);
  const int64_t Size = SrcSt.st_size;
  if (FeedBack) FeedBack(0, Size);

  int32_t Status = 0;
  bool Regular = false;
  TFd Dst;
  // Other writers are denied through the shared lock that qbl file streams respect.
  if (::flock(Src.Get(), LOCK_SH | LOCK_NB) != 0) {
    Status = -1;
  } else {
    Dst.Reset(OpenDestination(HostDest, SrcSt, Regular));
    if (Dst.Get() < 0) Status = -2;
  }

  int64_t Copied = 0;
  if (Status == 0) {
    Status = Mode == cmKernel ? CopyUnreported(Src.Get(), Dst.Get(), Copied)
                              : CopyBlocks(Src.Get(), Dst.Get(), Size, FeedBack, Copied);
  }
  if (Status == 0 && Regular) {
    const struct timespec Times[2] = {{0, UTIME_OMIT}, SrcSt.st_mtim};
    ::futimens(Dst.Get(), Times);
    if (CopyAttrib) ::fchmod(Dst.Get(), (SrcSt.st_mode & 0777) | S_IWUSR);
  }
  if (FeedBack) FeedBack(Copied, Size);
  if (!Dst.Close() && Status == 0) Status = -3;
  return Status;
}

}  // namespace detail

int32_t FileCopyFeedBk(const String& SourceFile, const String& Destination, bool CopyAttrib,
                       const TFileCopyFeedBack& FeedBack) {
  detail::ClearAbortFlag();
  String Dest = Destination;
  if (DirExists(Dest)) Dest = EnsureTrailingBkSlash(Dest) + StripPath(SourceFile);
  return detail::CopyHostFile(ToHostPath(SourceFile), SourceFile, ToHostPath(Dest), CopyAttrib,
                              FeedBack, FeedBack ? detail::cmBlocks : detail::cmKernel);
}

void AbortAnyFileCopying() noexcept {
  gAbort.store(true);
}

}  // namespace qbl
