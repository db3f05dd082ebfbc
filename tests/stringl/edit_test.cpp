// SPDX-License-Identifier: MIT
// Tests of the string editing and classification functions.
#include "qbl/stringl/edit.h"

#include <gtest/gtest.h>

#include <vector>

namespace qbl {
namespace {

// Checks the string editing, searching and character classification functions against fixed
// expected results, mostly from tables of cases looped over with EXPECT_EQ, with each failure
// printing its input through ToUtf8. Positions in expected results are 1-based, and 0 means not
// found. Several cases pin that case folding reaches only ASCII letters and that only U+0020
// counts as a blank. The tests share no state and may run in any order; this struct pairs one
// input with the expected output for tables of one-argument transforms.
struct TStringCase {
  String In, Out;
};

// Each row gives one input with the expected result of stripping both ends, only the start and
// only the end; a tab and a no-break space count as content, so they stay.
TEST(Edit, StripBlanks) {
  const struct {
    String In, Both, Leading, Trailing;
  } Cases[] = {
      {u"", u"", u"", u""},
      {u"   ", u"", u"", u""},
      {u" ", u"", u"", u""},
      {u"a", u"a", u"a", u"a"},
      {u" a b ", u"a b", u"a b ", u" a b"},
      {u"\ta ", u"\ta", u"\ta ", u"\ta"},  // only U+0020 is a blank
      {u"\u00a0x ", u"\u00a0x", u"\u00a0x ", u"\u00a0x"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(StripLTBlanks(C.In), C.Both) << ToUtf8(C.In);
    EXPECT_EQ(StripLeadingBlanks(C.In), C.Leading) << ToUtf8(C.In);
    EXPECT_EQ(StripTrailingBlanks(C.In), C.Trailing) << ToUtf8(C.In);
  }
}

// The character comes first, and every run of it at that end is removed, so an input made only of
// it becomes empty.
TEST(Edit, StripChars) {
  EXPECT_EQ(StripLeadingChars(u'0', u"000"), u"");
  EXPECT_EQ(StripLeadingChars(u'0', u"0070"), u"70");
  EXPECT_EQ(StripLeadingChars(u'0', u""), u"");
  EXPECT_EQ(StripTrailingChars(u'0', u"1.500"), u"1.5");
  EXPECT_EQ(StripTrailingChars(u'0', u"000"), u"");
  EXPECT_EQ(StripTrailingChars(u'0', u"0x"), u"0x");
}

// An input already ending in '/' or '\\' is left as it is, otherwise '/' is added, and an empty
// input stays empty for all three helpers rather than gaining the character.
TEST(Edit, EnsureLeadingAndTrailing) {
  EXPECT_EQ(EnsureTrailingBkSlash(u""), u"");
  EXPECT_EQ(EnsureTrailingBkSlash(u"c:"), u"c:/");
  EXPECT_EQ(EnsureTrailingBkSlash(u"/tmp/x"), u"/tmp/x/");
  EXPECT_EQ(EnsureTrailingBkSlash(u"/tmp/x/"), u"/tmp/x/");
  EXPECT_EQ(EnsureTrailingBkSlash(u"c:\\dir\\"), u"c:\\dir\\");
  EXPECT_EQ(EnsureTrailingChar(u';', u""), u"");
  EXPECT_EQ(EnsureTrailingChar(u';', u"a"), u"a;");
  EXPECT_EQ(EnsureTrailingChar(u';', u"a;"), u"a;");
  EXPECT_EQ(EnsureLeadingChar(u'.', u""), u"");
  EXPECT_EQ(EnsureLeadingChar(u'.', u"txt"), u".txt");
  EXPECT_EQ(EnsureLeadingChar(u'.', u".txt"), u".txt");
}

// CenterString puts the odd pad space on the right ("ab" in 5 gives one space, "ab", two spaces)
// and cuts from the right when too long. AbbrevString in width W keeps W - 2 characters plus "..",
// so "abcdefgh" in 5 gives "abc..". Widths below 3 give only dots, and zero or negative widths
// give nothing.
TEST(Edit, FieldsAndCuts) {
  EXPECT_EQ(CenterString(u"ab", 5), u" ab  ");
  EXPECT_EQ(CenterString(u"ab", 6), u"  ab  ");
  EXPECT_EQ(CenterString(u"abcdef", 3), u"abc");
  EXPECT_EQ(CenterString(u"abc", 3), u"abc");
  EXPECT_EQ(CenterString(u"", 0), u"");
  EXPECT_EQ(RightString(u"ab", 4), u"  ab");
  EXPECT_EQ(RightString(u"abcdef", 2), u"ab");
  EXPECT_EQ(LeftString(u"ab", 4), u"ab  ");
  EXPECT_EQ(LeftString(u"abcdef", 2), u"ab");
  EXPECT_EQ(LeftString(u"a", 255).size(), 255u);
  EXPECT_EQ(AbbrevString(u"abcdefgh", 5), u"abc..");
  EXPECT_EQ(AbbrevString(u"abc", 5), u"abc");
  EXPECT_EQ(AbbrevString(u"abcde", 5), u"abcde");
  EXPECT_EQ(AbbrevString(u"abc", 2), u"..");
  EXPECT_EQ(AbbrevString(u"abc", 1), u".");
  EXPECT_EQ(AbbrevString(u"abc", 0), u"");
  EXPECT_EQ(AbbrevString(u"abc", -3), u"");
  EXPECT_EQ(AbbrevString(u"", -3), u"");
  EXPECT_EQ(ReverseString(u"abc"), u"cba");
  EXPECT_EQ(ReverseString(u""), u"");
}

// Rows give the substring, the string, the 1-based start, which occurrence, whether case is
// ignored and the expected position. A start below 1 acts as 1, while a start past the end, an
// occurrence below 1 or an empty substring finds nothing. The search resumes after the whole
// match, so "aa" in "aaaa" occurs at 1 and then 3.
TEST(Edit, NumberedPos) {
  const struct {
    String Sub, S;
    int32_t Start, Occurrence;
    bool IgnoreCase;
    int32_t Result;
  } Cases[] = {
      {u"bc", u"abcbcbc", 1, 2, false, 4},
      {u"bc", u"abcbcbc", 3, 1, false, 4},
      {u"bc", u"abcbcbc", 1, 3, false, 6},
      {u"bc", u"abcbcbc", 1, 4, false, 0},
      {u"B", u"abcb", 1, 2, true, 4},
      {u"B", u"abcb", 1, 1, false, 0},
      {u"b", u"ABCB", 1, 2, true, 4},
      {u"aa", u"aaaa", 1, 2, false, 3},  // occurrences do not overlap
      {u"aa", u"aaa", 2, 1, false, 2},
      {u"x", u"abc", 1, 1, false, 0},
      {u"a", u"abc", 0, 1, false, 1},
      {u"a", u"abc", -5, 1, false, 1},
      {u"c", u"abc", 4, 1, false, 0},
      {u"c", u"abc", 1000, 1, false, 0},
      {u"", u"abc", 1, 1, false, 0},
      {u"a", u"abc", 1, 0, false, 0},
      {u"a", u"abc", 1, -1, false, 0},
      {u"abc", u"ab", 1, 1, false, 0},
      {u"aab", u"aaab", 1, 1, false, 2},  // a partial match must not hide the real one
      {u"abab", u"ababcabab", 1, 2, false, 6},
      {u"\u00c4", u"\u00e4\u00c4", 1, 1, true, 2},  // only ASCII letters fold
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(NumberedPos(C.Sub, C.S, C.Start, C.Occurrence, C.IgnoreCase), C.Result)
        << ToUtf8(C.Sub) << " in " << ToUtf8(C.S) << " from " << C.Start << " #" << C.Occurrence;
  }
}

// S is 2^20 'a' then "ab", so the pattern of 1000 'a' and a 'b' matches only where its 'b' sits at
// 2^20 + 2, starting at 2^20 + 2 - 1000 = 2^20 - 998. The 2^20-th occurrence of "a" is the last
// 'a' of the run. PosLast does not fold case here, and replacing "a" by the empty string leaves
// "b".
TEST(Edit, SearchesOnLongStrings) {
  String S(1 << 20, u'a');
  S += u"ab";
  const String Pattern = String(1000, u'a') + u"b";
  EXPECT_EQ(NumberedPos(Pattern, S, 1, 1, false), (1 << 20) - 998);
  EXPECT_EQ(NumberedPos(u"a", S, 1, 1 << 20, false), 1 << 20);
  EXPECT_EQ(CountStringInString(Pattern, S, true), 1);
  EXPECT_EQ(PosLast(u"A", S), 0);
  EXPECT_EQ(ReplaceStringInString(S, u"a", u"", false), u"b");
}

// PosLast gives the start of the rightmost match even when matches overlap: "aa" starts at 3 in
// "aaaa" and at 1 in "aaa". The counts take non-overlapping matches, and their third argument true
// keeps case exact while false folds ASCII only, so 'ä' never counts for 'Ä'.
TEST(Edit, PosLastAndCounts) {
  EXPECT_EQ(PosLast(u"bc", u"abcbcx"), 4);
  EXPECT_EQ(PosLast(u"aa", u"aaa"), 1);
  EXPECT_EQ(PosLast(u"aa", u"aaaa"), 3);
  EXPECT_EQ(PosLast(u"x", u"abc"), 0);
  EXPECT_EQ(PosLast(u"", u"abc"), 0);
  EXPECT_EQ(CountStringInString(u"aa", u"aaaa", true), 2);
  EXPECT_EQ(CountStringInString(u"aa", u"aaa", true), 1);
  EXPECT_EQ(CountStringInString(u"Ab", u"abAB", false), 2);
  EXPECT_EQ(CountStringInString(u"Ab", u"abAB", true), 0);
  EXPECT_EQ(CountStringInString(u"", u"abc", true), 0);
  EXPECT_EQ(CountCharInString(u'A', u"abA", false), 2);
  EXPECT_EQ(CountCharInString(u'A', u"abA", true), 1);
  EXPECT_EQ(CountCharInString(u'\u00e4', u"\u00c4\u00e4", false), 1);
  EXPECT_EQ(CountCharInString(u'a', u"", false), 0);
}

// The result is the 1-based index of the first equal item, 0 for none. Without the flag the
// comparison is exact; with false, ASCII case is ignored, and true keeps it exact. Both an
// initializer list and a vector are taken.
TEST(Edit, StringIx) {
  EXPECT_EQ(StringIx(u"b", {u"a", u"b", u"b"}), 2);
  EXPECT_EQ(StringIx(u"z", {u"a"}), 0);
  EXPECT_EQ(StringIx(u"", {u"a", u""}), 2);
  EXPECT_EQ(StringIx(u"B", {u"a", u"b"}), 0);
  EXPECT_EQ(StringIx(u"a", std::initializer_list<String>{}), 0);
  EXPECT_EQ(StringIx(u"B", false, {u"a", u"b"}), 2);
  EXPECT_EQ(StringIx(u"B", true, {u"a", u"b"}), 0);
  EXPECT_EQ(StringIx(u"\u00c4", false, {u"\u00e4"}), 0);
  const std::vector<String> Items{u"x", u"Y"};
  EXPECT_EQ(StringIx(u"Y", Items), 2);
  EXPECT_EQ(StringIx(u"y", false, Items), 2);
}

// A tab counts as non-blank, and TestAllChar is false for an empty string. EqualAnsiStrings folds
// case including ä and Ä and compares only up to an embedded NUL, so strings that differ only
// after it are equal, and the empty string equals one starting with NUL.
TEST(Edit, BlankAndEqualityTests) {
  EXPECT_EQ(FindFirstNonBlank(u"  x"), 3);
  EXPECT_EQ(FindFirstNonBlank(u"   "), 0);
  EXPECT_EQ(FindFirstNonBlank(u""), 0);
  EXPECT_EQ(FindFirstNonBlank(u"\t"), 1);
  EXPECT_FALSE(TestAllChar(u"", u'a'));
  EXPECT_TRUE(TestAllChar(u"aaa", u'a'));
  EXPECT_FALSE(TestAllChar(u"aAa", u'a'));
  EXPECT_TRUE(EqualAnsiStrings(u"Stra\u00dfe", u"STRA\u00dfE"));
  EXPECT_TRUE(EqualAnsiStrings(u"\u00e4rger", u"\u00c4RGER"));
  EXPECT_FALSE(EqualAnsiStrings(u"abc", u"abd"));
  EXPECT_TRUE(EqualAnsiStrings(String(u"ab\0x", 4), String(u"AB\0y", 4)));
  EXPECT_TRUE(EqualAnsiStrings(u"", String(u"\0z", 2)));
}

// Matches are replaced left to right without overlapping and the inserted text is not searched
// again, so "aaa" with "aa" replaced gives "ba". Here true ignores case, the reverse of the
// counting functions' flag. An empty old string changes nothing.
TEST(Edit, ReplaceStringInString) {
  const struct {
    String S, Old, New;
    bool IgnoreCase;
    String Out;
  } Cases[] = {
      {u"aaa", u"a", u"aa", false, u"aaaaaa"},  // inserted text is not rescanned
      {u"ABab", u"ab", u"x", true, u"xx"},     {u"ABab", u"ab", u"x", false, u"ABx"},
      {u"aaaa", u"aa", u"b", false, u"bb"},    {u"aaa", u"aa", u"b", false, u"ba"},
      {u"abc", u"", u"x", false, u"abc"},      {u"abc", u"b", u"", false, u"ac"},
      {u"", u"a", u"b", false, u""},           {u"a.b.c", u".", u"::", false, u"a::b::c"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ReplaceStringInString(C.S, C.Old, C.New, C.IgnoreCase), C.Out) << ToUtf8(C.S);
  }
}

TEST(Edit, ReplaceAndRemoveChars) {
  EXPECT_EQ(ReplaceCharInString(u"a.b.c", u'.', u','), u"a,b,c");
  EXPECT_EQ(ReplaceCharInString(u"", u'.', u','), u"");
  EXPECT_EQ(ReplaceCharInString(u"a\\b", u'\\', u'/'), u"a/b");
  EXPECT_EQ(ReplaceCharInString(u"AaA", u'a', u'b'), u"AbA");
  EXPECT_EQ(RemoveCharInString(u"a-b--c", u'-'), u"abc");
  EXPECT_EQ(RemoveCharInString(u"---", u'-'), u"");
  // The length 11 keeps the embedded NUL in the input; every code below 32 goes, while the space
  // and 0x7F stay.
  EXPECT_EQ(RemoveControlChars(String(u"a\0b\tc\r\n\x1f \x7f", 11)), u"abc \x7f");
}

// A backslash, '#' and two hexadecimal digits of either case become that code, and "\\\\" becomes
// one backslash, scanning resuming after it, so "\\\\#41" yields "\\#41" undecoded. Any other
// sequence, short or not hexadecimal, is copied unchanged.
TEST(Edit, ProcessHexChars) {
  const TStringCase Cases[] = {
      {u"\\#41", u"A"},
      {u"\\#41\\#42", u"AB"},
      {u"\\\\#41", u"\\#41"},  // the walk goes on after the backslash produced
      {u"a\\\\b", u"a\\b"},
      {u"\\#e4\\#C4", u"\u00e4\u00c4"},
      {u"\\#00x", String(u"\0x", 2)},
      {u"\\#4", u"\\#4"},    // cut short: stays
      {u"\\#4g", u"\\#4g"},  // not two hexadecimal digits: stays
      {u"\\#$F", u"\\#$F"},
      {u"\\x\\", u"\\x\\"},  // other backslashes and one at the end stay
      {u"\\\\\\#41", u"\\A"},
      {u"", u""},
  };
  for (const auto& C : Cases) EXPECT_EQ(ProcessHexChars(C.In), C.Out) << ToUtf8(C.In);
}

TEST(Edit, ReduceToSafeSets) {
  EXPECT_EQ(ReduceStringToAZ09(u"a-Z 9_\u00e4"), u"a_Z_9__");
  String All;
  // All 256 codes go in. With the underscores removed, the result must be exactly the listed
  // punctuation, digits and letters, and with the length unchanged every other code is replaced
  // one for one by '_', as is any code above 255.
  for (int C = 0; C < 256; ++C) All += static_cast<Char>(C);
  const String Reduced = ReduceStringToFN83CompliantChars(All);
  String Kept;
  for (const Char C : Reduced) {
    if (C != u'_') Kept += C;
  }
  EXPECT_EQ(Kept,
            u"!#$%&'()-.0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^`abcdefghijklmnopqrstuvwxyz{}~");
  EXPECT_EQ(Reduced.size(), All.size());
  EXPECT_EQ(ReduceStringToFN83CompliantChars(u"my file?.txt"), u"my_file_.txt");
  EXPECT_EQ(ReduceStringToFN83CompliantChars(u"\u4e2d"), u"_");
}

// A capital umlaut becomes two capitals unless a lowercase ASCII letter follows, so "Äpfel" gives
// "Aepfel" but "ÄRGER", a final "Ü" and "Ö" before '-' or 'ä' give "AE", "UE" and "OE". ß becomes
// "ss" and µ becomes "u".
TEST(Edit, ExpandDiphthongs) {
  const TStringCase Cases[] = {
      {u"\u00c4pfel", u"Aepfel"},
      {u"\u00c4RGER", u"AERGER"},
      {u"Ma\u00df", u"Mass"},
      {u"\u00e4\u00f6\u00fc", u"aeoeue"},
      {u"\u00b5m", u"um"},
      {u"\u00dc", u"UE"},            // at the end
      {u"\u00d6-Bahn", u"OE-Bahn"},  // '-' is no lowercase letter
      {u"\u00d6\u00e4", u"OEae"},    // nor is an umlaut
      {u"", u""},
  };
  for (const auto& C : Cases) EXPECT_EQ(ExpandDiphthongs(C.In), C.Out) << ToUtf8(C.In);
}

// After a digit a letter stays lowercase ("2go"), after '_' or '-' it is raised ("Z_A",
// "World-Wide"), and é is neither raised nor treated as ending a word. ChangeCase swaps case
// beyond ASCII, including Greek sigma, and leaves ß as it is.
TEST(Edit, CaseChanges) {
  const TStringCase Capitalized[] = {
      {u"hello world-wide 2go", u"Hello World-Wide 2go"},
      {u"\u00e9lan vital", u"\u00e9lan Vital"},
      {u"x1y z_a", u"X1y Z_A"},
      {u"", u""},
  };
  for (const auto& C : Capitalized) EXPECT_EQ(CapitalizeString(C.In), C.Out) << ToUtf8(C.In);
  const TStringCase Swapped[] = {
      {u"Hello \u00c4\u00f6", u"hELLO \u00e4\u00d6"},
      {u"\u03a3\u03c3 1-", u"\u03c3\u03a3 1-"},
      {u"\u00df", u"\u00df"},
      {u"", u""},
  };
  for (const auto& C : Swapped) EXPECT_EQ(ChangeCase(C.In), C.Out) << ToUtf8(C.In);
}

// IsDigit and IsLetter accept ASCII only; IsUmlaut accepts the seven German characters tested but
// not 'a' or 'ë'.
TEST(Edit, CharacterClasses) {
  EXPECT_TRUE(IsDigit(u'0'));
  EXPECT_TRUE(IsDigit(u'9'));
  EXPECT_FALSE(IsDigit(u'\u0661'));  // Arabic-Indic one
  EXPECT_TRUE(IsLetter(u'z'));
  EXPECT_FALSE(IsLetter(u'\u00e4'));
  EXPECT_FALSE(IsLetter(u'@'));
  EXPECT_TRUE(IsDigitLetter(u'7'));
  EXPECT_FALSE(IsDigitLetter(u'_'));
  EXPECT_TRUE(IsHexChar(u'f'));
  EXPECT_TRUE(IsHexChar(u'A'));
  EXPECT_FALSE(IsHexChar(u'g'));
  for (const Char C : String(u"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df")) {
    EXPECT_TRUE(IsUmlaut(C));
  }
  EXPECT_FALSE(IsUmlaut(u'a'));
  EXPECT_FALSE(IsUmlaut(u'\u00eb'));
}

// Each string in the first list must be accepted and each in the second rejected; a single
// capital, mixed case, trailing digits, spaced single capitals and the empty string are among the
// rejected ones.
TEST(Edit, IsAbbreviation) {
  for (const String S : {u"USA", u"PhD-ABC", u"the NATO", u"AB"}) {
    EXPECT_TRUE(IsAbbreviation(S)) << ToUtf8(S);
  }
  for (const String S : {u"Ab", u"A", u"ABc123", u"", u"A B C", u"abc"}) {
    EXPECT_FALSE(IsAbbreviation(S)) << ToUtf8(S);
  }
}

// Chars lists characters, where "//dig", "//lc", "//uc", "//31dwn" (codes up to 31) and "//128up"
// (128 to 255) stand for classes. StringContains asks whether S holds any listed character and
// StringContainsOtherThan whether it holds any unlisted one. Codes above 255 can be neither listed
// nor matched. An incomplete macro such as "//d" or "//di" lists its characters literally, and
// "///dig" lists '/' then the digits.
TEST(Edit, StringContains) {
  const struct {
    String S, Chars;
    bool Contains, OtherThan;
  } Cases[] = {
      {u"abc1", u"//dig", true, true},
      {u"abc", u"//lc", true, false},
      {u"", u"x", false, false},
      {u"abc", u"", false, true},
      {u"ABC", u"//lc", false, true},
      {u"AbC", u"//lc//uc", true, false},
      {u"a\tb", u"//lc", true, true},
      {u"a\tb", u"//lc//31dwn", true, false},
      {u"\u00e4\u00ff", u"//128up", true, false},
      {u"\u0100", u"//128up", false, true},  // above 255: never listed
      {u"x", u"\u0178x", true, false},       // a listed code above 255 is ignored
      {u"/", u"//dig", false, true},         // a macro does not list its own text
      {u"/", u"///dig", true, false},        // one '/' then the macro
      {u"/d", u"//d", true, false},          // not a macro: the characters
      {u"5", u"//di//dig", true, false},
      {u"g", u"//di//dig", false, true},  // "//di" lists '/', 'd', 'i' only
      {u"x9", u"//dig//dig x", true, false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(StringContains(C.S, C.Chars), C.Contains) << ToUtf8(C.S) << " / " << ToUtf8(C.Chars);
    EXPECT_EQ(StringContainsOtherThan(C.S, C.Chars), C.OtherThan)
        << ToUtf8(C.S) << " / " << ToUtf8(C.Chars);
  }
}

}  // namespace
}  // namespace qbl
