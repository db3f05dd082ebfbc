// SPDX-License-Identifier: MIT
// File-system operations on host paths: attributes, times, directory chains, delete, rename.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/hostfs_internal.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl {
namespace detail {

// The kind is exactly one of four bits taken from the file type, and a device, socket or pipe
// falls through to faSysFile; for example mode 0100444 named "a.txt" gives faArchive | faReadOnly
// = 0x21.
int32_t AttrFromMode(uint32_t Mode, std::string_view Name) {
  int32_t Attr = 0;
  if (S_ISDIR(Mode)) {
    Attr = faDirectory;
  } else if (S_ISLNK(Mode)) {
    Attr = faSymLink;
  } else if (S_ISREG(Mode)) {
    Attr = faArchive;
  } else {
    Attr = faSysFile;
  }
  // A symbolic link never gets faReadOnly, whatever owner bits lstat reports for the link itself.
  if (!S_ISLNK(Mode) && (Mode & S_IWUSR) == 0) Attr |= faReadOnly;
  if (IsHiddenName(Name)) Attr |= faHidden;
  return Attr;
}

bool IsHiddenName(std::string_view Name) {
  return !Name.empty() && Name[0] == '.' && Name != "." && Name != "..";
}

// Trailing "/" are stripped down to one character, so "/a/b/" gives "b", a name without "/" comes
// back whole, and the root "/" gives an empty component, which is never hidden.
std::string_view LastComponent(std::string_view HostPath) {
  while (HostPath.size() > 1 && HostPath.back() == '/') HostPath.remove_suffix(1);
  const std::size_t Slash = HostPath.rfind('/');
  return Slash == std::string_view::npos ? HostPath : HostPath.substr(Slash + 1);
}

}  // namespace detail

namespace {

// HostPath without trailing separators (the root stays "/").
std::string WithoutTrailingSlash(const std::string& HostPath) {
  std::string P = HostPath;
  while (P.size() > 1 && P.back() == '/') P.pop_back();
  return P;
}

}  // namespace

namespace detail {

// The empty check comes first, so an empty path is -1 without a system call; faHidden is judged on
// the last component, so "dir/.cache/" counts as hidden.
int32_t HostFileGetAttr(const std::string& HostPath, bool FollowLinks) {
  if (HostPath.empty()) return -1;
  struct stat St {};
  const int R = FollowLinks ? ::stat(HostPath.c_str(), &St) : ::lstat(HostPath.c_str(), &St);
  if (R != 0) return -1;
  return AttrFromMode(St.st_mode, LastComponent(HostPath));
}

// Only the owner's write bit counts; group and other bits are ignored, and a failed stat (missing
// entry) gives false.
bool IsReadOnlyHostFile(const std::string& HostPath) {
  struct stat St {};
  return ::stat(HostPath.c_str(), &St) == 0 && (St.st_mode & S_IWUSR) == 0;
}

}  // namespace detail

int32_t FileGetAttr(const String& FileName, bool FollowLinks) {
  return detail::HostFileGetAttr(ToHostPath(FileName), FollowLinks);
}

bool IsReadOnlyFile(const String& FileName) {
  return detail::IsReadOnlyHostFile(ToHostPath(FileName));
}

