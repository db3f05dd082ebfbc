// SPDX-License-Identifier: MIT
// Copying a directory tree: directories recreated, files copied with reports, links recreated.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/copy_internal.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

bool SameEntry(const struct stat& A, const struct stat& B) {
  return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Makes HostDir a directory of the destination without following a link there: an existing
// directory is taken, anything else in its place (a link, a file) is refused. 0 or the errno
// value.
int MakeDestDir(const std::string& HostDir) {
  if (::mkdir(HostDir.c_str(), 0777) == 0) return 0;
  const int Code = errno;
  struct stat St {};
  if (Code == EEXIST && ::lstat(HostDir.c_str(), &St) == 0) return S_ISDIR(St.st_mode) ? 0 : EEXIST;
  return Code;
}

// The state of one tree copy.
class TTreeCopy {
 public:
  TTreeCopy(bool CopyAttrib, const TTreeCopyFeedBack& FeedBack, const TTreeCopyFailure& OnFailure)
      : FCopyAttrib(CopyAttrib), FFeedBack(FeedBack), FOnFailure(OnFailure) {}

  int32_t Run(const std::string& HostSrc, const String& Src, const std::string& HostDst,
              const String& Dst) {
    // The destination named by the caller is created with its parents and may be reached
    // through a link; below it nothing is followed.
    errno = 0;
    if (!ForceDirectories(HostDst)) {
      Fail(Dst, errno != 0 ? errno : ENOTDIR);
    } else {
      FHaveDest = ::stat(HostDst.c_str(), &FDest) == 0;
      CopyEntries(HostSrc, Src, HostDst, Dst, false);
    }
    return FFailed;
  }

 private:
  void Fail(const String& Name, int Code) {
    ++FFailed;
    if (FOnFailure) FOnFailure(Name, Code);
  }

  void CopyEntries(const std::string& HostSrc, const String& Src, const std::string& HostDst,
                   const String& Dst, bool NoFollow) {
    int ListError = 0;
    const std::vector<detail::TListedEntry> Entries =
        detail::ListEntries(HostSrc, u"*", NoFollow, &ListError);
    if (ListError != 0) Fail(Src, ListError);
    for (const detail::TListedEntry& E : Entries) {
      if (FileCopyAborted()) return;
      const std::string From = HostSrc + E.HostName;
      const std::string To = HostDst + E.HostName;
      if (E.Kind & faDirectory) {
        if (IsDestination(From)) continue;
        if (const int Code = MakeDestDir(To); Code != 0) {
          Fail(Dst + E.Name + u"/", Code);
        } else {
          CopyEntries(From + "/", Src + E.Name + u"/", To + "/", Dst + E.Name + u"/", true);
        }
      } else if (E.Kind & faSymLink) {
        if (const int Code = detail::CopySymLink(From, To); Code != 0) Fail(Dst + E.Name, Code);
      } else if ((E.Kind & faSysFile) == 0) {
        CopyFile(From, Src + E.Name, To, Dst + E.Name);
      }
    }
  }

  // True for the destination directory met inside the source.
  bool IsDestination(const std::string& HostDir) const {
    struct stat St {};
    return FHaveDest && ::lstat(HostDir.c_str(), &St) == 0 && SameEntry(St, FDest);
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
  bool FHaveDest = false;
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
  return TTreeCopy(CopyAttrib, FeedBack, OnFailure).Run(HostSrc, Src, HostDst, Dst);
}

int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                     const TTreeCopyFeedBack& FeedBack) {
  return CopyFileTree(SourceDir, DestDir, CopyAttrib, FeedBack, nullptr);
}

}  // namespace qbl
