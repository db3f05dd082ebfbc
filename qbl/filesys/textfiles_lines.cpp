// SPDX-License-Identifier: MIT
// Appending lines to a text file, the first line holding a string, and the next word.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl {
namespace {

// Opens F on FileName for appending; true when this call created the file. A missing file is
// created first with exclusive creation, so a file that appears meanwhile, or one that cannot be
// appended to, is never emptied.
bool OpenForAppending(TextFile& F, const String& FileName, const std::string& Path) {
  detail::TFd Fd(detail::OpenFd(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  if (!Fd.Valid() && errno != EEXIST) RaiseInOutError(errno, "Cannot create file", FileName);
  const bool Created = Fd.Valid();
  Fd.Close();
  F.Assign(FileName);
  try {
    F.Append();
  } catch (...) {
    if (Created) ::unlink(Path.c_str());
    throw;
  }
  return Created;
}

// Appends what Write writes to F. A file this call created and could not complete is removed
// again, so a failure leaves no file behind that was not there before; an existing file keeps
// what it held (and the lines that reached it).
template <class TWrite>
void AppendLines(const String& FileName, const TWrite& Write) {
  const std::string Path = ToHostPath(FileName);
  TextFile F;
  const bool Created = OpenForAppending(F, FileName, Path);
  try {
    Write(F);
    F.Close();
  } catch (...) {
    if (Created) {
      try {
        F.Close();
      } catch (const EInOutError&) {
        // The file goes anyway.
      }
      ::unlink(Path.c_str());
    }
    throw;
  }
}

// The length of the code point at Pos of S (2 for a surrogate pair, else 1).
std::size_t CodePointLength(const String& S, std::size_t Pos) {
  const bool Pair = Pos + 1 < S.size() && S[Pos] >= 0xD800 && S[Pos] <= 0xDBFF &&
                    S[Pos + 1] >= 0xDC00 && S[Pos + 1] <= 0xDFFF;
  return Pair ? 2 : 1;
}

}  // namespace

namespace detail {

// Lower-casing maps one character at a time apart from context rules that keep the length (the
// final sigma), so the lengths of the single mappings add up.
std::size_t IndexBeforeLowerCase(const String& Line, std::size_t LowerIndex) {
  std::size_t Index = 0;
  std::size_t Lowered = 0;
  while (Index < Line.size()) {
    const std::size_t N = CodePointLength(Line, Index);
    Lowered += LocaleLowerCase(StringView(Line).substr(Index, N)).size();
    if (Lowered > LowerIndex) break;
    Index += N;
  }
  return Index;
}

}  // namespace detail

void AppendToTextFile(const String& FileName, const String& Line) {
  AppendLines(FileName, [&](TextFile& F) { F.WriteLn(Line); });
}

void AppendToTextFile(const String& FileName, const TStrings& Lines) {
  AppendLines(FileName, [&](TextFile& F) {
    for (int32_t I = 0; I < Lines.Count(); ++I) F.WriteLn(Lines[I]);
  });
}

int32_t FindFirstMatchInTextFile(const String& FileName, const String& SearchStr, bool IgnoreCase,
                                 String& MatchLine) {
  MatchLine.clear();
  TextFile F;
  F.Assign(FileName);
  F.Reset();
  if (SearchStr.empty()) return 0;
  const String Wanted = IgnoreCase ? LocaleLowerCase(SearchStr) : SearchStr;
  String Line;
  while (!F.Eof()) {
    F.ReadLn(Line);
    const std::size_t At = (IgnoreCase ? LocaleLowerCase(Line) : Line).find(Wanted);
    if (At == String::npos) continue;
    MatchLine = Line;
    return static_cast<int32_t>((IgnoreCase ? detail::IndexBeforeLowerCase(Line, At) : At) + 1);
  }
  return 0;
}

String ReadNextWordInTextFile(TextFile& F) {
  String Word;
  Char C = u' ';
  while (C <= 32 && !F.Eof()) C = F.ReadChar();
  while (C > 32) {
    Word += C;
    if (F.Eof()) break;
    C = F.ReadChar();
  }
  return Word;
}

}  // namespace qbl
