// SPDX-License-Identifier: MIT
// Copying files and directory trees with progress reports (part of filesys.h).
//
// Progress goes to plain callbacks; an empty callback means no reports. Sizes and byte counts
// are 64-bit. A copy can be stopped with `AbortAnyFileCopying`, from a callback, another thread
// or a signal handler.
//
//   int32_t Status = FileCopyFeedBk(u"data.bin", u"/backup/", true,
//                                   [](int64_t Done, int64_t Size) { Show(Done, Size); });
//
// Thread safety: safe from several threads on different files (one abort flag serves all).
#ifndef QBL_FILESYS_COPY_H
#define QBL_FILESYS_COPY_H

#include <cstdint>
#include <functional>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Progress of one file copy: the bytes copied so far and the file's size.
using TFileCopyFeedBack = std::function<void(int64_t BytesCopied, int64_t SizeOfFile)>;

// Progress of a tree copy: the file copy's report, the destination name of the file and how
// many files have been begun (the current one included).
using TTreeCopyFeedBack =
    std::function<void(int64_t BytesCopied, int64_t SizeOfCurrentFile,
                       const String& NameOfCurrentFile, int32_t NrOfFilesCopiedSoFar)>;

// Progress of a scan: the directory about to be listed and the files counted so far.
using TScanFilesFeedback = std::function<void(const String& CurrentDir, int32_t Count)>;

// Events for clients that report numbers or messages; nothing in the library fires them.
using TNumericFeedback = std::function<void(TObject* Sender, double num)>;
using TStringFeedback = std::function<void(TObject* Sender, const String& msg)>;

// Copies SourceFile to Destination and returns a status:
//    0  copied, or stopped by `AbortAnyFileCopying` (the destination then holds the blocks
//       copied so far);
//   -1  the source could not be opened for reading, or another opener holds it with writers
//       denied (the destination is then neither created nor touched);
//   -2  the destination could not be created: a read-only file, a directory, a missing folder,
//       or the source itself under another name (a hard link, another spelling): the file is
//       left untouched;
//   -3  a write failed;  -4  a read failed (a directory as the source).
// When Destination names an existing directory, the file goes into it under the name part of
// SourceFile. The copy runs in blocks of 8192 bytes; FeedBack receives (0, size) before the
// copy, (bytes before the block, size) for each block read, and (bytes copied, size) at the end:
// a file of 20000 bytes reports (0, 20000), (0, 20000), (8192, 20000), (16384, 20000),
// (20000, 20000). Without FeedBack the kernel's copy calls may do the work. On status 0 a
// regular destination gets the source's last-write time and, with CopyAttrib, its permission
// bits with the owner's write permission added (the read-only attribute cleared). Clears the
// abort flag when it starts. A source that cannot be opened at all raises EInOutError.
QBL_API int32_t FileCopyFeedBk(const String& SourceFile, const String& Destination, bool CopyAttrib,
                               const TFileCopyFeedBack& FeedBack);

// Asks the file copy under way (and a tree copy) to stop after its current block. Safe to call
// from a callback, another thread or a signal handler: it only sets an atomic flag.
// Thread safety: safe from several threads (an atomic flag).
QBL_API void AbortAnyFileCopying() noexcept;

// Copies the directory SourceDir with its files and subdirectories into DestDir, creating
// DestDir and its parents and recreating empty directories. Does nothing when both name the
// same directory (by their text or on disk). Each file goes through `FileCopyFeedBk`; FeedBack
// receives every report of it with the file's destination name and counter, and once more
// after the copy with the last values: a first file a.txt of 10 bytes gives (0, 10, dest +
// "a.txt", 1) twice, then (10, 10, dest + "a.txt", 1) twice. Symbolic links are recreated as
// links and never followed; DestDir met inside SourceDir is skipped; devices, pipes and
// sockets are skipped. The status of a file copy is not examined; an EInOutError from one ends
// the whole copy. `AbortAnyFileCopying` stops the walk at every level.
QBL_API void CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                          const TTreeCopyFeedBack& FeedBack);

}  // namespace qbl

#endif  // QBL_FILESYS_COPY_H
