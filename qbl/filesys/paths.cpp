// SPDX-License-Identifier: MIT
// Path and file-name utilities that work on the text alone.
#include "qbl/filesys/paths.h"

#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace detail {

// Scans from the end for the last separator and returns the index just past it ("a/b.txt" gives
// 2). Only when there is no separator does a leading letter and ":" count, giving 2 ("C:b.txt").
std::size_t DirPartLength(StringView Path) {
  for (std::size_t I = Path.size(); I > 0; --I) {
    if (IsPathDelimiter(Path[I - 1])) return I;
  }
  const bool Drive = Path.size() >= 2 && Path[1] == u':' &&
                     ((Path[0] >= u'A' && Path[0] <= u'Z') || (Path[0] >= u'a' && Path[0] <= u'z'));
  return Drive ? 2 : 0;
}

TMaskParts SplitMask(const String& Mask) {
  const std::size_t N = DirPartLength(Mask);
  TMaskParts P;
  P.Dir = Mask.substr(0, N);
  P.HostDir = ToHostPath(P.Dir);
  P.Name = Mask.substr(N);
  return P;
}

}  // namespace detail

String StripExtension(const String& FileName) {
  const std::size_t Dir = detail::DirPartLength(FileName);
  // The search starts after the directory part, so dots in directory names are ignored; the first
  // dot wins ("a.tar.gz" gives "a").
  const std::size_t Dot = FileName.find(u'.', Dir);
  return Dot == String::npos ? FileName : FileName.substr(0, Dot);
}

String ParentDir(const String& Path) {
  std::size_t N = Path.size();
  // One trailing separator is dropped first so that "C:\a\b\" and "C:\a\b" both back up to
  // "C:\a\".
  if (N > 0 && IsPathDelimiter(Path[N - 1])) --N;
  while (N > 0 && !IsPathDelimiter(Path[N - 1])) --N;
  return Path.substr(0, N);
}

bool IsRootDir(const String& Path) {
  const String P = StripLTBlanks(AsciiLowerCase(Path));
  if (P == u"/" || P == u"\\") return true;
  return P.size() == 3 && P[1] == u':' && IsPathDelimiter(P[2]);
}

String StripPath(const String& FileName) {
  return FileName.substr(detail::DirPartLength(FileName));
}

String AbridgeFilePath(const String& Path, int32_t MaxLen) {
  const Char Sep = Path.find(u'\\') != String::npos ? u'\\' : u'/';
  std::size_t P = Path.find(Sep);
  if (P == String::npos) return Path;
  String Result = Path;
  // Each round turns the next name into ".." and moves P past ".." onto its separator: "C:\A\B\f"
  // with P 2 becomes "C:\..\B\f" with P 5.
  while (static_cast<int64_t>(Result.size()) >= MaxLen) {
    const std::size_t I = Result.find(Sep, P + 1);
    if (I == String::npos) break;
    Result.replace(P + 1, I - P - 1, u"..");
    P += 3;
  }
  return Result;
}

int32_t ExtractDrive(const String& Path) {
  if (Path.size() < 2 || Path[1] != u':') return -1;
  const Char C = AsciiUpCase(Path[0]);
  // A colon after a non-letter still counts as a drive, number 0.
  return C >= u'A' && C <= u'Z' ? C - u'A' : 0;
}

String InsertBeforeFileExt(const String& InsText, const String& FileName) {
  const std::size_t Dir = detail::DirPartLength(FileName);
  String Result = FileName;
  const std::size_t Dot = FileName.find(u'.', Dir);
  Result.insert(Dot == String::npos ? Result.size() : Dot, InsText);
  return Result;
}

String EnsureDefaultFileExt(const String& FileName, const String& DefaultExt) {
  const bool HasExt = FileName.find(u'.', detail::DirPartLength(FileName)) != String::npos;
  if (DefaultExt.empty() || HasExt) return FileName;
  // Adds a dot only when DefaultExt lacks one ("txt" and ".txt" both give "name.txt").
  return DefaultExt[0] == u'.' ? FileName + DefaultExt : FileName + u"." + DefaultExt;
}

}  // namespace qbl