bool FileSetReadOnly(const std::string& HostPath, bool ReadOnly) {
  struct stat St {};
  if (::stat(HostPath.c_str(), &St) != 0) return false;
  // Masking with 07777 keeps the setuid, setgid and sticky bits with the permissions and drops the
  // file-type bits that chmod does not take: 0644 becomes 0444 when set, and 0444 becomes 0644
  // when cleared.
  mode_t Mode = St.st_mode & 07777;
  Mode = ReadOnly ? (Mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (Mode | S_IWUSR);
  return ::chmod(HostPath.c_str(), Mode) == 0;
}

bool FileGetLastWriteTime(const std::string& HostPath, TFileTime& Time) {
  struct stat St {};
  if (::stat(HostPath.c_str(), &St) != 0) return false;
  Time = TFileTime{St.st_mtim.tv_sec, static_cast<int32_t>(St.st_mtim.tv_nsec)};
  return true;
}

bool FileSetLastWriteTime(const std::string& HostPath, const TFileTime& Time) {
  // The read-only rule is checked here rather than left to the kernel, so the time is refused even
  // for root.
  if (detail::IsReadOnlyHostFile(HostPath)) return false;
  // The first timespec is the access time, left unchanged by UTIME_OMIT; flags 0 makes utimensat
  // follow symbolic links.
  struct timespec Times[2] = {{0, UTIME_OMIT}, {Time.Seconds, Time.Nanoseconds}};
  return ::utimensat(AT_FDCWD, HostPath.c_str(), Times, 0) == 0;
}

int64_t FileGetSize(const std::string& HostPath) {
  struct stat St {};
  if (::stat(HostPath.c_str(), &St) != 0) return -1;
  return St.st_size;
}

bool ForceDirectories(const std::string& HostDir) {
  if (HostDir.empty()) return false;
  const std::string Dir = WithoutTrailingSlash(HostDir);
  struct stat St {};
  // An existing path ends the call at once, true only for a directory, so an existing file gives
  // false without any mkdir.
  if (::stat(Dir.c_str(), &St) == 0) return S_ISDIR(St.st_mode);
  // Create each missing component from the first one that does not exist.
  std::size_t Pos = 0;
  while (Pos != std::string::npos) {
    // Searching from Pos + 1 skips a leading "/"; "/a/b" tries "/a", then "/a/b" (substr to npos),
    // and EEXIST lets existing prefixes pass.
    Pos = Dir.find('/', Pos + 1);
    const std::string Prefix = Dir.substr(0, Pos);
    if (::mkdir(Prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // A prefix that is a file makes the next mkdir fail; this final stat confirms that the whole
  // chain is a directory.
  return ::stat(Dir.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

int DeleteFileEntry(const std::string& HostPath) {
  return detail::DeleteEntryAt(AT_FDCWD, HostPath.c_str());
}

int RemoveDir(const std::string& HostDir) {
  if (HostDir.empty()) return ENOENT;
  return detail::RemoveDirAt(AT_FDCWD, WithoutTrailingSlash(HostDir).c_str());
}

int RenameEntry(const std::string& From, const std::string& To) {
  struct stat St {};
  if (From.empty() || To.empty()) return ENOENT;
  // lstat judges the entry itself, and only a regular file is held back by read-only, so
  // directories and links rename whatever their bits.
  if (::lstat(From.c_str(), &St) != 0) return errno;
  if (S_ISREG(St.st_mode) && (St.st_mode & S_IWUSR) == 0) return EACCES;
  if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL or ENOSYS means the no-replace flag is not supported here; any other error is the
  // answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: link the new name (fails when it exists), then
  // drop the old one. Directories and file systems without hard links fall back to an existence
  // test.
  if (::link(From.c_str(), To.c_str()) == 0) {
    if (::unlink(From.c_str()) == 0) return 0;
    // When the old name cannot be dropped, the new link is removed again so only From remains, and
    // the unlink error is returned.
    const int Code = errno;
    ::unlink(To.c_str());
    return Code;
  }
  // These link errors are final; others (a directory, no hard links) fall through to the existence
  // test, since plain rename would replace an existing To.
  if (errno == EEXIST || errno == ENOENT || errno == EACCES) return errno;
  if (::lstat(To.c_str(), &St) == 0) return EEXIST;
  return ::rename(From.c_str(), To.c_str()) == 0 ? 0 : errno;
}

void RaiseInOutError(int Code, const char* Action, const String& FileName) {
  // Code ENOENT, Action "Open" and "a.txt" give: Open "a.txt": No such file or directory (error
  // 2).
  throw EInOutError(FromUtf8(Action) + u" \"" + FileName + u"\": " + FromUtf8(std::strerror(Code)) +
                        u" (error " + IntToStr(Code) + u")",
                    Code);
}

}  // namespace qbl
