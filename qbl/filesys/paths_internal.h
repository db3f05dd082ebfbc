// SPDX-License-Identifier: MIT
// The path split and the directory listing shared by the filesys sources.
#ifndef QBL_FILESYS_PATHS_INTERNAL_H
#define QBL_FILESYS_PATHS_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace qbl::detail

#endif  // QBL_FILESYS_PATHS_INTERNAL_H
