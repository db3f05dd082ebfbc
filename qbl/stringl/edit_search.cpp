// SPDX-License-Identifier: MIT
// Substring search: numbered and last occurrences, counting and replacing.
#include <vector>

#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// A substring search that is linear in the length of the text (Knuth-Morris-Pratt), so that
// repeated searches over long strings never cost the product of both lengths. With IgnoreCase
// both sides compare in ASCII lowercase.
class TFinder {
 public:
  TFinder(const String& Pattern, bool IgnoreCase)
      : FPattern(IgnoreCase ? AsciiLowerCase(Pattern) : Pattern),
        FIgnoreCase(IgnoreCase),
        FFail(Pattern.size(), 0) {
    std::size_t K = 0;
    for (std::size_t I = 1; I < FPattern.size(); ++I) {
      while (K > 0 && FPattern[I] != FPattern[K]) K = FFail[K - 1];
      if (FPattern[I] == FPattern[K]) ++K;
      FFail[I] = K;
    }
  }

  // 0-based index of the first match that starts at or after From; npos when there is none or
  // the pattern is empty.
  std::size_t Find(const String& S, std::size_t From) const {
    return FIgnoreCase ? Search<true>(S, From) : Search<false>(S, From);
  }

  std::size_t Length() const { return FPattern.size(); }

 private:
  template <bool Fold>
  std::size_t Search(const String& S, std::size_t From) const {
    const std::size_t M = FPattern.size();
    if (M == 0) return String::npos;
    const Char* P = FPattern.data();
    std::size_t J = 0;
    for (std::size_t I = From; I < S.size(); ++I) {
      Char C = S[I];
      if (Fold && C >= u'A' && C <= u'Z') C = static_cast<Char>(C + (u'a' - u'A'));
      while (J > 0 && C != P[J]) J = FFail[J - 1];
      if (C == P[J] && ++J == M) return I + 1 - M;
    }
    return String::npos;
  }

  String FPattern;
  bool FIgnoreCase;
  std::vector<std::size_t> FFail;
};

}  // namespace

int32_t NumberedPos(const String& SubStr, const String& S, int32_t StartPos, int32_t Occurrence,
                    bool IgnoreCase) {
  if (SubStr.empty() || Occurrence <= 0) return 0;
  const TFinder Finder(SubStr, IgnoreCase);
  std::size_t From = StartPos < 1 ? 0 : static_cast<std::size_t>(StartPos) - 1;
  for (;;) {
    const std::size_t At = Finder.Find(S, From);
    if (At == String::npos) return 0;
    if (--Occurrence == 0) return static_cast<int32_t>(At + 1);
    From = At + Finder.Length();
  }
}

int32_t PosLast(const String& SubStr, const String& S) {
  const TFinder Finder(SubStr, false);
  std::size_t Last = String::npos;
  for (std::size_t At = Finder.Find(S, 0); At != String::npos;
       At = Finder.Find(S, At + Finder.Length())) {
    Last = At;
  }
  return Last == String::npos ? 0 : static_cast<int32_t>(Last + 1);
}

int32_t CountStringInString(const String& SubStr, const String& S, bool CaseSensitive) {
  const TFinder Finder(SubStr, !CaseSensitive);
  int32_t Count = 0;
  for (std::size_t At = Finder.Find(S, 0); At != String::npos;
       At = Finder.Find(S, At + Finder.Length())) {
    ++Count;
  }
  return Count;
}

String ReplaceStringInString(const String& S, const String& OldStr, const String& NewStr,
                             bool IgnoreCase) {
  const TFinder Finder(OldStr, IgnoreCase);
  std::size_t At = Finder.Find(S, 0);
  if (At == String::npos) return S;
  String Out;
  Out.reserve(S.size());
  std::size_t Done = 0;
  for (; At != String::npos; At = Finder.Find(S, Done)) {
    Out.append(S, Done, At - Done).append(NewStr);
    Done = At + Finder.Length();
  }
  Out.append(S, Done);
  return Out;
}

}  // namespace qbl
