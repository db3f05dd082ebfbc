// SPDX-License-Identifier: MIT
// Line selection with a TGrep pattern: the literal every match holds is looked for in the raw
// bytes, and only the lines that hold it are decoded and matched.
#include <cstring>

#include "qbl/filesys/linegrep_internal.h"
#include "qbl/filesys/textfiles_internal.h"
#include "qbl/stringl/grep_literal_internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qbl::detail {
namespace {

bool IsSurrogate(Char C) {
  return C >= 0xD800 && C <= 0xDFFF;
}

// The bytes to look for: the longest run of Literal's characters that FromUtf8 gives only for
// their own UTF-8 form. U+FFFD also stands for invalid bytes, and a surrogate (half of a pair in
// a literal cut by a multiplier) has no UTF-8 form of its own; a shorter run is still in every
// line that can match.
std::string NeedleOf(const String& Literal) {
  std::size_t Best = 0;
  std::size_t BestLen = 0;
  std::size_t Start = 0;
  for (std::size_t I = 0; I <= Literal.size(); ++I) {
    if (I < Literal.size() && !IsSurrogate(Literal[I]) && Literal[I] != 0xFFFD) continue;
    if (I - Start > BestLen) {
      Best = Start;
      BestLen = I - Start;
    }
    Start = I + 1;
  }
  return ToUtf8(StringView(Literal).substr(Best, BestLen));
}

// Text widened into Line when it is all ASCII; false (Line unspecified) otherwise.
bool WidenAscii(std::string_view Text, String& Line) {
  Line.resize(Text.size());
  const char* In = Text.data();
  Char* Out = Line.data();
  std::size_t I = 0;
#if defined(__SSE2__)
  __m128i Any = _mm_setzero_si128();
  for (; I + 16 <= Text.size(); I += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + I));
    Any = _mm_or_si128(Any, V);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + I),
                     _mm_unpacklo_epi8(V, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + I + 8),
                     _mm_unpackhi_epi8(V, _mm_setzero_si128()));
  }
  if (_mm_movemask_epi8(Any) != 0) return false;
#endif
  unsigned char Rest = 0;
  for (; I < Text.size(); ++I) {
    const auto B = static_cast<unsigned char>(In[I]);
    Rest |= B;
    Out[I] = B;
  }
  return Rest < 0x80;
}

// The offset of the first occurrence of Needle in Hay, or npos; with Fold, ASCII letters of Hay
// match without regard to case (Needle in lower case). A single byte that folding leaves alone
// is found with memchr.
std::size_t Find(std::string_view Hay, std::string_view Needle, bool Fold) {
  const char B = Needle[0];
  if (Needle.size() == 1 && !(Fold && B >= 'a' && B <= 'z')) {
    const void* At = std::memchr(Hay.data(), B, Hay.size());
    return At != nullptr ? static_cast<std::size_t>(static_cast<const char*>(At) - Hay.data())
                         : std::string_view::npos;
  }
  return FindBytes(Hay, Needle, Fold);
}

// The offset just after the last LF in Bytes[From, To), or From when there is none.
std::size_t LineStartBefore(std::string_view Bytes, std::size_t From, std::size_t To) {
  const void* Lf = To > From ? memrchr(Bytes.data() + From, '\n', To - From) : nullptr;
  return Lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(Lf) - Bytes.data()) + 1
                       : From;
}

// The offset of the first LF at or after From, or Bytes.size().
std::size_t LineEndFrom(std::string_view Bytes, std::size_t From) {
  const void* Lf =
      From < Bytes.size() ? std::memchr(Bytes.data() + From, '\n', Bytes.size() - From) : nullptr;
  return Lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(Lf) - Bytes.data())
                       : Bytes.size();
}

}  // namespace

uint64_t CountLineFeeds(std::string_view Bytes) noexcept {
  uint64_t Count = 0;
  std::size_t I = 0;
#if defined(__SSE2__)
  const __m128i Lf = _mm_set1_epi8('\n');
  while (I + 16 <= Bytes.size()) {
    // Byte counters overflow after 255 rounds: they are summed before that.
    __m128i Acc = _mm_setzero_si128();
    for (int Round = 0; Round < 255 && I + 16 <= Bytes.size(); ++Round, I += 16) {
      const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes.data() + I));
      Acc = _mm_sub_epi8(Acc, _mm_cmpeq_epi8(V, Lf));
    }
    const __m128i Sums = _mm_sad_epu8(Acc, _mm_setzero_si128());
    Count += static_cast<uint64_t>(_mm_cvtsi128_si32(Sums)) +
             static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(Sums, 8)));
  }
