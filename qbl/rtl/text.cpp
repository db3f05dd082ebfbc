// UTF-8, UTF-16 and Windows-1252 conversions and case mapping.
#include "qbl/rtl/text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>

namespace qbl {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the undefined five keep their C1 control code.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& Out, char32_t Cp) {
  if (Cp < 0x80) {
    Out += static_cast<char>(Cp);
  } else if (Cp < 0x800) {
    Out += static_cast<char>(0xC0 | (Cp >> 6));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  } else if (Cp < 0x10000) {
    Out += static_cast<char>(0xE0 | (Cp >> 12));
    Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Cp >> 18));
    Out += static_cast<char>(0x80 | ((Cp >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  }
}

void AppendUtf16(String& Out, char32_t Cp) {
  if (Cp < 0x10000) {
    Out += static_cast<char16_t>(Cp);
  } else {
    Cp -= 0x10000;
    Out += static_cast<char16_t>(0xD800 + (Cp >> 10));
    Out += static_cast<char16_t>(0xDC00 + (Cp & 0x3FF));
  }
}

bool IsHighSurrogate(char32_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(char32_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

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

std::string ToUtf8(StringView S) {
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    char32_t C = S[I];
    if (IsHighSurrogate(C) && I + 1 < S.size() && IsLowSurrogate(S[I + 1])) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      ++I;
    } else if (IsHighSurrogate(C) || IsLowSurrogate(C)) {
      C = kReplacement;
    }
    AppendUtf8(Out, C);
  }
  return Out;
}

String FromUtf8(std::string_view S) {
  String Out;
  Out.reserve(S.size());
  std::size_t I = 0;
  while (I < S.size()) {
    const auto B = static_cast<unsigned char>(S[I]);
    if (B < 0x80) {
      Out += static_cast<char16_t>(B);
      ++I;
      continue;
    }
    int Extra = 0;
    char32_t Cp = 0;
    char32_t Min = 0;
    if (B >= 0xC2 && B <= 0xDF) {
      Extra = 1, Cp = B & 0x1F, Min = 0x80;
    } else if (B >= 0xE0 && B <= 0xEF) {
      Extra = 2, Cp = B & 0x0F, Min = 0x800;
    } else if (B >= 0xF0 && B <= 0xF4) {
      Extra = 3, Cp = B & 0x07, Min = 0x10000;
    } else {
      Out += kReplacement;
      ++I;
      continue;
    }
    std::size_t J = I + 1;
    for (int K = 0; K < Extra && J < S.size(); ++K, ++J) {
      const auto Cont = static_cast<unsigned char>(S[J]);
      if ((Cont & 0xC0) != 0x80) break;
      Cp = (Cp << 6) | (Cont & 0x3F);
    }
    const bool Complete = J - I == static_cast<std::size_t>(Extra) + 1;
    if (!Complete || Cp < Min || Cp > 0x10FFFF || IsHighSurrogate(Cp) || IsLowSurrogate(Cp)) {
      // One replacement for the maximal invalid prefix; resume after it.
      Out += kReplacement;
      I = Complete ? J : std::max(J, I + 1);
      continue;
    }
    AppendUtf16(Out, Cp);
    I = J;
  }
  return Out;
}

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

Char AsciiUpCase(Char C) { return (C >= u'a' && C <= u'z') ? static_cast<Char>(C - 32) : C; }
Char AsciiLowCase(Char C) { return (C >= u'A' && C <= u'Z') ? static_cast<Char>(C + 32) : C; }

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

int LocaleCompareText(StringView A, StringView B) { return Compare(A, B, true); }
int LocaleCompareStr(StringView A, StringView B) { return Compare(A, B, false); }

String IntToStr(int64_t Value) {
  const std::string S = std::to_string(Value);
  return String(S.begin(), S.end());
}

}  // namespace qbl
