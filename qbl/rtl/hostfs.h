// SPDX-License-Identifier: MIT
// The host file system as the runtime layer sees it: host paths, attributes, directory listings
// and the few operations (create, delete, rename, times) that the modules need. (The module
// filesys builds the library's file utilities on top of it.)
//
// Paths come in the library's form (UTF-16, "\" or "/" as separators, optionally a drive
// designator "X:") and cross into the OS through `ToHostPath`: "\" is read as "/" and a leading
// "X:" names the root "/". Names cross without loss in both directions (`FromHostName`,
// `ToHostName` in rtl/text.h): bytes of a name that are not UTF-8 travel as the surrogates
// U+DC80..U+DCFF.
//
// Attributes are the bits below, derived from the entry itself (a symbolic link is never
// followed when an entry is listed):
//   faReadOnly   the owner's write permission is clear
//   faHidden     the name starts with "." (other than "." and "..")
//   faSysFile    not a regular file, directory or symbolic link (device, socket, pipe)
//   faVolumeID   never set on this host
//   faDirectory  a directory
//   faArchive    a regular file
//   faSymLink    a symbolic link (listed as the link itself, whatever it points to)
//
// The read-only rule: a file whose faReadOnly bit is set is never opened for writing, replaced,
// renamed or deleted through the library, also when the process runs as root; a read-only
// directory is not removed (it can be renamed: the attribute guards what is in it). The
// functions below check the rule themselves instead of relying on the kernel's permission
// check.
//
//   TDirLister L("/tmp/data/", u"*.txt", faAnyFile);
//   while (L.Next()) Use(L.Name(), L.IsDirectory());
//
// Thread safety: safe from several threads (relative names: the process's current directory).
#ifndef QBL_RTL_HOSTFS_H
#define QBL_RTL_HOSTFS_H

#include <cstdint>
#include <string>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Attribute bits of a directory entry (see the file comment for their meaning here).
inline constexpr int32_t faReadOnly = 0x01;
inline constexpr int32_t faHidden = 0x02;
inline constexpr int32_t faSysFile = 0x04;
inline constexpr int32_t faVolumeID = 0x08;
inline constexpr int32_t faDirectory = 0x10;
inline constexpr int32_t faArchive = 0x20;
inline constexpr int32_t faSymLink = 0x400;
// Every attribute: as a listing filter, every entry is listed.
inline constexpr int32_t faAnyFile =
    faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive | faSymLink;

// A last-write time: seconds and nanoseconds since 1970-01-01 00:00 UTC.
// Thread safety: one thread at a time.
struct TFileTime {
  int64_t Seconds = 0;
  int32_t Nanoseconds = 0;

  friend constexpr bool operator==(const TFileTime&, const TFileTime&) = default;
};

// ---------------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------------

// The host form of a file name: "\" becomes "/", and a leading drive designator "X:" (a letter
// and a colon) names the root "/" ("C:\data\a.txt" -> "/data/a.txt"); the name's bytes as
// `ToHostName` gives them. An empty name stays empty.
QBL_API std::string ToHostPath(StringView FileName);

// True for the two directory separators of library paths, "\" and "/".
constexpr bool IsPathDelimiter(Char C) noexcept {
  return C == u'\\' || C == u'/';
}

// The absolute form of FileName in host form: the name mapped as by `ToHostPath`, completed
// against the current directory when relative, with "." components and each ".." together
// with the component before it removed (by the text, without asking the file system); a
// trailing separator is kept. An empty name gives the current directory with a trailing "/".
QBL_API String ExpandFileName(const String& FileName);

// The absolute form of a host path: completed against the current directory when relative,
// "." and ".." components resolved by the text as in `ExpandFileName`.
QBL_API std::string ExpandHostPath(const std::string& HostPath);

// True when Name matches Mask: "*" matches any run of characters, "?" exactly one, "*.*" every
// name; other characters match without regard to ASCII letter case. An empty mask matches
// nothing.
QBL_API bool MatchesFileMask(StringView Name, StringView Mask);