#endif
  for (; I < Bytes.size(); ++I) Count += Bytes[I] == '\n' ? 1 : 0;
  return Count;
}

TLineGrep::TLineGrep(TGrep& G, bool Invert, bool Numbers)
    : FGrep(G),
      FInvert(Invert),
      FNumbers(Numbers),
      FFold(G.IgnoreCase()),
      FStaysInLine(GrepStaysInLine(G)),
      FNeedle(NeedleOf(GrepRequiredLiteral(G))) {}

bool TLineGrep::Matches(std::string_view Text) {
  if (!WidenAscii(Text, FLine)) FLine = FromUtf8(Text);
  int32_t Pos = 0;
  FGrep.SetSearchStartPos(1);
  return GrepFindMatch(FGrep, FLine, Pos);
}

std::size_t TLineGrep::NextCandidate(std::string_view Block, std::size_t Pos, bool Whole) {
  if (Whole) {
    // Every match lies inside one line and is found there as in the line alone, so the leftmost
    // match from Pos on is in the first line from Pos on that matches.
    FGrep.SetSearchStartPos(static_cast<int32_t>(Pos) + 1);
    int32_t At = 0;
    if (!GrepFindMatch(FGrep, FBlock, At)) return std::string_view::npos;
    return static_cast<std::size_t>(At) - 1;
  }
  if (FNeedle.empty()) return Pos;
  const std::size_t Hit = Find(Block.substr(Pos), FNeedle, FFold);
  return Hit == std::string_view::npos ? Hit : Pos + Hit;
}

void TLineGrep::Scan(std::string_view Block, const std::function<void(const TGrepLine&)>& Use) {
  TGrepLine Line;
  std::size_t Pos = 0;  // the start of the first line not yet handled
  // Hands on each line of Block[Pos, To) as one that holds no match.
  const auto Skip = [&](std::size_t To) {
    if (FInvert) {
      while (Pos < To) {
        const std::size_t End = LineEndFrom(Block.substr(0, To), Pos);
        Line.Text = Block.substr(Pos, End - Pos);
        if (!Line.Text.empty() && Line.Text.back() == '\r') Line.Text.remove_suffix(1);
        Line.Number = FNumbers ? ++FNumber : 0;
        Line.Decoded = nullptr;
        Use(Line);
        Pos = End + 1;
      }
    } else if (FNumbers && Pos < To) {
      const std::string_view Passed = Block.substr(Pos, To - Pos);
      // A last line without its LF counts too.
      FNumber += static_cast<int64_t>(CountLineFeeds(Passed)) + (Passed.back() != '\n' ? 1 : 0);
    }
    Pos = To;
  };
  // An ASCII block is searched as one subject when matches stay inside lines: the matcher then
  // finds the next matching line itself, and positions in it are byte offsets.
  const bool Whole = FStaysInLine && FNeedle.empty() && Block.size() < kWholeBlockLimit &&
                     WidenAscii(Block, FBlock);
  while (Pos < Block.size()) {
    const std::size_t Hit = NextCandidate(Block, Pos, Whole);
    if (Hit >= Block.size()) break;
    const std::size_t Start = LineStartBefore(Block, Pos, Hit);
    Skip(Start);
    const std::size_t End = LineEndFrom(Block, Start);
    std::string_view Text = Block.substr(Start, End - Start);
    if (!Text.empty() && Text.back() == '\r') Text.remove_suffix(1);
    if (FNumbers) ++FNumber;
    bool Selected = !FInvert;
    if (!Whole) {
      Selected = Matches(Text) != FInvert;
    } else if (Selected) {
      WidenAscii(Text, FLine);
    }
    if (Selected) {
      Line.Text = Text;
      Line.Number = FNumbers ? FNumber : 0;
      Line.Decoded = &FLine;
      Use(Line);
    }
    Pos = End + 1;
  }
  Skip(Block.size());
}

}  // namespace qbl::detail
