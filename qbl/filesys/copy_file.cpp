// SPDX-License-Identifier: MIT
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
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// Lock-free, so setting it is safe in a signal handler.
std::atomic<bool> gAbort{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr std::size_t kBlockSize = 8192;
// Without reports: the kernel copies this much per call, and the abort flag is read in between.
constexpr std::size_t kKernelChunk = std::size_t{8} << 20;
constexpr std::size_t kPlainBuffer = std::size_t{1} << 20;

bool Stop(const detail::TCopyOptions& Options) {
  return Options.Abortable && gAbort.load(std::memory_order_relaxed);
}

// Why the destination cannot take the copy (0 when it can): a directory, the source itself
// (another spelling, a hard link, a link to it) or a read-only file are refused before anything
// is created.
int RefuseDestination(const std::string& Path, const struct stat& Source, bool FollowLink) {
  struct stat St {};
  if ((FollowLink ? ::stat(Path.c_str(), &St) : ::lstat(Path.c_str(), &St)) != 0) return 0;
  if (S_ISLNK(St.st_mode)) return 0;  // replaced as the link, not followed
  if (S_ISDIR(St.st_mode)) return EISDIR;
  if (St.st_dev == Source.st_dev && St.st_ino == Source.st_ino) return EEXIST;
  if ((St.st_mode & S_IWUSR) == 0 || ::access(Path.c_str(), W_OK) != 0) return EACCES;
  return 0;
}

// The reported block loop: read a block, report the count before it, write it; on while the
// block was full, the status 0 and the flag clear. The reports stop at the block that failed,
// and Copied then counts to its end, so the final report never moves back.
detail::TCopyResult CopyBlocks(int Src, int Dst, std::vector<char>& Buf, int64_t Size,
                               const TFileCopyFeedBack& FeedBack,
                               const detail::TCopyOptions& Options, int64_t& Copied) {
  for (;;) {
    std::size_t Got = 0;
    const int ReadError = detail::ReadAll(Src, Buf.data(), kBlockSize, Got);
    if (FeedBack) FeedBack(Copied, Size);
    Copied += static_cast<int64_t>(Got);
    if (Got > 0) {
      const int WriteError = detail::WriteAll(Dst, Buf.data(), Got);
      if (WriteError != 0) return {-3, WriteError};
    }
    if (ReadError != 0) return {-4, ReadError};
    if (Got != kBlockSize || Stop(Options)) return {};
  }
}

// The same without reports: the kernel copies while it can; read and write finish the file
// (and tell a read failure from a write failure when the kernel call fails).
detail::TCopyResult CopyUnreported(int Src, int Dst, int64_t Size,
                                   const detail::TCopyOptions& Options, int64_t& Copied) {
  while (Copied < Size) {
    if (Stop(Options)) return {};
    const ssize_t N = detail::RetryAfterSignal(
        [&] { return ::copy_file_range(Src, nullptr, Dst, nullptr, kKernelChunk, 0); });
    if (N <= 0) break;
    Copied += N;
  }
  // The size is reached or the kernel call says nothing more: usually the end, which one small
  // read confirms (a file that grew, or one whose size the file system does not tell, goes on).
  char Probe[512];
  std::size_t Got = 0;
  if (const int Code = detail::ReadAll(Src, Probe, sizeof Probe, Got); Code != 0) return {-4, Code};
  if (Got == 0) return {};
  Copied += static_cast<int64_t>(Got);
  if (const int Code = detail::WriteAll(Dst, Probe, Got); Code != 0) return {-3, Code};
  std::vector<char> Buf(kPlainBuffer);
  for (;;) {
    if (Stop(Options)) return {};
    const int ReadError = detail::ReadAll(Src, Buf.data(), Buf.size(), Got);
    Copied += static_cast<int64_t>(Got);
    if (Got > 0) {
      if (const int Code = detail::WriteAll(Dst, Buf.data(), Got); Code != 0) return {-3, Code};
    }
    if (ReadError != 0) return {-4, ReadError};
    if (Got < Buf.size()) return {};
  }
}

// Gives a finished regular destination the source's time and, with CopyAttrib, its permission
// bits with the owner's write permission added; 0 or the errno value.
int CopyMetadata(int Dst, const struct stat& Source, bool CopyAttrib) {
  const struct timespec Times[2] = {{0, UTIME_OMIT}, Source.st_mtim};
  if (::futimens(Dst, Times) != 0) return errno;
  if (CopyAttrib && ::fchmod(Dst, (Source.st_mode & 0777) | S_IWUSR) != 0) return errno;
  return 0;
}

}  // namespace

