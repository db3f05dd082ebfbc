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

// The status of `FileCopyFeedBk` and, when it is not 0, the errno value that caused it; the
// bytes copied (all of them on status 0 unless the copy was aborted).
struct TCopyResult {
  int32_t Status = 0;
  int Error = 0;
  int64_t Bytes = 0;
};

// The copy of `FileCopyFeedBk` after the destination is settled, on host paths. The destination
// is written beside its final name and renamed over it only when complete (a device or pipe is
// written in place); a failed copy leaves it as it was. SourceName names the source in the
// EInOutError raised when it cannot be opened. Does not clear the abort flag.
TCopyResult CopyHostFile(const std::string& HostSource, const String& SourceName,
                         const std::string& HostDest, bool CopyAttrib,
                         const TFileCopyFeedBack& FeedBack, const TCopyOptions& Options);

// One file of a tree copy: the entry HostName of the directory open as SrcDir copied to the
// same name in the directory open as DstDir, a link there replaced rather than followed; in
// reported blocks when FeedBack is given, else by the kernel. A source that cannot be opened
// gives status -1 with the reason (SrcName is its display name).
TCopyResult CopyTreeFile(int SrcDir, int DstDir, const std::string& HostName, const String& SrcName,
                         bool CopyAttrib, const TFileCopyFeedBack& FeedBack);

// Told of each file of a tree copy when it is done, on the caller's thread and in the walk's
// order: its destination name, the bytes copied and whether it arrived (a file that did not
// is also passed to the failure callback, right after).
using TTreeFileDone = std::function<void(const String& Name, int64_t Bytes, bool Arrived)>;

// `CopyFileTree` without reports of blocks, the files copied by worker threads, telling
// OnFileDone of each file instead.
int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                     const TTreeFileDone& OnFileDone, const TTreeCopyFailure& OnFailure);

// Recreates the symbolic link HostSource at HostDest, replacing a file or link there (never a
// directory or a read-only file); 0 or the errno value.
int CopySymLink(const std::string& HostSource, const std::string& HostDest);

}  // namespace qbl::detail

#endif  // QBL_FILESYS_COPY_INTERNAL_H
