// SPDX-License-Identifier: MIT
// Copying a directory tree: directories recreated, files copied with reports, links recreated.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/copy_internal.h"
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
class TTreeCopy final : public detail::TTreeVisitor {
 public:
  TTreeCopy(bool CopyAttrib, const TTreeCopyFeedBack& FeedBack, const TTreeCopyFailure& OnFailure,
            const String& Dst)
      : FCopyAttrib(CopyAttrib), FFeedBack(FeedBack), FOnFailure(OnFailure), FDstPath(Dst) {}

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
    detail::WalkTree(Source, Src, *this);
    return FFailed;
  }

  std::vector<detail::TListedEntry> Entered(const detail::TDirCursor& At,
                                            const String& Path) override {
    int ListError = 0;
    std::vector<detail::TListedEntry> Entries = detail::ListEntries(At.Fd(), u"*", &ListError);
    if (ListError != 0) Fail(Path, ListError);
    return Entries;
  }

  bool Visit(const detail::TDirCursor& At, const String& Path,
             const detail::TListedEntry& E) override {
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
      CopyFile(detail::FdPath(At.Fd(), E.HostName), Path + E.Name,
               detail::FdPath(FDst.Fd(), E.HostName), FDstPath.Path() + E.Name);
    }
    return false;
  }

  void Left(const detail::TDirCursor&, const String& Path, const detail::TListedEntry& E,
            int Error) override {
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
  void Fail(const String& Name, int Code) {
    ++FFailed;
    if (FOnFailure) FOnFailure(Name, Code);
  }

  // True for the destination directory met inside the source.
  bool IsDestination(int DirFd, const char* Name) const {
    struct stat St {};
    return FHaveDest && ::fstatat(DirFd, Name, &St, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameEntry(St, FDest);
  }

  void CopyFile(const std::string& From, const String& SrcName, const std::string& To,
                const String& DstName) {
    FCurrentName = DstName;
    ++FCount;
    const auto Relay = [this](int64_t Bytes, int64_t Size) {
      FLastBytes = Bytes;
      FLastSize = Size;
      FFeedBack(Bytes, Size, FCurrentName, FCount);
    };
    detail::TCopyOptions Options;
    Options.Mode = FFeedBack ? detail::cmBlocks : detail::cmKernel;
    Options.FollowDestLink = false;
    detail::TCopyResult Result;
    try {
      Result = detail::CopyHostFile(From, SrcName, To, FCopyAttrib,
                                    FFeedBack ? TFileCopyFeedBack(Relay) : nullptr, Options);
    } catch (const EInOutError& E) {
      Result = {-1, E.ErrorCode()};
    }
    if (FFeedBack) FFeedBack(FLastBytes, FLastSize, FCurrentName, FCount);
    if (Result.Status != 0) Fail(DstName, Result.Error);
  }

  bool FCopyAttrib;
  const TTreeCopyFeedBack& FFeedBack;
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
};

}  // namespace

namespace detail {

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
  return TTreeCopy(CopyAttrib, FeedBack, OnFailure, Dst).Run(HostSrc, Src, HostDst);
}

int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                     const TTreeCopyFeedBack& FeedBack) {
  return CopyFileTree(SourceDir, DestDir, CopyAttrib, FeedBack, nullptr);
}

}  // namespace qbl
