// SPDX-License-Identifier: MIT
// Copying a directory tree: directories recreated, files copied with reports, links recreated.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/copy_internal.h"
#include "qbl/filesys/copy_pool_internal.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

bool SameEntry(const struct stat& A, const struct stat& B) {
  return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Makes Name a directory in the destination directory open as DirFd without following a link
// there: an existing directory is taken, anything else in its place (a link, a file) is refused.
// 0 or the errno value.
int MakeDestDir(int DirFd, const char* Name) {
  if (::mkdirat(DirFd, Name, 0777) == 0) return 0;
  const int Code = errno;
  struct stat St {};
  if (Code == EEXIST && ::fstatat(DirFd, Name, &St, AT_SYMLINK_NOFOLLOW) == 0) {
    return S_ISDIR(St.st_mode) ? 0 : EEXIST;
  }
  return Code;
}

// The state of one tree copy: the source walked by descriptor, the destination followed level
// by level with a cursor of its own, so neither path ever needs to fit in one system call.
// Without per-block reports the files are copied by a pool of workers while the walk goes on;
// everything the callbacks receive still comes on the caller's thread in the walk's order.
class TTreeCopy final : public detail::TTreeVisitor {
 public:
  TTreeCopy(bool CopyAttrib, const TTreeCopyFeedBack& FeedBack,
            const detail::TTreeFileDone& OnFileDone, const TTreeCopyFailure& OnFailure,
            const String& Dst)
      : FCopyAttrib(CopyAttrib),
        FFeedBack(FeedBack),
        FOnFileDone(OnFileDone),
        FOnFailure(OnFailure),
        FDstPath(Dst) {}

  int32_t Run(const std::string& HostSrc, const String& Src, const std::string& HostDst) {
    // The destination named by the caller is created with its parents and may be reached
    // through a link; below it nothing is followed.
    errno = 0;
    if (!ForceDirectories(HostDst)) {
      Fail(FDstPath.Path(), errno != 0 ? errno : ENOTDIR);
      return FFailed;
    }
    if (const int Code = FDst.Open(HostDst, false); Code != 0) {
      Fail(FDstPath.Path(), Code);
      return FFailed;
    }
    FHaveDest = ::fstat(FDst.Fd(), &FDest) == 0;
    detail::TDirCursor Source;
    if (const int Code = Source.Open(HostSrc, false); Code != 0) {
      Fail(Src, Code);
      return FFailed;
    }
    if (!FFeedBack) {
      FPool =
          std::make_unique<detail::TCopyPool>(detail::PoolShapeForFreeDescriptors(), FCopyAttrib);
      if (FPool->Workers() == 0) FPool.reset();
    }
    detail::WalkTree(Source, Src, *this);
    if (FPool) FPool->ReportAll(FReport);
    return FFailed;
  }

  std::vector<detail::TListedEntry> Entered(const detail::TDirCursor& At,
                                            const String& Path) override {
    if (FPool) FPool->LeaveDir();
    int ListError = 0;
    std::vector<detail::TListedEntry> Entries = detail::ListEntries(At.Fd(), u"*", &ListError);
    if (ListError != 0) Fail(Path, ListError);
    return Entries;
  }

  bool Visit(const detail::TDirCursor& At, const String& Path,
             const detail::TListedEntry& E) override {
    if (FPool) FPool->ReportDone(FReport);
    const char* Name = E.HostName.c_str();
    if (E.Kind & faDirectory) {
      if (IsDestination(At.Fd(), Name)) return false;
      int Code = MakeDestDir(FDst.Fd(), Name);
      if (Code == 0) Code = FDst.Down(Name);
      if (Code != 0) {
        Fail(FDstPath.Path() + E.Name + u"/", Code);
        return false;
      }
      FDstPath.Push(E.Name);
      return true;
    }
    if (E.Kind & faSymLink) {
      const int Code = detail::CopySymLink(detail::FdPath(At.Fd(), E.HostName),
                                           detail::FdPath(FDst.Fd(), E.HostName));
      if (Code != 0) Fail(FDstPath.Path() + E.Name, Code);
    } else if ((E.Kind & faSysFile) == 0) {
      CopyFile(At.Fd(), E.HostName, Path + E.Name, FDstPath.Path() + E.Name);
    }
    return false;
  }

  void Left(const detail::TDirCursor&, const String& Path, const detail::TListedEntry& E,
            int Error) override {
    if (FPool) FPool->LeaveDir();
    if (Error != 0) Fail(Path + E.Name + u"/", Error);
    FDstPath.Pop();
    if (const int Code = FDst.Up(); Code != 0) Lost(FDstPath.Path(), Code);
  }

  void Lost(const String& Path, int Error) override {
    Fail(Path, Error);
    FLost = true;
  }

  bool Stopped() override { return FLost || FileCopyAborted(); }

 private:
  // An entry that did not arrive; with a pool it waits for the files queued before it.
  void Fail(const String& Name, int Code) {
    if (FPool) {
      FPool->QueueFailure(Name, Code);
    } else {
      Report(Name, Code);
    }
  }

  void Report(const String& Name, int Code) {
    ++FFailed;
    if (FOnFailure) FOnFailure(Name, Code);
  }

  // A file is done: told to the caller, and a failure reported.
  void FileDone(const String& Name, const detail::TCopyResult& Result) {
    if (FOnFileDone) FOnFileDone(Name, Result.Bytes, Result.Status == 0);
    if (Result.Status != 0) Report(Name, Result.Error);
  }

  // Hands back what the pool did, in the walk's order.
  void Reported(detail::TPoolEntry& E) {
    if (E.Raised) std::rethrow_exception(E.Raised);
    if (E.State == detail::TPoolEntry::Failure) {
      Report(E.Name, E.Result.Error);
    } else if (E.State == detail::TPoolEntry::Done) {
      FileDone(E.Name, E.Result);
    }
  }

  // True for the destination directory met inside the source.
  bool IsDestination(int DirFd, const char* Name) const {
    struct stat St {};
    return FHaveDest && ::fstatat(DirFd, Name, &St, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameEntry(St, FDest);
  }

  void CopyFile(int SrcDir, const std::string& HostName, const String& SrcName,
                const String& DstName) {
    // Queued to the pool; without a descriptor to hold the directories for it, copied here once
    // the files before it are done.
    if (FPool) {
      if (FPool->QueueFile(SrcDir, FDst.Fd(), HostName, SrcName, DstName, FReport)) return;
      FPool->ReportAll(FReport);
    }
    FCurrentName = DstName;
    ++FCount;
    const auto Relay = [this](int64_t Bytes, int64_t Size) {
      FLastBytes = Bytes;
      FLastSize = Size;
      FFeedBack(Bytes, Size, FCurrentName, FCount);
    };
    const detail::TCopyResult Result =
        detail::CopyTreeFile(SrcDir, FDst.Fd(), HostName, SrcName, FCopyAttrib,
                             FFeedBack ? TFileCopyFeedBack(Relay) : nullptr);
    if (FFeedBack) FFeedBack(FLastBytes, FLastSize, FCurrentName, FCount);
    FileDone(DstName, Result);
  }

  bool FCopyAttrib;
  const TTreeCopyFeedBack& FFeedBack;
  const detail::TTreeFileDone& FOnFileDone;
  const TTreeCopyFailure& FOnFailure;
  detail::TDirCursor FDst;
  detail::TPathBuilder FDstPath;
  bool FHaveDest = false;
  bool FLost = false;
  struct stat FDest {};
  String FCurrentName;
  int32_t FCount = 0;
  int32_t FFailed = 0;
  int64_t FLastBytes = 0;
  int64_t FLastSize = 0;
  std::unique_ptr<detail::TCopyPool> FPool;
  const detail::TPoolReport FReport = [this](detail::TPoolEntry& E) { Reported(E); };
};

// Copies SourceDir into DestDir unless both are the same directory.
int32_t CopyTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                 const TTreeCopyFeedBack& FeedBack, const detail::TTreeFileDone& OnFileDone,
                 const TTreeCopyFailure& OnFailure) {
  ClearFileCopyAbort();
  const String Src = EnsureTrailingBkSlash(SourceDir);
  const String Dst = EnsureTrailingBkSlash(DestDir);
  const std::string HostSrc = ToHostPath(Src);
  const std::string HostDst = ToHostPath(Dst);
  if (HostSrc == HostDst) return 0;
  struct stat A {
  }, B{};
  if (::stat(HostSrc.c_str(), &A) == 0 && ::stat(HostDst.c_str(), &B) == 0 && SameEntry(A, B)) {
    return 0;
  }
  return TTreeCopy(CopyAttrib, FeedBack, OnFileDone, OnFailure, Dst).Run(HostSrc, Src, HostDst);
}

}  // namespace

