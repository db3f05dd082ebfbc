// SPDX-License-Identifier: MIT
// UTF-8, UTF-16 and Windows-1252 conversions and case mapping.
#include "qbl/rtl/text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>

#include "qbl/rtl/utf8_internal.h"

namespace qbl {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the undefined five keep their C1 control code.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf16(String& Out, char32_t Cp) {
  if (Cp < 0x10000) {
    Out += static_cast<char16_t>(Cp);
  } else {
    Cp -= 0x10000;
    Out += static_cast<char16_t>(0xD800 + (Cp >> 10));
    Out += static_cast<char16_t>(0xDC00 + (Cp & 0x3FF));
  }
}

bool IsHighSurrogate(char32_t C) {
  return C >= 0xD800 && C <= 0xDBFF;
}
bool IsLowSurrogate(char32_t C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}
bool IsContinuationByte(char B) {
  return (static_cast<unsigned char>(B) & 0xC0) == 0x80;
}

// Decodes the UTF-8 sequence that starts at S[I] (I < S.size()). Len is the number of bytes it
// takes: the whole sequence when it is valid; else the maximal invalid prefix, which is one
// byte for a byte that cannot lead, and the lead with the continuation bytes that follow it (up
// to the count it announces) for a truncated sequence, an overlong form, an encoded surrogate or
// a code point above U+10FFFF. Returns true, with the code point in Cp, when it is valid.
// Always inlined: it runs once per character, and as a call it doubles the time of the replacing
// decoder on ASCII (bench/text_bench).
[[gnu::always_inline]] inline bool DecodeSequence(std::string_view S, std::size_t I, char32_t& Cp,
                                                  std::size_t& Len) {
  const auto B = static_cast<unsigned char>(S[I]);
  Len = 1;
  if (B < 0x80) {
    Cp = B;
    return true;
  }
  int Extra = 0;
  char32_t Min = 0;
  if (B >= 0xC2 && B <= 0xDF) {
    Extra = 1, Cp = B & 0x1F, Min = 0x80;
  } else if (B >= 0xE0 && B <= 0xEF) {
    Extra = 2, Cp = B & 0x0F, Min = 0x800;
  } else if (B >= 0xF0 && B <= 0xF4) {
    Extra = 3, Cp = B & 0x07, Min = 0x10000;
  } else {
    return false;
  }
  for (int K = 0; K < Extra && I + Len < S.size() && IsContinuationByte(S[I + Len]); ++K, ++Len) {
    Cp = (Cp << 6) | (static_cast<unsigned char>(S[I + Len]) & 0x3F);
  }
  return Len == static_cast<std::size_t>(Extra) + 1 && Cp >= Min && Cp <= 0x10FFFF &&
         !IsHighSurrogate(Cp) && !IsLowSurrogate(Cp);
}

// Runs an ICU string transform that may change the length.
template <typename Fn>
String IcuTransform(StringView S, Fn Transform) {
  String Out(S.size() + 8, u'\0');
  UErrorCode Err = U_ZERO_ERROR;
  int32_t Len = Transform(Out.data(), static_cast<int32_t>(Out.size()), S, &Err);
  if (Err == U_BUFFER_OVERFLOW_ERROR) {
    Out.resize(static_cast<std::size_t>(Len));
    Err = U_ZERO_ERROR;
    Len = Transform(Out.data(), static_cast<int32_t>(Out.size()), S, &Err);
  }
  if (U_FAILURE(Err)) return String(S);
  Out.resize(static_cast<std::size_t>(Len));
  return Out;
}

}  // namespace

// ICU replaces a lone surrogate by U+FFFD just as the library's rule does, and is faster than
// the per-character loop used before (bench/text_bench, 1 MiB: ASCII 0.63 ms against 1.5 ms,
// mixed text 3.3 ms against 4.1 ms).
std::string ToUtf8(StringView S) {
  std::string Out;
  Out.reserve(S.size());              // exact for ASCII
  char Piece[3 * detail::kUtfPiece];  // 3 bytes per code unit at most
  std::size_t Done = 0;
  while (Done < S.size()) {
    std::size_t N = std::min(S.size() - Done, detail::kUtfPiece);
    if (Done + N < S.size() && IsHighSurrogate(S[Done + N - 1])) --N;  // keep a pair together
    int32_t Len = 0;
    UErrorCode Err = U_ZERO_ERROR;
    // Cannot fail: the piece has room for the longest output and substitution is on.
    u_strToUTF8WithSub(Piece, static_cast<int32_t>(sizeof Piece), &Len, S.data() + Done,
                       static_cast<int32_t>(N), kReplacement, nullptr, &Err);
    Out.append(Piece, static_cast<std::size_t>(Len));
    Done += N;
  }
  return Out;
}

