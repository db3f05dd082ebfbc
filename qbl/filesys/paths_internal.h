// SPDX-License-Identifier: MIT
// The path split and the directory listing shared by the filesys sources.
#ifndef QBL_FILESYS_PATHS_INTERNAL_H
#define QBL_FILESYS_PATHS_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qbl/rtl/sysio_internal.h"
#include "qbl/rtl/text.h"

namespace qbl::detail {

// The length of the directory part of Path: up to and including its last "\" or "/", or the
// drive designator "X:" when there is no separator; 0 when it has neither.
std::size_t DirPartLength(StringView Path);

// A mask taken apart: the directory part as written, its host form, and the name mask.
struct TMaskParts {
  String Dir;
  std::string HostDir;
  String Name;
};
TMaskParts SplitMask(const String& Mask);

// An entry of a directory: its name as the OS gave it and decoded, and the attributes known
// without a query (TDirLister::KindAttr).
struct TListedEntry {
  std::string HostName;
  String Name;
  int32_t Kind;
};
// The entries of HostDir whose names match Mask, other than "." and "..", all listed before the
// caller changes anything there. With NoFollow a HostDir that is a symbolic link lists nothing.
// Error, when given, receives 0 or the errno value of a directory that could not be opened or
// read to its end (the entries listed before a read failure are returned).
std::vector<TListedEntry> ListEntries(const std::string& HostDir, StringView Mask, bool NoFollow,
                                      int* Error = nullptr);

// The same for the directory open as DirFd (which stays open).
std::vector<TListedEntry> ListEntries(int DirFd, StringView Mask, int* Error = nullptr);

// A directory's display path built one level at a time: each step costs the length of one name,
// whatever the depth.
class TPathBuilder {
 public:
  explicit TPathBuilder(String Top) : FPath(std::move(Top)) {}
  // The path of the current directory, ending in "/" (or as the top was given).
  const String& Path() const noexcept { return FPath; }
  // Descends into the subdirectory Name.
  void Push(const String& Name);
  // Back to the parent (never above the top).
  void Pop();

 private:
  String FPath;
  std::vector<std::size_t> FCuts;
};

// What a depth-first walk of a directory tree (WalkTree) does at each step. Path is always the
// display path of the directory the cursor is in, ending in "/".
class TTreeVisitor {
 public:
  virtual ~TTreeVisitor() = default;
  // The walk is in a directory, the top first: returns the entries to visit there, in order.
  virtual std::vector<TListedEntry> Entered(const TDirCursor& At, const String& Path) = 0;
  // An entry returned by Entered; true to enter it (a directory) next.
  virtual bool Visit(const TDirCursor& At, const String& Path, const TListedEntry& E) = 0;
  // The walk is back from the directory E (all done), or could not enter it: Error is then the
  // errno value of the attempt, else 0.
  virtual void Left(const TDirCursor& At, const String& Path, const TListedEntry& E, int Error) = 0;
  // The walk could not return to the directory Path (moved away meanwhile) and ends.
  virtual void Lost(const String& Path, int Error) = 0;
  // True to end the walk before its next step.
  virtual bool Stopped() { return false; }
};

// Walks the tree below the directory At is in (written as Top, ending in "/") depth first, by
// descriptors: depth is no limit, each step costs constant work and two descriptors are open
// at most (the cursor's and a listing's). Entries are listed before anything of their directory
// is changed, and symbolic links are never entered. The cursor is left where the walk ended.
void WalkTree(TDirCursor& At, const String& Top, TTreeVisitor& V);

// Told the number of directories a long tree operation has entered so far, once per directory.
using TWalkProgress = std::function<void(int64_t Directories)>;

// `DelDirTree` with progress reports.
String DelDirTree(const String& Dir, const TWalkProgress& Progress);
// `FileDetect` with progress reports.
String FileDetect(const String& FileMask, const TWalkProgress& Progress);

}  // namespace qbl::detail

#endif  // QBL_FILESYS_PATHS_INTERNAL_H