namespace detail {

TCopyResult CopyTreeFile(int SrcDir, int DstDir, const std::string& HostName, const String& SrcName,
                         bool CopyAttrib, const TFileCopyFeedBack& FeedBack) {
  TCopyOptions Options;
  Options.Mode = FeedBack ? cmBlocks : cmKernel;
  Options.FollowDestLink = false;
  try {
    return CopyHostFile(FdPath(SrcDir, HostName), SrcName, FdPath(DstDir, HostName), CopyAttrib,
                        FeedBack, Options);
  } catch (const EInOutError& E) {
    return {-1, E.ErrorCode()};
  }
}

int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                     const TTreeFileDone& OnFileDone, const TTreeCopyFailure& OnFailure) {
  return CopyTree(SourceDir, DestDir, CopyAttrib, nullptr, OnFileDone, OnFailure);
}

int CopySymLink(const std::string& HostSource, const std::string& HostDest) {
  std::vector<char> Target(256);
  for (;;) {
    const ssize_t N = ::readlink(HostSource.c_str(), Target.data(), Target.size());
    if (N < 0) return errno;
    if (static_cast<std::size_t>(N) < Target.size()) {
      Target.resize(static_cast<std::size_t>(N));
      break;
    }
    Target.resize(Target.size() * 2);
  }
  Target.push_back(0);
  struct stat St {};
  if (::lstat(HostDest.c_str(), &St) == 0) {
    const int Code = DeleteFileEntry(HostDest);
    if (Code != 0) return Code;
  }
  return ::symlink(Target.data(), HostDest.c_str()) == 0 ? 0 : errno;
}

}  // namespace detail

int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                     const TTreeCopyFeedBack& FeedBack, const TTreeCopyFailure& OnFailure) {
  return CopyTree(SourceDir, DestDir, CopyAttrib, FeedBack, nullptr, OnFailure);
}

int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                     const TTreeCopyFeedBack& FeedBack) {
  return CopyFileTree(SourceDir, DestDir, CopyAttrib, FeedBack, nullptr);
}

}  // namespace qbl
