// SPDX-License-Identifier: MIT
// Copying a directory tree: directories recreated, files copied with reports, links recreated.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/copy_internal.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/filesystem.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

bool SameEntry(const struct stat& A, const struct stat& B) {
  return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// The state of one tree copy.
class TTreeCopy {
 public:
  TTreeCopy(bool CopyAttrib, const TTreeCopyFeedBack& FeedBack)
      : FCopyAttrib(CopyAttrib), FFeedBack(FeedBack) {}

  void Run(const std::string& HostSrc, const String& Src, const std::string& HostDst,
           const String& Dst) {
    if (!ForceDirectories(HostDst)) return;
    FHaveDest = ::stat(HostDst.c_str(), &FDest) == 0;
    CopyDir(HostSrc, Src, HostDst, Dst, false);
  }

 private:
  void CopyDir(const std::string& HostSrc, const String& Src, const std::string& HostDst,
               const String& Dst, bool NoFollow) {
    ForceDirectories(HostDst);
    for (const detail::TListedEntry& E : detail::ListEntries(HostSrc, u"*", NoFollow)) {
      if (detail::AbortRequested()) return;
      const std::string From = HostSrc + E.HostName;
      const std::string To = HostDst + E.HostName;
      if (E.Kind & faDirectory) {
        if (!IsDestination(From))
          CopyDir(From + "/", Src + E.Name + u"/", To + "/", Dst + E.Name + u"/", true);
      } else if (E.Kind & faSymLink) {
        detail::CopySymLink(From, To);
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
    if (FFeedBack) {
      detail::CopyHostFile(From, SrcName, To, FCopyAttrib, Relay, detail::cmBlocks);
      FFeedBack(FLastBytes, FLastSize, FCurrentName, FCount);
    } else {
      detail::CopyHostFile(From, SrcName, To, FCopyAttrib, nullptr, detail::cmKernel);
    }
  }

  bool FCopyAttrib;
  const TTreeCopyFeedBack& FFeedBack;
  bool FHaveDest = false;
  struct stat FDest {};
  String FCurrentName;
  int32_t FCount = 0;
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

void CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                  const TTreeCopyFeedBack& FeedBack) {
  detail::ClearAbortFlag();
  const String Src = EnsureTrailingBkSlash(SourceDir);
  const String Dst = EnsureTrailingBkSlash(DestDir);
  const std::string HostSrc = ToHostPath(Src);
  const std::string HostDst = ToHostPath(Dst);
  if (HostSrc == HostDst) return;
  struct stat A {
  }, B{};
  if (::stat(HostSrc.c_str(), &A) == 0 && ::stat(HostDst.c_str(), &B) == 0 && SameEntry(A, B)) {
    return;
  }
  TTreeCopy(CopyAttrib, FeedBack).Run(HostSrc, Src, HostDst, Dst);
}

}  // namespace qbl
