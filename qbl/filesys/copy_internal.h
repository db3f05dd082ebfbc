// SPDX-License-Identifier: MIT
// The file copy on host paths and the abort flag, shared by the copy, tree and trash sources.
#ifndef QBL_FILESYS_COPY_INTERNAL_H
#define QBL_FILESYS_COPY_INTERNAL_H

#include <cstdint>
#include <string>

#include "qbl/filesys/copy.h"

namespace qbl::detail {

// How the bytes move: in the 8192-byte blocks that the reports describe, or by the kernel's
// copy calls where nothing observes the blocks.
enum TCopyMode : uint8_t { cmBlocks, cmKernel };

// What a copy does with the destination and the abort flag.
struct TCopyOptions {
  TCopyMode Mode = cmKernel;
  // Read the abort flag between blocks. A move never does: it must copy the whole file before
  // the original goes.
  bool Abortable = true;
  // Follow a symbolic link at the destination to the file it names. A tree copy does not: the
  // link is replaced, and nothing is written outside the destination tree.
  bool FollowDestLink = true;
};

// The status of `FileCopyFeedBk` and, when it is not 0, the errno value that caused it.
struct TCopyResult {
  int32_t Status = 0;
  int Error = 0;
};

// The copy of `FileCopyFeedBk` after the destination is settled, on host paths. The destination
// is written beside its final name and renamed over it only when complete (a device or pipe is
// written in place); a failed copy leaves it as it was. SourceName names the source in the
// EInOutError raised when it cannot be opened. Does not clear the abort flag.
TCopyResult CopyHostFile(const std::string& HostSource, const String& SourceName,
                         const std::string& HostDest, bool CopyAttrib,
                         const TFileCopyFeedBack& FeedBack, const TCopyOptions& Options);

// Recreates the symbolic link HostSource at HostDest, replacing a file or link there (never a
// directory or a read-only file); 0 or the errno value.
int CopySymLink(const std::string& HostSource, const std::string& HostDest);

}  // namespace qbl::detail

#endif  // QBL_FILESYS_COPY_INTERNAL_H
