// SPDX-License-Identifier: MIT
// Tests of the runtime layer's text conversions.
#include "qbl/rtl/text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "qbl/rtl/utf8_internal.h"

namespace qbl {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  const String S = u"a\u00e9\u20ac\U0001F600z";
  EXPECT_EQ(ToUtf8(S), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(FromUtf8(ToUtf8(S)), S);
}

TEST(Utf8, BadInputBecomesReplacementCharacters) {
  struct Case {
    std::string In;
    String Out;
  };
  const Case Cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\xC3", u"a\uFFFD"},            // truncated at the end
      {"\xC3(", u"\uFFFD("},            // bad continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong lead bytes are never valid
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
  };
  for (const Case& C : Cases) EXPECT_EQ(FromUtf8(C.In), C.Out) << C.In;
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf8(String(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(String(u"x") + u'\xDC00'), "x\xEF\xBF\xBD");
}

// S with every surrogate that is not half of a pair replaced by U+FFFD.
String WithoutLoneSurrogates(String S) {
  const auto High = [](Char C) { return C >= 0xD800 && C <= 0xDBFF; };
  const auto Low = [](Char C) { return C >= 0xDC00 && C <= 0xDFFF; };
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (High(S[I]) && I + 1 < S.size() && Low(S[I + 1])) {
      ++I;
    } else if (High(S[I]) || Low(S[I])) {
      S[I] = 0xFFFD;
    }
  }
  return S;
}

// The library's replacing decoder as a function.
String Replacing(std::string_view B) {
  String Out;
  detail::Utf8ToUtf16Replacing(B, Out);
  return Out;
}

// ToUtf8 must give well-formed UTF-8 that the library's decoder reads back as the input with
// lone surrogates replaced; as UTF-8 encodes each character sequence one way only, that pins
// every byte.
void ExpectToUtf8FollowsTheRule(const String& S) {
  const std::string Out = ToUtf8(S);
  const String Expected = WithoutLoneSurrogates(S);
  String Strict;
  ASSERT_EQ(detail::Utf8ToUtf16Strict(Out, Strict), Out.size()) << testing::PrintToString(S);
  ASSERT_EQ(Strict, Expected) << testing::PrintToString(S);
  ASSERT_EQ(Replacing(Out), Expected) << testing::PrintToString(S);
}

// FromUtf8 must equal the library's replacing decoder. The ICU decoder must take all of the
// well-formed inputs (those that survive a round trip) and stop short in the others, having
// read what it took as the replacing decoder reads it.
void ExpectFromUtf8FollowsTheRule(const std::string& B) {
  const String Expected = Replacing(B);
  ASSERT_EQ(FromUtf8(B), Expected) << testing::PrintToString(B);
  const bool WellFormed = ToUtf8(Expected) == B;
  String Strict;
  const std::size_t Done = detail::Utf8ToUtf16Strict(B, Strict);
  ASSERT_EQ(Done == B.size(), WellFormed) << testing::PrintToString(B);
  ASSERT_EQ(ToUtf8(Strict), B.substr(0, Done)) << testing::PrintToString(B);
  ASSERT_EQ(Strict, Replacing(B.substr(0, Done))) << testing::PrintToString(B);
}

TEST(Utf8, ToUtf8AgreesWithTheRuleOnRandomUtf16) {
  std::mt19937 Gen(11);
  const auto Unit = [&]() -> Char {
    switch (Gen() % 8) {
      case 0:
        return static_cast<Char>(Gen() % 0x80);
      case 1:
        return static_cast<Char>(0x80 + Gen() % 0x780);
      case 2:
        return static_cast<Char>(0x800 + Gen() % 0xD000);  // up to the surrogates
      case 3:
        return static_cast<Char>(0xE000 + Gen() % 0x2000);  // incl. U+FFFD, U+FFFF
      case 4:
      case 5:
        return static_cast<Char>(0xD800 + Gen() % 0x400);
      default:
        return static_cast<Char>(0xDC00 + Gen() % 0x400);
    }
  };
  for (int N = 0; N < 20000; ++N) {
    String S(Gen() % 24, u'\0');
    for (Char& C : S) C = Unit();
    ExpectToUtf8FollowsTheRule(S);
  }
}

