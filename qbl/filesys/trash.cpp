// SPDX-License-Identifier: MIT
// Moving files to the user's trash (the freedesktop.org layout: files/ and info/*.trashinfo).
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "qbl/filesys/copy_internal.h"
#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/hostfs_internal.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl {
namespace {

// The home trash directory ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash); empty when there
// is no home to put it in.
std::string TrashDir() {
  const char* Data = std::getenv("XDG_DATA_HOME");
  if (Data != nullptr && Data[0] == '/') return std::string(Data) + "/Trash";
  const char* Home = std::getenv("HOME");
  if (Home == nullptr || Home[0] != '/') {
    const passwd* Pw = ::getpwuid(::getuid());
    Home = Pw != nullptr ? Pw->pw_dir : nullptr;
  }
  if (Home == nullptr || Home[0] != '/') return std::string();
  return std::string(Home) + "/.local/share/Trash";
}

// Creates Dir (mode 0700) unless it exists as a directory.
bool EnsurePrivateDir(const std::string& Dir) {
  if (::mkdir(Dir.c_str(), 0700) == 0) return true;
  struct stat St {};
  return errno == EEXIST && ::stat(Dir.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// The path in the percent form of the trash info file: bytes other than unreserved URL
// characters and "/" become %XX.
std::string EscapePath(const std::string& Path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out;
  for (const char Ch : Path) {
    const auto C = static_cast<unsigned char>(Ch);
    const bool Plain = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') ||
                       C == '-' || C == '_' || C == '.' || C == '~' || C == '/';
    if (Plain) {
      Out += Ch;
    } else {
      Out += '%';
      Out += kHex[C >> 4];
      Out += kHex[C & 15];
    }
  }
  return Out;
}

// The N-th candidate name in the trash for Name: Name itself, then "stem.N.ext" (N from 2).
std::string Candidate(const std::string& Name, int N) {
  if (N == 1) return Name;
  const std::size_t Dot = Name.rfind('.');
  if (Dot == std::string::npos || Dot == 0) return Name + "." + std::to_string(N);
  return Name.substr(0, Dot) + "." + std::to_string(N) + Name.substr(Dot);
}

// Reserves a name in the trash by creating its info file exclusively (an existing one is never
// touched) and writes the original path and the deletion time into it; the name, or empty with
// Error set.
std::string ReserveTrashName(const std::string& Trash, const std::string& Name,
                             const std::string& AbsPath, int& Error) {
  char Date[32];
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  ::localtime_r(&Now, &Local);
  std::strftime(Date, sizeof Date, "%Y-%m-%dT%H:%M:%S", &Local);
  const std::string Info =
      "[Trash Info]\nPath=" + EscapePath(AbsPath) + "\nDeletionDate=" + Date + "\n";
  for (int N = 1; N < 100000; ++N) {
    const std::string Cand = Candidate(Name, N);
    const std::string InfoPath = Trash + "/info/" + Cand + ".trashinfo";
    detail::TFd Fd(detail::OpenFd(InfoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (!Fd.Valid()) {
      if (errno == EEXIST) continue;
      Error = errno;
      return std::string();
    }
    struct stat St {};
    const bool Taken = ::lstat((Trash + "/files/" + Cand).c_str(), &St) == 0;
    if (!Taken) {
      Error = detail::WriteAll(Fd.Get(), Info.data(), Info.size());
      if (Error == 0) Error = detail::SyncFd(Fd.Get());
      if (const int Closed = Fd.Close(); Error == 0) Error = Closed;
      if (Error == 0) return Cand;
    }
    Fd.Close();
    ::unlink(InfoPath.c_str());
    if (!Taken) return std::string();
  }
  Error = EEXIST;
  return std::string();
}

// Moves HostPath to Target: renamed on the same file system, else copied whole, flushed, and
// only then removed; 0 or the errno value. A failed move leaves the original in place and no
// copy behind.
int MoveEntry(const std::string& HostPath, const String& Name, const std::string& Target) {
  const int Code = RenameEntry(HostPath, Target);
  if (Code != EXDEV) return Code;
  struct stat St {};
  if (::lstat(HostPath.c_str(), &St) != 0) return errno;
  int Error = EINVAL;
  if (S_ISLNK(St.st_mode)) {
    Error = detail::CopySymLink(HostPath, Target);
  } else if (S_ISREG(St.st_mode)) {
    detail::TCopyOptions Options;
    Options.Abortable = false;
    Options.FollowDestLink = false;
    try {
      Error = detail::CopyHostFile(HostPath, Name, Target, true, nullptr, Options).Error;
    } catch (const EInOutError& E) {
      Error = E.ErrorCode();
    }
  }
  if (Error != 0) return Error;
  Error = DeleteFileEntry(HostPath);
  if (Error != 0) ::unlink(Target.c_str());
  return Error;
}

// Moves one file and writes its info file; 0 or the errno value (the info file is removed
// again when the move fails).
int MoveOneToTrash(const std::string& Trash, const std::string& HostPath, const String& Name,
                   const std::string& EntryName) {
  const int32_t Attr = detail::HostFileGetAttr(HostPath, false);
  if (Attr < 0) return ENOENT;
  if (Attr & faDirectory) return EISDIR;
  if (Attr & faReadOnly) return EACCES;
  int Error = 0;
  const std::string Cand = ReserveTrashName(Trash, EntryName, ExpandHostPath(HostPath), Error);
  if (Cand.empty()) return Error;
  Error = MoveEntry(HostPath, Name, Trash + "/files/" + Cand);
  if (Error != 0) ::unlink((Trash + "/info/" + Cand + ".trashinfo").c_str());
  return Error;
}

}  // namespace

int32_t MoveToRecycleBin(const String& FileMask) {
  const detail::TMaskParts M = detail::SplitMask(FileMask);
  struct TFound {
    std::string HostName;
    String Name;
  };
  std::vector<TFound> Found;
  {
    TDirLister L(ExpandHostPath(M.HostDir.empty() ? std::string(".") : M.HostDir), M.Name,
                 faAnyFile);
    while (L.Next()) {
      if (L.HostName()[0] == '.' || (L.KindAttr() & (faDirectory | faVolumeID)) != 0) continue;
      Found.push_back({L.HostName(), L.Name()});
    }
  }
  if (Found.empty()) {
    errno = ENOENT;
    return 0;
  }
  const std::string Trash = TrashDir();
  errno = ENOENT;
  if (Trash.empty() || !ForceDirectories(Trash.substr(0, Trash.rfind('/'))) ||
      !EnsurePrivateDir(Trash) || !EnsurePrivateDir(Trash + "/files") ||
      !EnsurePrivateDir(Trash + "/info")) {
    return 0;
  }
  int32_t Count = 0;
  int LastError = 0;
  for (const TFound& F : Found) {
    const int Error = MoveOneToTrash(Trash, M.HostDir + F.HostName, M.Dir + F.Name, F.HostName);
    if (Error == 0) {
      ++Count;
    } else {
      LastError = Error;
    }
  }
  errno = LastError;
  return Count;
}

}  // namespace qbl
