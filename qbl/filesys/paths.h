// SPDX-License-Identifier: MIT
// Path and file-name utilities (part of filesys.h): taking paths apart and putting them together.
//
// Paths are library strings. On this host "\" and "/" are both directory separators, and a
// colon ends the directory part only as a drive designator (a letter and ":") at the start:
//   directory part   the path up to and including its last separator, or the drive designator
//                    "X:" alone when there is no separator; empty otherwise
//   file name part   the rest of the path after the directory part
//   extension        from the last "." of the file name part to its end, the dot included
//
//   StripPath(u"a/b.txt")                         == u"b.txt"
//   StripPath(u"/tmp/12:30.log")                  == u"12:30.log"
//   InsertBeforeFileExt(u"_old", u"x/data.tar.gz") == u"x/data_old.tar.gz"
//
// All but `DOSToWinPath` and `DirExists` work on the text alone; none raises.
//
// Thread safety: safe from several threads.
#ifndef QBL_FILESYS_PATHS_H
#define QBL_FILESYS_PATHS_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Directory part + file name part cut before its first ".": StripExtension(u"C:\\data\\a.tar.gz")
// is u"C:\\data\\a"; a name starting with "." loses all of it (u"u/.profile" -> u"u/").
QBL_API String StripExtension(const String& FileName);

// The parent directory of Path, ending with its separator: the text up to the separator before
// the last component (a trailing separator ignored). u"C:\\a\\b\\" and u"C:\\a\\b" give
// u"C:\\a\\"; u"C:\\", u"/" and u"abc" give an empty string.
QBL_API String ParentDir(const String& Path);

// True for a root: after trimming blanks, at most three characters with ":\" or ":/" from the
// second one (u" C:\\ ", u"1:/"), or a lone "/" or "\" (the host's root). u"c:" is not a root.
QBL_API bool IsRootDir(const String& Path);

// The file name part: StripPath(u"C:b.txt") is u"b.txt", StripPath(u"a/b.txt") is u"b.txt".
QBL_API String StripPath(const String& FileName);

// Path with its leading directory names replaced by ".." one at a time, from the left, until it
// is shorter than MaxLen or only the file name is left. The separator is "\" when the path
// holds one, else "/"; a path without one comes back unchanged. A name shorter than two
// characters grows to "..". (u"C:\\Program Files\\Vendor\\App\\data\\file.txt", 30) gives
// u"C:\\..\\..\\App\\data\\file.txt".
QBL_API String AbridgeFilePath(const String& Path, int32_t MaxLen);

// The absolute host form of Path ("/" separators, "." and ".." resolved) with each component
// replaced by the name the file system stores: the exact name when it exists, else the one
// entry of that directory that matches without regard to ASCII case. From the first component
// that cannot be resolved (missing, or matched by several entries) on, the rest is appended as
// written, so the result is always a whole path.
QBL_API String DOSToWinPath(const String& Path);

// True when every character is a digit, an ASCII letter or one of ! # $ % & ' ( ) - . : \ / ^ _
// ` { } ~ @, and every component is short: cut from the left at the first separator ("\" or
// "/"), or where there is none at the first ".", each piece with its delimiter is at most 9
// characters. True for u"C:\\DOS\\FILE.TXT" and the empty string; false for u"A B".
QBL_API bool IsDOS83Path(const String& Path);

// The drive number (A = 0 ... Z = 25, case ignored) of a path whose second character is ":";
// 0 when the first character is not a letter (u"1:\\x"); -1 for every other path.
QBL_API int32_t ExtractDrive(const String& Path);

// FileName with InsText inserted before the first "." of its file name part, or appended when
// it has none: (u"_old", u"x/data") gives u"x/data_old".
QBL_API String InsertBeforeFileExt(const String& InsText, const String& FileName);

// FileName unchanged when DefaultExt is empty or FileName has an extension (a name ending in
// "." has one); else FileName + DefaultExt, with a "." put between unless DefaultExt starts
// with one.
QBL_API String EnsureDefaultFileExt(const String& FileName, const String& DefaultExt);

// True when Dir names an existing directory, a symbolic link to one included; false for an
// empty string, a file, or a missing entry.
QBL_API bool DirExists(const String& Dir);

}  // namespace qbl

#endif  // QBL_FILESYS_PATHS_H
