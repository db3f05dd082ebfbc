// SPDX-License-Identifier: MIT
// Deleting, trashing, listing, counting and renaming files by mask (part of filesys.h).
//
// A mask is a directory part and a name mask ("*" any run, "?" one character, "*.*" every
// name), for example u"/data/*.txt". The directory part is used exactly as written (the file
// system is case-sensitive); only the name mask matches without regard to ASCII case. Names
// the functions build are the directory part as written followed by the entry's name as the
// file system stores it. Symbolic links are handled as links: never followed into a directory,
// deleted or moved as the link itself.
//
// Thread safety: safe from several threads (on the same files, the file system decides).
#ifndef QBL_FILESYS_FILEOPS_H
#define QBL_FILESYS_FILEOPS_H

#include <cstdint>

#include "qbl/filesys/copy.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/stringlist.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Deletes the directory Dir with everything in it. Returns an empty string on success (and
// for an empty Dir), else the first path that could not be deleted: a read-only file stops the
// walk and is returned, leaving the directories on its way in place; a missing directory
// returns Dir with a trailing separator. Symbolic links are deleted as links (a Dir that is
// itself a link too), so nothing outside Dir is ever touched. Entries deleted before a failure
// stay deleted. A Dir whose last component is "." or ".." (such as ".", "..", "a/.." or "x/./")
// is refused: nothing is deleted and Dir is returned with a trailing separator. When the result
// is not empty, errno holds the reason (EACCES for a read-only file, ENOENT for a missing
// directory, EINVAL for a refused Dir, ...).
QBL_API String DelDirTree(const String& Dir);

// Deletes the files matching FileMask and returns how many were deleted. Names starting with
// "." and directories are skipped; read-only files and failures are skipped and not counted.
QBL_API int32_t DeleteFiles(const String& FileMask);

// Moves the files matching FileMask (skipping names starting with "." and directories) to the
// user's trash ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash): each goes to files/
// under a name not yet used there, with an info/<name>.trashinfo file holding its original
// path and the deletion time. Across file systems the file is copied whole, flushed to disk and
// only then removed; a copy that fails leaves the original in place and nothing in the trash
// (neither file nor info file), and the remaining files are still moved. The abort flag of the
// copy functions is neither read nor changed. Read-only files are not moved. Returns the number
// of files moved; when that is fewer than the files matched, errno holds the reason of the last
// failure (ENOENT when nothing matched, EACCES for a read-only file, ENOSPC for a full trash
// disk, ...). Never raises for a file that cannot be moved.
QBL_API int32_t MoveToRecycleBin(const String& FileMask);

// Appends to FileList (nothing when it is null) the files matching FileMask: a directory's own
// files in listing order, then, when Recursive, its subdirectories depth first (hidden ones and
// symbolic links not entered). Each entry is the directory part as written + the name as
// stored. Every entry that is not a directory counts, hidden files and symbolic links
// included. FeedBack receives (directory part, count so far) before each directory is listed.
QBL_API void ScanFilesToStrList(const String& FileMask, bool Recursive, TStrings* FileList,
                                const TScanFilesFeedback& FeedBack);

// The number of files `ScanFilesToStrList` would list, with the same reports.
QBL_API int32_t CountFiles(const String& FileMask, bool Recursive,
                           const TScanFilesFeedback& FeedBack);

// Renames every entry matching FileMask ("." and ".." excepted) to its name in ASCII upper or
// lower case; the directory part is left as written. A directory whose attributes are exactly
// faDirectory is then treated the same way with the same name mask (so "*.*" reaches every
// subdirectory that is neither hidden nor read-only). A name already in the wanted case is
// left alone; a rename that would replace another entry, or of a read-only entry, raises
// EInOutError (entries renamed before stay renamed).
QBL_API void SetAllFilenameCase(const String& FileMask, bool ToUpper);

// True unless Dir holds an entry other than "." and ".."; a missing directory counts as empty.
QBL_API bool DirEmpty(const String& Dir);

}  // namespace qbl

#endif  // QBL_FILESYS_FILEOPS_H
