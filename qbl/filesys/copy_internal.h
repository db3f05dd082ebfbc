// SPDX-License-Identifier: MIT
// The file copy on host paths and the abort flag, shared by the copy, tree and trash sources.
#ifndef QBL_FILESYS_COPY_INTERNAL_H
#define QBL_FILESYS_COPY_INTERNAL_H

#include <cstdint>
#include <string>

#include "qbl/filesys/copy.h"

namespace qbl::detail {

// Clears the flag that `AbortAnyFileCopying` sets; true while it is set.
void ClearAbortFlag() noexcept;
bool AbortRequested() noexcept;

// How the bytes move: in the 8192-byte blocks that the reports describe, or by the kernel's
// copy calls where nothing observes the blocks.
enum TCopyMode : uint8_t { cmBlocks, cmKernel };

// The copy of `FileCopyFeedBk` after the destination is settled, on host paths. SourceName
// names the source in the EInOutError raised when it cannot be opened. Does not touch the
// abort flag.
int32_t CopyHostFile(const std::string& HostSource, const String& SourceName,
                     const std::string& HostDest, bool CopyAttrib,
                     const TFileCopyFeedBack& FeedBack, TCopyMode Mode);

// Recreates the symbolic link HostSource at HostDest, replacing a file or link there (never a
// directory or a read-only file); 0 or the errno value.
int CopySymLink(const std::string& HostSource, const std::string& HostDest);

}  // namespace qbl::detail

#endif  // QBL_FILESYS_COPY_INTERNAL_H
