// The path split shared by the filesys sources.
#ifndef QBL_FILESYS_PATHS_INTERNAL_H
#define QBL_FILESYS_PATHS_INTERNAL_H

#include <cstddef>
#include <string>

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

}  // namespace qbl::detail

#endif  // QBL_FILESYS_PATHS_INTERNAL_H