TEST(Utf8, FromUtf8AgreesWithTheRuleOnRandomBytes) {
  std::mt19937 Gen(12);
  // Well-formed characters of every length, then the ways a sequence goes wrong.
  const auto Piece = [&]() -> std::string {
    const char32_t Starts[] = {0, 0x80, 0x800, 0xE000, 0xFFF0, 0x10000, 0x10FFF0};
    const char32_t Spans[] = {0x80, 0x780, 0xD000 - 0x800, 0x1FF0, 0x10, 0xFFFF0, 0x10};
    const std::size_t R = Gen() % 7;
    const String One = [&] {
      const char32_t Cp = Starts[R] + Gen() % Spans[R];
      if (Cp < 0x10000) return String(1, static_cast<Char>(Cp));
      return String{static_cast<Char>(0xD800 + ((Cp - 0x10000) >> 10)),
                    static_cast<Char>(0xDC00 + ((Cp - 0x10000) & 0x3FF))};
    }();
    const std::string Valid = ToUtf8(One);
    const char Odd[] = {'\x80', '\xBF', '\xC0', '\xC1', '\xC2', '\xDF', '\xE0', '\xED',
                        '\xEF', '\xF0', '\xF4', '\xF5', '\xF8', '\xFE', '\xFF'};
    switch (Gen() % 10) {
      case 0:
        return Valid.substr(0, Valid.size() - 1);  // truncated (or empty)
      case 1:
        return std::string(1, Odd[Gen() % std::size(Odd)]);
      case 2:
        return std::string(1, static_cast<char>(Gen()));
      default:
        return Valid;
    }
  };
  for (int N = 0; N < 20000; ++N) {
    std::string B;
    for (int K = static_cast<int>(Gen() % 8); K > 0; --K) B += Piece();
    ExpectFromUtf8FollowsTheRule(B);
  }
  // The overlong, surrogate and out-of-range forms by construction.
  for (const char* Lead : {"\xE0", "\xED", "\xF0", "\xF4"}) {
    for (int Second = 0x80; Second <= 0xBF; ++Second) {
      ExpectFromUtf8FollowsTheRule(std::string(Lead) + static_cast<char>(Second) + "\x80\x80");
      ExpectFromUtf8FollowsTheRule(std::string(Lead) + static_cast<char>(Second) + "\x80");
    }
  }
}

// The conversions work on pieces; characters that straddle a piece end come out whole, and
// invalid sequences there are judged as anywhere else.
TEST(HostName, BytesThatAreNotUtf8TravelAsSurrogatesAndComeBack) {
  struct Case {
    std::string Bytes;
    String Name;
  };
  const Case Cases[] = {
      {"plain.txt", u"plain.txt"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"caf\xE9.txt", u"caf\xDCE9.txt"},
      {"caf\xE8.txt", u"caf\xDCE8.txt"},
      {"victim\xFF", u"victim\xDCFF"},
      {"victim\xEF\xBF\xBD", u"victim\uFFFD"},
      {"\xE2\x82", u"\xDCE2\xDC82"},                  // a sequence cut short
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},        // an encoded surrogate
      {"\xC0\xAF", u"\xDCC0\xDCAF"},                  // an overlong form
      {"\xF0\x9F\x98\x80\x80", u"\U0001F600\xDC80"},  // a stray continuation byte
      {std::string(5000, 'a') + "\xFF", String(5000, u'a') + u"\xDCFF"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(FromHostName(C.Bytes), C.Name) << testing::PrintToString(C.Bytes);
    EXPECT_EQ(ToHostName(C.Name), C.Bytes) << testing::PrintToString(C.Bytes);
  }
  // A low surrogate that ends a pair is part of a character, not a byte.
  EXPECT_EQ(ToHostName(u"\U00010080"), "\xF0\x90\x82\x80");
  // Lone surrogates that no name gives are written as ToUtf8 writes them.
  EXPECT_EQ(ToHostName(u"a\xD800"
                       u"b\xDC7F"),
            ToUtf8(u"a\xD800"
                   u"b\xDC7F"));
}

