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
//   -1  the source could not be opened for reading: another opener holds it with writers
//       denied, or it is not a file (a pipe, a device, a socket: never copied as empty);
//   -2  the destination could not be created: a read-only file, a directory, a missing folder,
//       or the source itself under another name (a hard link, another spelling);
//   -3  a write failed (a full disk), or the destination could not be given the source's time
//       or, with CopyAttrib, its permissions;
//   -4  a read failed (a directory as the source).
// -2 outranks -1: a destination that cannot be created is reported before the source's state.
// On any status other than 0 the destination is as it was (an existing file unchanged, a new one
// not created) and errno holds the system's reason for the failure (EACCES, ENOSPC, EIO, ...).
// The copy is written beside the destination, flushed to disk and renamed over it when
// complete; a device or pipe as the destination is written in place. When Destination names an
// existing directory, the file goes into it under the name part of SourceFile. The copy runs in
// blocks of 8192 bytes; FeedBack receives (0, size) before the copy, (bytes before the block,
// size) for each block read, and (bytes copied, size) at the end: a file of 20000 bytes reports
// (0, 20000), (0, 20000), (8192, 20000), (16384, 20000), (20000, 20000). Reports never move
// back; after a failed block no further block is reported and the final report counts to the
// end of that block. Without FeedBack the kernel's copy calls may do the work. On status 0 a
// regular destination has the source's last-write time and, with CopyAttrib, its permission
// bits with the owner's write permission added (the read-only attribute cleared). Clears the
// abort flag when it starts. A source that cannot be opened at all raises EInOutError.
QBL_API int32_t FileCopyFeedBk(const String& SourceFile, const String& Destination, bool CopyAttrib,
                               const TFileCopyFeedBack& FeedBack);

// Asks the file copy under way (and a tree copy) to stop after its current block. Safe to call
// from a callback, another thread or a signal handler: it only sets an atomic flag, which
// `FileCopyFeedBk` and `CopyFileTree` clear when they start and which only they read (moving a
// file to the trash never does).
// Thread safety: safe from several threads (an atomic flag).
QBL_API void AbortAnyFileCopying() noexcept;

// True while the abort flag is set: after `AbortAnyFileCopying`, until the next copy starts or
// `ClearFileCopyAbort`. Thread safety: safe from several threads.
QBL_API bool FileCopyAborted() noexcept;

// Clears the abort flag. Thread safety: safe from several threads.
QBL_API void ClearFileCopyAbort() noexcept;

// An entry of a tree copy that did not arrive: its destination name (for a source directory
// that could not be listed, its source name) and the errno value that stopped it.
using TTreeCopyFailure = std::function<void(const String& NameOfEntry, int ErrorCode)>;

// Copies the directory SourceDir with its files and subdirectories into DestDir, creating
// DestDir and its parents and recreating empty directories. Does nothing when both name the
// same directory (by their text or on disk). Each file goes through `FileCopyFeedBk`; FeedBack
// receives every report of it with the file's destination name and counter, and once more
// after the copy with the last values: a first file a.txt of 10 bytes gives (0, 10, dest +
// "a.txt", 1) twice, then (10, 10, dest + "a.txt", 1) twice. Symbolic links are recreated as
// links and never followed, in the source or in the destination (a link already in DestDir
// where a directory goes is a failed entry, where a file goes it is replaced); DestDir met
// inside SourceDir is skipped; devices, pipes and sockets are skipped. Every entry that did not
// arrive (a file copy with a status other than 0 or a source that cannot be opened, a directory
// that cannot be created or listed, a link that cannot be recreated) is passed to OnFailure and
// the walk goes on; a directory that failed is not entered. Returns the number of failed
// entries (0 when everything arrived, also when DestDir is SourceDir). `AbortAnyFileCopying`
// stops the walk at every level; the entries not reached are not failures. Without FeedBack the
// files are copied by up to 8 worker threads while the walk goes on (fewer, or none, when few
// descriptors are left); OnFailure is still called on the caller's thread, in the order of a
// sequential copy, before the function returns, and an abort leaves the files not yet begun
// uncopied. Thread safety: safe from several threads on different trees.
QBL_API int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                             const TTreeCopyFeedBack& FeedBack, const TTreeCopyFailure& OnFailure);
// The same without a failure callback (the form that earlier clients were built against: its
// symbol is unchanged, and a caller that ignores the result still compiles).
QBL_API int32_t CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttrib,
                             const TTreeCopyFeedBack& FeedBack);

}  // namespace qbl

#endif  // QBL_FILESYS_COPY_H
