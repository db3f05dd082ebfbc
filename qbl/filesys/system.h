// SPDX-License-Identifier: MIT
// Drives, system folders, the environment and file associations (part of filesys.h).
//
// The functions answer questions a desktop application asks its platform, mapped onto Linux:
//   drives        one drive, C: (number 2, counting A: as 0), which is the root "/"
//   folders       the system directory "/usr/lib", the Windows directory "/usr", the temporary
//                 directory $TMPDIR (when it names a directory) or "/tmp"
//   environment   the process environment, names compared without regard to case
//   associations  the freedesktop.org shared MIME database and default applications, read
//                 through GIO
//
//   if (!DirIsReadOnly(u"/data/out")) Save(u"/data/out/result.csv");
//   GetEnviroVar(u"home")   // the value of HOME
//   GetProgAssoc(u"pdf")    // the default PDF viewer's command line, e.g. u"viewer %U"
//
// Failures come back as results (0, -1, true, an empty string); only `DirIsReadOnly` raises.
//
// The write tests create a probe file named "$%$LO%$.$$$" with exclusive creation: an existing
// file of that name is never opened, truncated or deleted; the test then uses a free variant of
// the name ("$%$LO%$1.$$$", "$%$LO%$2.$$$", ...). A probe that was created is removed again.
#ifndef QBL_FILESYS_SYSTEM_H
#define QBL_FILESYS_SYSTEM_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/stringlist.h"
#include "qbl/rtl/text.h"

namespace qbl {

// ---------------------------------------------------------------------------------------------
// Drives. Two write tests of one directory at the same time each use a probe name of their own.
// Thread safety: safe from several threads.
// ---------------------------------------------------------------------------------------------

// Clears DriveList, then adds "C:", the one drive of this host.
QBL_API void BuildDriveList(TStrings& DriveList);

// The drive type code of Drive (0 = A:, 1 = B:, ...): 3 (fixed) for C:, 1 (no root
// directory) for the other letters, 0 (unknown) for a number above 25. The other codes (2
// removable, 4 remote, 5 CD-ROM, 6 RAM disk) do not occur on this host.
QBL_API int32_t GetDiskDriveType(uint8_t Drive);

// The bytes available to the caller on Drive (the file system of "/" for C:), -1 for any other
// drive or when the file system cannot be queried.
QBL_API int64_t DiskFreeExtended(uint8_t Drive);

// True when a probe file cannot be created, closed and removed in the root of Drive (true for
// every drive but C:). Never raises.
QBL_API bool DiskIsReadOnly(uint8_t Drive);

// True when a probe file cannot be created in Dir: a directory that does not exist, a file, a
// file system mounted read-only, or a directory the caller may not write (the kernel decides,
// so root can write a directory without write permission). Dir may end with a separator; an
// empty Dir names the root ("\" appended to nothing); a Dir holding a zero character is
// read-only. Raises EInOutError when a probe was created but cannot be closed or removed.
QBL_API bool DirIsReadOnly(const String& Dir);

// ---------------------------------------------------------------------------------------------
// Folders and the environment.
// Thread safety: safe from several threads while no thread changes the environment (setenv).
// ---------------------------------------------------------------------------------------------

// The system directory: "/usr/lib" (no trailing separator).
QBL_API String GetSystemDir();

// The Windows directory: "/usr" (no trailing separator).
QBL_API String GetWindowsDir();

// The temporary directory: $TMPDIR when it names a directory, else "/tmp", resolved to its
// absolute form without symbolic links, "." or "..", with a trailing "/"; empty when it cannot
// be resolved.
QBL_API String GetTempDir();

// The value of the environment variable VarName, compared without regard to case (the
// locale-aware comparison of `LocaleCompareText`), so GetEnviroVar(u"path") finds PATH. When
// several variables match, the last one in the environment wins. Empty when none matches,
// and for an empty VarName or one holding "=" (no variable has such a name).
QBL_API String GetEnviroVar(const String& VarName);

// ---------------------------------------------------------------------------------------------
// File associations.
// Thread safety: safe from several threads.
// ---------------------------------------------------------------------------------------------

// The open command of the file extension Ext (given without its dot: u"pdf"):
//   - the command line of the default application of the extension's MIME type, as its desktop
//     entry writes it (field codes such as %f or %U kept, nothing expanded);
//   - else, when the extension has a MIME type but no application (or one without a command
//     line), the MIME type's name, e.g. u"application/x-subrip";
//   - else the empty string.
// The MIME type comes from the extension alone (the glob patterns of the shared MIME
// database, case ignored as the database says); an extension the database does not know, an
// empty one and one holding "/" have none. "application/octet-stream" counts as a type only
// when the database maps the extension to it, not as the answer for an unknown name. GIO reads
// the database and the application lists from $XDG_DATA_HOME, $XDG_DATA_DIRS, $XDG_CONFIG_HOME
// and $XDG_CONFIG_DIRS once per process, and offers an application only when its program is
// found on PATH. Never raises.
QBL_API String GetProgAssoc(const String& Ext);

}  // namespace qbl

#endif  // QBL_FILESYS_SYSTEM_H