TEST(HostName, EveryByteStringRoundTrips) {
  std::mt19937 Rng(7);
  for (int I = 0; I < 20000; ++I) {
    std::string B(Rng() % 12, '\0');
    for (char& C : B) C = static_cast<char>(Rng() % 4 == 0 ? 0x80 + Rng() % 0x80 : Rng() % 256);
    ASSERT_EQ(ToHostName(FromHostName(B)), B) << testing::PrintToString(B);
  }
}

TEST(Utf8, CharactersAtPieceEndsComeOutWhole) {
  const std::size_t P = detail::kUtfPiece;
  for (std::size_t At = P - 3; At <= P + 1; ++At) {
    const String Pair = String(At, u'a') + u"\U0001F600z";
    EXPECT_EQ(ToUtf8(Pair), std::string(At, 'a') + "\xF0\x9F\x98\x80z") << At;
    ExpectToUtf8FollowsTheRule(String(At, u'a') + u'\xD800' + u"z" + String(P, u'c'));
    ExpectToUtf8FollowsTheRule(String(At, u'a') + u'\xDC00' + u'\xD800');

    const std::string Four = std::string(At, 'a') + "\xF0\x9F\x98\x80z";
    EXPECT_EQ(FromUtf8(Four), Pair) << At;
    ExpectFromUtf8FollowsTheRule(Four);
    ExpectFromUtf8FollowsTheRule(std::string(At, 'a') + "\xE2\x82\xAC" + std::string(P, 'c'));
    ExpectFromUtf8FollowsTheRule(std::string(At, 'a') + "\xF0\x80\x80\x80\x80\x80z");
    ExpectFromUtf8FollowsTheRule(std::string(At, 'a') + "\xF0\x9F\x98");
  }
  const String Long(3 * P + 7, u'\u00e9');
  EXPECT_EQ(FromUtf8(ToUtf8(Long)), Long);
  // ICU takes the well-formed pieces, the hand-written decoder the rest.
  ExpectFromUtf8FollowsTheRule(ToUtf8(Long) + "\xE0\x80\xAF" + ToUtf8(Long));
  ExpectFromUtf8FollowsTheRule("\xC3" + ToUtf8(Long));
}

TEST(Ansi, Windows1252BothWays) {
  EXPECT_EQ(AnsiCharToChar(0x80), u'\u20AC');
  EXPECT_EQ(AnsiCharToChar(0xE9), u'\u00E9');
  EXPECT_EQ(AnsiCharToChar(0x81), u'\u0081');
  EXPECT_EQ(CharToAnsiChar(u'\u20AC'), 0x80);
  EXPECT_EQ(CharToAnsiChar(u'\u0100'), '?');
  for (int B = 0; B < 256; ++B) {
    EXPECT_EQ(CharToAnsiChar(AnsiCharToChar(static_cast<uint8_t>(B))), B);
  }
  EXPECT_EQ(StringToAnsi(u"\u00e9\u4e2d"), "\xE9?");
  EXPECT_EQ(ToShortString(String(300, u'x')).size(), 255u);
}

TEST(Case, AsciiRulesLeaveOtherLettersAlone) {
  EXPECT_EQ(AsciiUpperCase(u"abc\u00e9"), u"ABC\u00e9");
  EXPECT_EQ(AsciiLowerCase(u"ABC\u00c9"), u"abc\u00c9");
}

TEST(Case, LocaleRulesCoverUnicode) {
  EXPECT_EQ(LocaleUpperCase(u"stra\u00dfe \u00e9"), u"STRASSE \u00c9");
  EXPECT_EQ(LocaleLowerCase(u"\u00c9T\u00c9"), u"\u00e9t\u00e9");
  EXPECT_EQ(LocaleUpCaseChar(u'\u00e4'), u'\u00c4');
  EXPECT_EQ(LocaleCompareText(u"\u00e4bc", u"\u00c4BC"), 0);
  EXPECT_LT(LocaleCompareText(u"abc", u"abd"), 0);
  EXPECT_NE(LocaleCompareStr(u"abc", u"ABC"), 0);
}

}  // namespace
}  // namespace qbl