namespace detail {

TCopyResult CopyHostFile(const std::string& HostSource, const String& SourceName,
                         const std::string& HostDest, bool CopyAttrib,
                         const TFileCopyFeedBack& FeedBack, const TCopyOptions& Options) {
  TFd Src(OpenFd(HostSource.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
  if (!Src.Valid()) RaiseInOutError(errno, "Cannot open file for reading", SourceName);
  struct stat SrcSt {};
  if (::fstat(Src.Get(), &SrcSt) != 0)
    RaiseInOutError(errno, "Cannot open file for reading", SourceName);
  const int64_t Size = SrcSt.st_size;
  if (FeedBack) FeedBack(0, Size);

  // Everything that can fail for want of memory comes before the destination is created.
  std::vector<char> Buf(Options.Mode == cmBlocks ? kBlockSize : 0);
  TAtomicFile Dst(HostDest, Options.FollowDestLink);
  TCopyResult Result;
  if (const int Refused = RefuseDestination(HostDest, SrcSt, Options.FollowDestLink)) {
    Result = {-2, Refused};
  } else if (const int Code = Dst.Open(); Code != 0) {
    Result = {-2, Code};
  } else if (!S_ISREG(SrcSt.st_mode) && !S_ISDIR(SrcSt.st_mode)) {
    // A pipe, device or socket has no end to copy to: refused rather than copied as empty.
    Result = {-1, EINVAL};
  } else if (::flock(Src.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // Other writers are denied through the shared lock that qbl file streams respect (a file
    // system without locks does not stop the copy).
    Result = {-1, EWOULDBLOCK};
  }

  int64_t Copied = 0;
  if (Result.Status == 0) {
    Result = Options.Mode == cmBlocks
                 ? CopyBlocks(Src.Get(), Dst.Fd(), Buf, Size, FeedBack, Options, Copied)
                 : CopyUnreported(Src.Get(), Dst.Fd(), Size, Options, Copied);
  }
  // A regular destination takes the source's time (and mode); a device or pipe has none to take.
  struct stat DstSt {};
  if (Result.Status == 0 && ::fstat(Dst.Fd(), &DstSt) != 0) Result = {-3, errno};
  if (Result.Status == 0 && S_ISREG(DstSt.st_mode)) {
    if (const int Code = CopyMetadata(Dst.Fd(), SrcSt, CopyAttrib); Code != 0) Result = {-3, Code};
  }
  if (FeedBack) FeedBack(Copied, Size);
  if (Result.Status == 0) {
    if (const int Code = Dst.Commit(); Code != 0) Result = {-3, Code};
  }
  Result.Bytes = Copied;
  return Result;
}

}  // namespace detail

int32_t FileCopyFeedBk(const String& SourceFile, const String& Destination, bool CopyAttrib,
                       const TFileCopyFeedBack& FeedBack) {
  ClearFileCopyAbort();
  String Dest = Destination;
  if (DirExists(Dest)) Dest = EnsureTrailingBkSlash(Dest) + StripPath(SourceFile);
  detail::TCopyOptions Options;
  Options.Mode = FeedBack ? detail::cmBlocks : detail::cmKernel;
  const detail::TCopyResult Result = detail::CopyHostFile(
      ToHostPath(SourceFile), SourceFile, ToHostPath(Dest), CopyAttrib, FeedBack, Options);
  errno = Result.Error;
  return Result.Status;
}

void AbortAnyFileCopying() noexcept {
  gAbort.store(true);
}

bool FileCopyAborted() noexcept {
  return gAbort.load();
}

void ClearFileCopyAbort() noexcept {
  gAbort.store(false);
}

}  // namespace qbl
