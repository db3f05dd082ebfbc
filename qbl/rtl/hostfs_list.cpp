// SPDX-License-Identifier: MIT
// Directory listings: the entries of one directory that match a name mask and an attribute filter.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/hostfs_internal.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl {
namespace {

// The kind bits of a listed entry from its d_type; -1 when the listing does not say.
int32_t KindFromType(unsigned char Type) {
  switch (Type) {
    case DT_DIR:
      return faDirectory;
    case DT_LNK:
      return faSymLink;
    case DT_REG:
      return faArchive;
    case DT_UNKNOWN:
      return -1;
    default:
      return faSysFile;
  }
}

DIR* AsDir(void* P) {
  return static_cast<DIR*>(P);
}

// A directory stream over the descriptor Fd (-1: the open failed with OpenError); nullptr with
// Error set when there is none. The stream owns Fd from here on.
DIR* OpenStream(int Fd, int OpenError, int& Error) {
  if (Fd < 0) {
    Error = OpenError;
    return nullptr;
  }
  DIR* D = ::fdopendir(Fd);
  if (D == nullptr) {
    Error = errno;
    detail::TFd Owner(Fd);
  }
  return D;
}

}  // namespace

TDirLister::TDirLister(const std::string& HostDir, StringView Mask, int32_t Filter, bool NoFollow)
    : FMask(Mask), FMatchAll(Mask == u"*" || Mask == u"*.*"), FFilter(Filter) {
  const std::string Dir = HostDir.empty() ? std::string(".") : HostDir;
  const int Fd = detail::OpenFd(Dir.c_str(), O_RDONLY | O_DIRECTORY | (NoFollow ? O_NOFOLLOW : 0));
  const int OpenError = errno == ELOOP && NoFollow ? ENOTDIR : errno;
  FDir = OpenStream(Fd, OpenError, FError);
}

TDirLister::TDirLister(int DirFd, StringView Mask, int32_t Filter)
    : FMask(Mask), FMatchAll(Mask == u"*" || Mask == u"*.*"), FFilter(Filter) {
  // A descriptor of its own: fdopendir takes over the one it is given, and reading moves it.
  const int Fd = detail::OpenFdAt(DirFd, ".", O_RDONLY | O_DIRECTORY);
  FDir = OpenStream(Fd, errno, FError);
}

TDirLister::~TDirLister() {
  if (FDir != nullptr) ::closedir(AsDir(FDir));
}

bool TDirLister::IsDotEntry() const noexcept {
  return FHostName != nullptr && FHostName[0] == '.' &&
         (FHostName[1] == 0 || (FHostName[1] == '.' && FHostName[2] == 0));
}

bool TDirLister::Next() {
  if (FDir == nullptr || FMask.empty()) return false;
  for (;;) {
    errno = 0;
    const dirent* E = ::readdir(AsDir(FDir));
    if (E == nullptr) {
      FError = errno;
      ::closedir(AsDir(FDir));
      FDir = nullptr;
      FHostName = nullptr;
      return false;
    }
    FHostName = E->d_name;
    FStatted = false;
    FNameValid = false;
    int32_t Kind = KindFromType(E->d_type);
    if (Kind < 0) {
      Kind = Stat() ? detail::AttrFromMode(FMode, FHostName) & ~(faReadOnly | faHidden) : faArchive;
    }
    if (detail::IsHiddenName(FHostName)) Kind |= faHidden;
    FKind = Kind;
    if ((Kind & (faHidden | faSysFile | faDirectory) & ~FFilter) != 0) continue;
    if (FMatchAll || MatchesFileMask(Name(), FMask)) return true;
  }
}

const String& TDirLister::Name() {
  if (!FNameValid) {
    FName = FHostName != nullptr ? FromHostName(FHostName) : String();
    FNameValid = true;
  }
  return FName;
}

bool TDirLister::Stat() {
  if (FStatted) return true;
  if (FDir == nullptr || FHostName == nullptr) return false;
  struct stat St {};
  if (::fstatat(::dirfd(AsDir(FDir)), FHostName, &St, AT_SYMLINK_NOFOLLOW) != 0) return false;
  FMode = St.st_mode;
  FSize = St.st_size;
  FTime = TFileTime{St.st_mtim.tv_sec, static_cast<int32_t>(St.st_mtim.tv_nsec)};
  FStatted = true;
  return true;
}

int32_t TDirLister::Attr() {
  if (!Stat()) return FKind;
  return detail::AttrFromMode(FMode, FHostName);
}

int64_t TDirLister::Size() {
  return Stat() ? FSize : 0;
}

TFileTime TDirLister::LastWriteTime() {
  return Stat() ? FTime : TFileTime{};
}

}  // namespace qbl
