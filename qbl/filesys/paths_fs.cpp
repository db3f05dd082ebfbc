// SPDX-License-Identifier: MIT
// Path utilities that consult the file system or check the short-name form: DOSToWinPath,
// IsDOS83Path, DirExists; and the directory listing of the tree functions.
#include <sys/stat.h>

#include <string_view>

#include "qbl/filesys/paths.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/text.h"

namespace qbl {
namespace {

// True when A and B are equal without regard to ASCII letter case (bytes of UTF-8 names).
bool EqualAsciiNoCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    char X = A[I], Y = B[I];
    if (X >= 'a' && X <= 'z') X = static_cast<char>(X - 32);
    if (Y >= 'a' && Y <= 'z') Y = static_cast<char>(Y - 32);
    if (X != Y) return false;
  }
  return true;
}

// The name under which Dir stores Component: the component itself when it exists, else the one
// entry equal to it without regard to ASCII case; empty when there is none or several.
std::string StoredName(const std::string& Dir, const std::string& Component) {
  struct stat St {};
  if (::lstat((Dir + Component).c_str(), &St) == 0) return Component;
  std::string Found;
  int Matches = 0;
  TDirLister L(Dir, u"*", faAnyFile);
  while (L.Next()) {
    if (!L.IsDotEntry() && EqualAsciiNoCase(L.HostName(), Component)) {
      Found = L.HostName();
      ++Matches;
    }
  }
  return Matches == 1 ? Found : std::string();
}

bool IsDOS83Char(Char C) {
  if ((C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z')) {
    return true;
  }
  return C != 0 && String(u"!#$%&'()-.:\\/^_`{}~@").find(C) != String::npos;
}

}  // namespace

String DOSToWinPath(const String& Path) {
  const std::string Abs = ExpandHostPath(ToHostPath(Path));
  std::string Result = "/";
  std::size_t Pos = 1;
  while (Pos < Abs.size()) {
    std::size_t End = Abs.find('/', Pos);
    const bool Last = End == std::string::npos;
    if (Last) End = Abs.size();
    const std::string Stored = StoredName(Result, Abs.substr(Pos, End - Pos));
    if (Stored.empty()) return FromHostName(Result + Abs.substr(Pos));
    Result += Stored;
    if (!Last) Result += "/";
    Pos = End + 1;
  }
  return FromHostName(Result);
}

bool IsDOS83Path(const String& Path) {
  for (Char C : Path) {
    if (!IsDOS83Char(C)) return false;
  }
  StringView Rest = Path;
  while (!Rest.empty()) {
    std::size_t Cut = Rest.find_first_of(u"\\/");
    if (Cut == StringView::npos) Cut = Rest.find(u'.');
    const std::size_t Len = Cut == StringView::npos ? Rest.size() : Cut + 1;
    if (Len > 9) return false;
    Rest.remove_prefix(Len);
  }
  return true;
}

bool DirExists(const String& Dir) {
  if (Dir.empty()) return false;
  const int32_t Attr = FileGetAttr(Dir, true);
  return Attr >= 0 && (Attr & faDirectory) != 0;
}

namespace detail {

namespace {

// Every entry L lists other than "." and "..", and its error.
std::vector<TListedEntry> Collect(TDirLister& L, int* Error) {
  std::vector<TListedEntry> Entries;
  while (L.Next()) {
    if (!L.IsDotEntry()) Entries.push_back({L.HostName(), L.Name(), L.KindAttr()});
  }
  if (Error != nullptr) *Error = L.Error();
  return Entries;
}

}  // namespace

std::vector<TListedEntry> ListEntries(const std::string& HostDir, StringView Mask, bool NoFollow,
                                      int* Error) {
  TDirLister L(HostDir, Mask, faAnyFile, NoFollow);
  return Collect(L, Error);
}

std::vector<TListedEntry> ListEntries(int DirFd, StringView Mask, int* Error) {
  TDirLister L(DirFd, Mask, faAnyFile);
  return Collect(L, Error);
}

}  // namespace detail

}  // namespace qbl
