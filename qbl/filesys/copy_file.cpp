// SPDX-License-Identifier: MIT
// Copying one file with progress reports, and the abort flag.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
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
constexpr std::size_t kKernelChunk = std::size_t{8} << 20;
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

// Opens without blocking on a pipe or device (O_NONBLOCK has no effect on regular files, so it is
// cleared only on other kinds, once `MakeBlocking` has seen what the descriptor is).
int OpenNonBlocking(const std::string& Path, int Flags, mode_t Mode = 0) {
  return ::open(Path.c_str(), Flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, Mode);
}

void MakeBlocking(int Fd, const struct stat& St) {
  if (!S_ISREG(St.st_mode)) ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
}

// Opens the destination for replacing, or -1. An existing file is emptied only after it has
// been found writable by the read-only rule and not to be the source itself.
int OpenDestination(const std::string& Path, const struct stat& Source, bool& Regular) {
  int Fd = OpenNonBlocking(Path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (Fd >= 0) {
    Regular = true;
    return Fd;
  }
  if (errno != EEXIST) return -1;
  Fd = OpenNonBlocking(Path, O_WRONLY);
  if (Fd < 0) return -1;
  struct stat St {};
  const bool Refused = ::fstat(Fd, &St) != 0 || (St.st_mode & S_IWUSR) == 0 ||
                       (St.st_dev == Source.st_dev && St.st_ino == Source.st_ino);
  Regular = S_ISREG(St.st_mode);
  if (Refused || (Regular && St.st_size > 0 && ::ftruncate(Fd, 0) != 0)) {
    ::close(Fd);
    return -1;
  }
  MakeBlocking(Fd, St);
  return Fd;
}

// Reads until Count bytes arrived or the end of the file. Returns false when a read fails; Got
// holds the bytes that arrived before.
bool ReadFull(int Fd, char* Buf, int64_t Count, int64_t& Got) {
  Got = 0;
  while (Got < Count) {
    const ssize_t N = ::read(Fd, Buf + Got, static_cast<std::size_t>(Count - Got));
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return false;
    if (N == 0) break;
    Got += N;
  }
  return true;
}

bool WriteFull(int Fd, const char* Buf, int64_t Count, int64_t& Done) {
  Done = 0;
  while (Done < Count) {
    const ssize_t N = ::write(Fd, Buf + Done, static_cast<std::size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return false;
    Done += N;
  }
  return true;
}

bool WriteFull(int Fd, const char* Buf, int64_t Count) {
  int64_t Done = 0;
  return WriteFull(Fd, Buf, Count, Done);
}

// The reported block loop on a source that is not a regular file: read a block, report the
// count before it, write it; on while the block was full, the status 0 and the flag clear.
int32_t CopyBlocksPlain(int Src, int Dst, int64_t Size, const TFileCopyFeedBack& FeedBack,
                        int64_t& Copied) {
  std::vector<char> Buf(kBlockSize);
  int32_t Status = 0;
  for (;;) {
    int64_t Got = 0;
    if (!ReadFull(Src, Buf.data(), kBlockSize, Got)) Status = -4;
    if (FeedBack) FeedBack(Copied, Size);
    Copied += Got;
    if (Got > 0 && !WriteFull(Dst, Buf.data(), Got)) Status = -3;
    if (Got != kBlockSize || Status != 0 || gAbort.load(std::memory_order_relaxed)) return Status;
  }
}

// The same loop on a regular file, with the same blocks, reports and results, but fewer system
// calls: the source is read ahead in large pieces (a read of a regular file returns less than
// asked only at its end or at a failure, so each block holds what one read of 8192 bytes would
// return), and the blocks are written from the read-ahead buffer in runs. The first block is
// written at once, and every run is written before the copy ends, so a destination that takes
// nothing fails on the first block, and an abort or the end leaves exactly the blocks reported.
// A write that fails later is seen when its run is written: the reports of the rest of that run
// have then been made, and the final report counts up to the end of the failing block.
class TBlockCopier {
 public:
  // The read-ahead buffer holds the whole of a small file (and one block more, to see its end
  // in the same read), at most 1 MiB; it is not cleared, only read into.
  TBlockCopier(int Src, int Dst, int64_t Size)
      : FSrc(Src),
        FDst(Dst),
        FCapacity(std::clamp((Size / kBlockSize + 2) * kBlockSize, 2 * kBlockSize, kReadAhead)),
        FBuf(std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(FCapacity))) {}

  int32_t Run(int64_t Size, const TFileCopyFeedBack& FeedBack, int64_t& Copied) {
    int32_t Status = 0;
    for (bool First = true;; First = false) {
      if (FEnd - FPos < kBlockSize && !FAtEnd) {
        if (!Flush(Copied)) return -3;
        Refill();
      }
      const int64_t Got = std::min(kBlockSize, FEnd - FPos);
      FPos += Got;
      // A block read fails when it reaches the failure; a full block before it succeeds.
      if (FReadFailed && Got < kBlockSize) Status = -4;
      if (FeedBack) FeedBack(Copied, Size);
      Copied += Got;
      const bool Last = Got != kBlockSize || Status != 0 || gAbort.load(std::memory_order_relaxed);
      if ((First || Last) && !Flush(Copied)) return -3;
      if (Last) return Status;
    }
  }

 private:
  static constexpr int64_t kReadAhead = int64_t{1} << 20;

  // Writes the blocks read but not yet written; on a failure, Copied becomes the end of the
  // block that failed.
  bool Flush(int64_t& Copied) {
    const int64_t Pending = FPos - FWritten;
    int64_t Done = 0;
    const bool Ok = WriteFull(FDst, FBuf.get() + FWritten, Pending, Done);
    FWritten += Done;
    if (!Ok)
      Copied = std::min(Copied, (Copied - Pending + Done) / kBlockSize * kBlockSize + kBlockSize);
    return Ok;
  }

  // Moves the unread rest to the front and reads until the buffer is full, the file ends or a
  // read fails (the failure then lies right after the bytes read).
  void Refill() {
    std::copy(FBuf.get() + FPos, FBuf.get() + FEnd, FBuf.get());
    FEnd -= FPos;
    FPos = 0;
    FWritten = 0;
    int64_t Got = 0;
    FReadFailed = !ReadFull(FSrc, FBuf.get() + FEnd, FCapacity - FEnd, Got);
    FEnd += Got;
    FAtEnd = FReadFailed || FEnd < FCapacity;
  }

  int FSrc;
  int FDst;
  int64_t FCapacity;
  std::unique_ptr<char[]> FBuf;
  int64_t FPos = 0;      // the next block starts here
  int64_t FEnd = 0;      // end of the bytes read
  int64_t FWritten = 0;  // the bytes before this are written
  bool FAtEnd = false;
  bool FReadFailed = false;
};

// The same without reports: the kernel copies while it can; read and write finish the file
// (and tell a read failure from a write failure when the kernel call fails).
int32_t CopyUnreported(int Src, int Dst, int64_t Size, int64_t& Copied) {
  while (Copied < Size) {
    if (gAbort.load(std::memory_order_relaxed)) return 0;
    const ssize_t N = ::copy_file_range(Src, nullptr, Dst, nullptr, kKernelChunk, 0);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Copied += N;
  }
  // The size is reached or the kernel call says nothing more: usually the end, which one small
  // read confirms (a file that grew, or one whose size the file system does not tell, goes on).
  char Probe[512];
  int64_t Got = 0;
  if (!ReadFull(Src, Probe, sizeof Probe, Got)) return -4;
  if (Got == 0) return 0;
  Copied += Got;
  if (!WriteFull(Dst, Probe, Got)) return -3;
  std::vector<char> Buf(kPlainBuffer);
  for (;;) {
    if (gAbort.load(std::memory_order_relaxed)) return 0;
    const bool ReadOk = ReadFull(Src, Buf.data(), static_cast<int64_t>(Buf.size()), Got);
    Copied += Got;
    if (Got > 0 && !WriteFull(Dst, Buf.data(), Got)) return -3;
    if (!ReadOk) return -4;
    if (Got < static_cast<int64_t>(Buf.size())) return 0;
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
  // Other writers are denied through the shared lock that qbl file streams respect (a file
  // system without locks does not stop the copy).
  if (::flock(Src.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    Status = -1;
  } else {
    Dst.Reset(OpenDestination(HostDest, SrcSt, Regular));
    if (Dst.Get() < 0) Status = -2;
  }

  int64_t Copied = 0;
  if (Status == 0) {
    if (Mode == cmKernel) {
      Status = CopyUnreported(Src.Get(), Dst.Get(), Size, Copied);
    } else if (S_ISREG(SrcSt.st_mode)) {
      Status = TBlockCopier(Src.Get(), Dst.Get(), Size).Run(Size, FeedBack, Copied);
    } else {
      Status = CopyBlocksPlain(Src.Get(), Dst.Get(), Size, FeedBack, Copied);
    }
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
