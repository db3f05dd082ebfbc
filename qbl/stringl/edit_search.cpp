// Substring search, counting and replacement, and list lookup.
#include <vector>

#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

Char FoldAscii(Char C) {
  return C >= u'A' && C <= u'Z' ? static_cast<Char>(C + 32) : C;
}

// A substring search that is linear in the text searched (Knuth-Morris-Pratt), so repeated
// searches over long strings never degrade to the product of both lengths. With IgnoreCase
// both sides compare in ASCII lowercase.
class TFinder {
 public:
  TFinder(StringView Pattern, bool IgnoreCase)
      : FPattern(Pattern), FIgnoreCase(IgnoreCase), FFail(Pattern.size(), 0) {
    if (IgnoreCase) {
      for (Char& C : FPattern) C = FoldAscii(C);
    }
    std::size_t K = 0;
    for (std::size_t I = 1; I < FPattern.size(); ++I) {
      while (K > 0 && FPattern[I] != FPattern[K]) K = FFail[K - 1];
      if (FPattern[I] == FPattern[K]) ++K;
      FFail[I] = K;
    }
  }

  // 0-based index of the first match starting at or after From; npos if none or the pattern
  // is empty.
  std::size_t Find(StringView S, std::size_t From) const {
    return FIgnoreCase ? Search<true>(S, From) : Search<false>(S, From);
  }

  std::size_t Length() const { return FPattern.size(); }

 private:
  template <bool Fold>
  std::size_t Search(StringView S, std::size_t From) const {
    const std::size_t M = FPattern.size();
    if (M == 0) return StringView::npos;
    std::size_t J = 0;
    for (std::size_t I = From; I < S.size(); ++I) {
      const Char C = Fold ? FoldAscii(S[I]) : S[I];
      while (J > 0 && C != FPattern[J]) J = FFail[J - 1];
      if (C == FPattern[J] && ++J == M) return I + 1 - M;
    }
    return StringView::npos;
  }

  String FPattern;
  bool FIgnoreCase;
  std::vector<std::size_t> FFail;
};

bool EqualFolded(const String& A, const String& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    if (FoldAscii(A[I]) != FoldAscii(B[I])) return false;
  }
  return true;
}

}  // namespace

int32_t NumberedPos(const String& SubStr, const String& S, int32_t StartPos, int32_t Occurrence,
                    bool IgnoreCase) {
  if (SubStr.empty() || Occurrence <= 0) return 0;
  const TFinder Finder(SubStr, IgnoreCase);
  std::size_t From = StartPos < 1 ? 0 : static_cast<std::size_t>(StartPos) - 1;
  for (;;) {
    const std::size_t At = Finder.Find(S, From);
    if (At == StringView::npos) return 0;
    if (--Occurrence == 0) return static_cast<int32_t>(At + 1);
    From = At + Finder.Length();
  }
}

int32_t StringIx(const String& S, std::span<const String> Items) {
  for (std::size_t I = 0; I < Items.size(); ++I) {
    if (Items[I] == S) return static_cast<int32_t>(I + 1);
  }
  return 0;
}

int32_t StringIx(const String& S, std::initializer_list<String> Items) {
  return StringIx(S, std::span<const String>(Items.begin(), Items.size()));
}

int32_t StringIx(const String& S, bool CaseSensitive, std::span<const String> Items) {
  if (CaseSensitive) return StringIx(S, Items);
  for (std::size_t I = 0; I < Items.size(); ++I) {
    if (EqualFolded(Items[I], S)) return static_cast<int32_t>(I + 1);
  }
  return 0;
}

int32_t StringIx(const String& S, bool CaseSensitive, std::initializer_list<String> Items) {
  return StringIx(S, CaseSensitive, std::span<const String>(Items.begin(), Items.size()));
}

}  // namespace qbl