// ICU's substitution rule differs from the library's (see utf8_internal.h), so ICU decodes the
// well-formed part and the hand-written decoder the rest. On well-formed text ICU is faster on
// ASCII and as fast on mixed text (bench/text_bench, 1 MiB: ASCII 0.63 ms against 0.71 ms,
// mixed text 3.9 ms either way); a bad byte at the start costs one failed piece.
String FromUtf8(std::string_view S) {
  String Out;
  Out.reserve(S.size());  // never fewer code units than bytes
  const std::size_t Done = detail::Utf8ToUtf16Strict(S, Out);
  detail::Utf8ToUtf16Replacing(S.substr(Done), Out);
  return Out;
}

namespace {

// The surrogate that carries a byte of a host name that is not valid UTF-8.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(StringView S, std::size_t I) {
  return S[I] >= kEscapeBase + 0x80 && S[I] <= kEscapeBase + 0xFF &&
         (I == 0 || !IsHighSurrogate(S[I - 1]));
}

}  // namespace

String FromHostName(std::string_view Bytes) {
  String Out;
  Out.reserve(Bytes.size());
  std::size_t I = detail::Utf8ToUtf16Strict(Bytes, Out);
  while (I < Bytes.size()) {
    char32_t Cp = 0;
    std::size_t Len = 0;
    if (DecodeSequence(Bytes, I, Cp, Len)) {
      AppendUtf16(Out, Cp);
      I += Len;
    } else {
      Out += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(Bytes[I]));
      ++I;
    }
  }
  return Out;
}

std::string ToHostName(StringView Name) {
  std::string Out;
  Out.reserve(Name.size());
  std::size_t Start = 0;  // the text not yet converted starts here
  for (std::size_t I = 0; I < Name.size(); ++I) {
    if (!IsEscape(Name, I)) continue;
    Out += ToUtf8(Name.substr(Start, I - Start));
    Out += static_cast<char>(Name[I] - kEscapeBase);
    Start = I + 1;
  }
  if (Start == 0) return ToUtf8(Name);
  Out += ToUtf8(Name.substr(Start));
  return Out;
}

namespace detail {

std::size_t Utf8ToUtf16Strict(std::string_view S, String& Out) {
  char16_t Piece[kUtfPiece];  // never more code units than bytes
  std::size_t Done = 0;
  while (Done < S.size()) {
    std::size_t N = std::min(S.size() - Done, kUtfPiece);
    // End before the lead byte of a sequence the piece would cut. Four continuation bytes in a
    // row are ill-formed anyway, and a piece starting with one fails.
    for (int K = 0; K < 3 && Done + N < S.size() && IsContinuationByte(S[Done + N]); ++K) --N;
    int32_t Len = 0;
    UErrorCode Err = U_ZERO_ERROR;
    u_strFromUTF8(Piece, static_cast<int32_t>(kUtfPiece), &Len, S.data() + Done,
                  static_cast<int32_t>(N), &Err);
    if (U_FAILURE(Err)) break;
    Out.append(Piece, static_cast<std::size_t>(Len));
    Done += N;
  }
  return Done;
}

void Utf8ToUtf16Replacing(std::string_view S, String& Out) {
  Out.reserve(Out.size() + S.size());
  std::size_t I = 0;
  while (I < S.size()) {
    // ASCII first: most text is mostly ASCII, and mixed text decodes about 10% faster with the
    // test here (bench/text_bench).
    if (static_cast<unsigned char>(S[I]) < 0x80) {
      Out += static_cast<char16_t>(S[I++]);
      continue;
    }
    char32_t Cp = 0;
    std::size_t Len = 1;
    // One replacement for each invalid sequence; decoding resumes after it.
    if (DecodeSequence(S, I, Cp, Len)) {
      AppendUtf16(Out, Cp);
    } else {
      Out += kReplacement;
    }
    I += Len;
  }
}

}  // namespace detail