// True when Name matches one of the masks in Masks, a list separated by ";" as a file type of a
// save dialog gives it ("*.htm; *.html"): blanks around a mask are dropped, empty masks ignored,
// each mask matched as by `MatchesFileMask`. An empty list matches nothing.
inline bool MatchesAnyFileMask(StringView Name, StringView Masks) {
  std::size_t Start = 0;
  while (Start <= Masks.size()) {
    std::size_t End = Masks.find(u';', Start);
    if (End == StringView::npos) End = Masks.size();
    StringView Mask = Masks.substr(Start, End - Start);
    while (!Mask.empty() && Mask.front() == u' ') Mask.remove_prefix(1);
    while (!Mask.empty() && Mask.back() == u' ') Mask.remove_suffix(1);
    if (!Mask.empty() && MatchesFileMask(Name, Mask)) return true;
    Start = End + 1;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Attributes of named entries
// ---------------------------------------------------------------------------------------------

// The attributes of the entry FileName names (mapped as by `ToHostPath`), or -1 when it does not
// exist, cannot be queried or the name is empty. With FollowLinks a symbolic link answers for
// what it points to (-1 when that is missing); without, for the link itself (faSymLink).
// faHidden comes from the last component of the name.
QBL_API int32_t FileGetAttr(const String& FileName, bool FollowLinks = true);

// True when FileName (mapped as by `ToHostPath`) names an existing entry, followed through
// symbolic links, whose owner-write permission is clear; the library never writes, replaces,
// renames or deletes such a file. False for a missing entry and an empty name.
QBL_API bool IsReadOnlyFile(const String& FileName);

// ---------------------------------------------------------------------------------------------
// Attributes and times. These take host paths (UTF-8, already mapped by `ToHostPath`), so that
// a walk can name every entry it meets, also one whose name is not valid UTF-8.
// ---------------------------------------------------------------------------------------------

// Sets or clears the read-only attribute of HostPath, followed through symbolic links: setting
// it clears every write permission, clearing it gives the owner write permission. False when
// the entry is missing or the OS refuses.
QBL_API bool FileSetReadOnly(const std::string& HostPath, bool ReadOnly);

// The last-write time of HostPath (followed through symbolic links); false when it is missing.
QBL_API bool FileGetLastWriteTime(const std::string& HostPath, TFileTime& Time);

// Sets the last-write time of HostPath (followed through symbolic links), leaving the access
// time; false when the entry is missing, read-only or the OS refuses.
QBL_API bool FileSetLastWriteTime(const std::string& HostPath, const TFileTime& Time);

// The size in bytes of HostPath (followed through symbolic links), -1 when it is missing.
QBL_API int64_t FileGetSize(const std::string& HostPath);

// ---------------------------------------------------------------------------------------------
// Creating, deleting, renaming (host paths)
// ---------------------------------------------------------------------------------------------

// Creates the directory HostDir with every missing parent (mode 0777 less the umask). True when
// HostDir exists as a directory afterwards (also when it existed before); false for an empty
// path, when a component is a file, or when the OS refuses.
QBL_API bool ForceDirectories(const std::string& HostDir);

// Deletes the entry HostPath: a file, or a symbolic link as the link itself (never what it
// points to). Directories are not deleted (see `RemoveDir`). Returns 0 on success, else the
// errno value: EACCES for a read-only entry, EISDIR for a directory, ENOENT when missing.
QBL_API int DeleteFileEntry(const std::string& HostPath);

// Removes the empty directory HostDir (trailing separators allowed). Returns 0 on success,
// else the errno value: EACCES when the directory is read-only, ENOTEMPTY when it holds
// entries, ENOTDIR for a file or a symbolic link.
QBL_API int RemoveDir(const std::string& HostDir);

// Renames the entry From to To without ever replacing an existing entry: a symbolic link is
// renamed as the link, and a directory whatever its read-only attribute (the attribute guards
// what is in it). Returns 0 on success, else the errno value: EACCES when From is a read-only
// file, EEXIST when To exists (also when both name the same entry), ENOENT when From is
// missing.
QBL_API int RenameEntry(const std::string& From, const std::string& To);

// Raises EInOutError with Code: "<Action> \"<FileName>\": <reason> (error <Code>)".
[[noreturn]] QBL_API void RaiseInOutError(int Code, const char* Action, const String& FileName);

// ---------------------------------------------------------------------------------------------
// Directory listings
// ---------------------------------------------------------------------------------------------

// Lists the entries of one directory whose names match a mask, in the order the file system
// gives them, "." and ".." included (they match "*", "*.*" and masks such as ".*").
//
// Filter works as the attribute argument of a classic find-first: ordinary entries (regular
// files and symbolic links, with or without faReadOnly or faArchive) are always listed; entries
// that are hidden, system or directories are listed only when Filter holds that bit. faAnyFile
// lists everything.
//
// The kind of each entry (directory, link, file, system, hidden) comes from the listing without
// a further query; `Attr`, `Size` and `LastWriteTime` ask the file system once per entry for the
// rest. A symbolic link is reported as a link and never followed.
// Thread safety: one thread at a time.
class QBL_API TDirLister {
 public:
  // Opens HostDir (UTF-8 host form; empty for the current directory; trailing separators
  // allowed). With NoFollow a HostDir that is itself a symbolic link is not opened. A directory
  // that cannot be opened lists nothing (`Error()` tells why).
  TDirLister(const std::string& HostDir, StringView Mask, int32_t Filter, bool NoFollow = false);
  // Lists the directory open as the descriptor DirFd, which stays the caller's (the listing
  // reads through a descriptor of its own, from the first entry). For walks that hold
  // directories open rather than naming them by path, so depth is no limit.
  TDirLister(int DirFd, StringView Mask, int32_t Filter);
  ~TDirLister();
  TDirLister(const TDirLister&) = delete;
  TDirLister& operator=(const TDirLister&) = delete;

  // Moves to the next matching entry; false at the end.
  bool Next();
  // The errno value of opening or reading the directory; 0 when all went well.
  int Error() const noexcept { return FError; }

  // The current entry's name as the file system stores it, decoded from UTF-8.
  const String& Name();
  // The same as the OS gave it (UTF-8 bytes), to build host paths from.
  const char* HostName() const noexcept { return FHostName; }
  // The attributes known without a query: faDirectory, faSymLink, faSysFile, faArchive and
  // faHidden (never faReadOnly).
  int32_t KindAttr() const noexcept { return FKind; }
  bool IsDirectory() const noexcept { return (FKind & faDirectory) != 0; }
  bool IsSymLink() const noexcept { return (FKind & faSymLink) != 0; }
  // The current entry is "." or "..".
  bool IsDotEntry() const noexcept;
  // The full attributes of the current entry (faReadOnly included); its kind alone when the
  // query fails (the entry vanished).
  int32_t Attr();
  // The size in bytes (of the link itself for a symbolic link); 0 when the query fails.
  int64_t Size();
  // The last-write time; zero when the query fails.
  TFileTime LastWriteTime();

 private:
  bool Stat();

  void* FDir = nullptr;  // the open DIR
  int FError = 0;
  String FMask;
  bool FMatchAll = false;
  int32_t FFilter = 0;
  const char* FHostName = nullptr;
  String FName;
  bool FNameValid = false;
  int32_t FKind = 0;
  bool FStatted = false;
  uint32_t FMode = 0;
  int64_t FSize = 0;
  TFileTime FTime;
};

}  // namespace qbl

#endif  // QBL_RTL_HOSTFS_H