Char AnsiCharToChar(uint8_t B) {
  return (B >= 0x80 && B <= 0x9F) ? kCp1252High[B - 0x80] : static_cast<Char>(B);
}

uint8_t CharToAnsiChar(Char C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<uint8_t>(C);
  for (std::size_t I = 0; I < kCp1252High.size(); ++I) {
    if (kCp1252High[I] == C) return static_cast<uint8_t>(0x80 + I);
  }
  return '?';
}

String AnsiToString(std::string_view S) {
  String Out(S.size(), u'\0');
  for (std::size_t I = 0; I < S.size(); ++I) Out[I] = AnsiCharToChar(static_cast<uint8_t>(S[I]));
  return Out;
}

std::string StringToAnsi(StringView S) {
  std::string Out(S.size(), '\0');
  for (std::size_t I = 0; I < S.size(); ++I) Out[I] = static_cast<char>(CharToAnsiChar(S[I]));
  return Out;
}

ShortString ToShortString(StringView S) {
  return StringToAnsi(S.substr(0, std::min(S.size(), kShortStringMax)));
}

Char AsciiUpCase(Char C) {
  return (C >= u'a' && C <= u'z') ? static_cast<Char>(C - 32) : C;
}
Char AsciiLowCase(Char C) {
  return (C >= u'A' && C <= u'Z') ? static_cast<Char>(C + 32) : C;
}

String AsciiUpperCase(StringView S) {
  String Out(S);
  for (Char& C : Out) C = AsciiUpCase(C);
  return Out;
}

String AsciiLowerCase(StringView S) {
  String Out(S);
  for (Char& C : Out) C = AsciiLowCase(C);
  return Out;
}

String LocaleUpperCase(StringView S) {
  return IcuTransform(S, [](char16_t* D, int32_t Cap, StringView Src, UErrorCode* E) {
    return u_strToUpper(D, Cap, Src.data(), static_cast<int32_t>(Src.size()), "", E);
  });
}

String LocaleLowerCase(StringView S) {
  return IcuTransform(S, [](char16_t* D, int32_t Cap, StringView Src, UErrorCode* E) {
    return u_strToLower(D, Cap, Src.data(), static_cast<int32_t>(Src.size()), "", E);
  });
}

Char LocaleUpCaseChar(Char C) {
  const UChar32 U = u_toupper(C);
  return U > 0xFFFF ? C : static_cast<Char>(U);
}

Char LocaleLowCaseChar(Char C) {
  const UChar32 U = u_tolower(C);
  return U > 0xFFFF ? C : static_cast<Char>(U);
}

namespace {

// The process's collator, opened once; case-insensitive comparison uses secondary strength.
UCollator* Collator(bool IgnoreCase) {
  struct Closer {
    void operator()(UCollator* C) const { ucol_close(C); }
  };
  static const auto Make = [](UColAttributeValue Strength) {
    UErrorCode Err = U_ZERO_ERROR;
    std::unique_ptr<UCollator, Closer> C(ucol_open("", &Err));
    if (U_FAILURE(Err)) return std::unique_ptr<UCollator, Closer>();
    ucol_setStrength(C.get(), Strength);
    return C;
  };
  static const auto CaseSensitive = Make(UCOL_TERTIARY);
  static const auto CaseInsensitive = Make(UCOL_SECONDARY);
  return IgnoreCase ? CaseInsensitive.get() : CaseSensitive.get();
}

int Compare(StringView A, StringView B, bool IgnoreCase) {
  UCollator* C = Collator(IgnoreCase);
  if (C == nullptr) {
    const String X = IgnoreCase ? LocaleLowerCase(A) : String(A);
    const String Y = IgnoreCase ? LocaleLowerCase(B) : String(B);
    return X.compare(Y) < 0 ? -1 : (X == Y ? 0 : 1);
  }
  switch (ucol_strcoll(C, A.data(), static_cast<int32_t>(A.size()), B.data(),
                       static_cast<int32_t>(B.size()))) {
    case UCOL_LESS:
      return -1;
    case UCOL_GREATER:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int LocaleCompareText(StringView A, StringView B) {
  return Compare(A, B, true);
}
int LocaleCompareStr(StringView A, StringView B) {
  return Compare(A, B, false);
}

String IntToStr(int64_t Value) {
  const std::string S = std::to_string(Value);
  return String(S.begin(), S.end());
}

}  // namespace qbl
