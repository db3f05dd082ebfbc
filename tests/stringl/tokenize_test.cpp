// SPDX-License-Identifier: MIT
// Tests of tokenizing, word extraction, line reading and uuencoding.
#include "qbl/stringl/tokenize.h"

#include <gtest/gtest.h>

namespace qbl {
namespace {

// Scanning all 65536 codes collects the members in ascending order.
TEST(Tokenize, WordSepsMembers) {
  String Members;
  for (int C = 0; C < 0x10000; ++C) {
    if (WordSeps.Contains(static_cast<Char>(C))) Members += static_cast<Char>(C);
  }
  // The explicit length 26 keeps the leading NUL member in the expected string.
  EXPECT_EQ(Members, String(u"\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26));
  // 32 bytes give 256 bits, so only codes 0 to 255 can be members.
  static_assert(sizeof(WordSeps.Bits) == 32);
  EXPECT_EQ(WordSeps.Bits[0], 0x01);         // code 0: bit c mod 8 of byte c div 8
  EXPECT_EQ(WordSeps.Bits[1], 0x04 | 0x20);  // codes 10 and 13
  EXPECT_FALSE(WordSeps.Contains(u'\t'));
  EXPECT_FALSE(WordSeps.Contains(u'_'));
  // Code 0x120 is not a member although its low byte is a space.
  EXPECT_FALSE(WordSeps.Contains(0x100 + u' '));
}

// A word needs at least two characters: "a bb ccc " counts 2, and "don't" splits at the apostrophe
// into "don" and "t", counting 1; tab and '_' are not separators.
TEST(Tokenize, CountWords) {
  const struct {
    String S;
    int32_t Words;
  } Cases[] = {
      {u"a bb ccc ", 2}, {u"", 0},        {u"one two", 2},     {u"one", 1},
      {u"a", 0},         {u"a b c", 0},   {u"x-ray, (ok)", 2}, {u"don't", 1},
      {u"tab\tsep", 1},  {u"a_b c!d", 2}, {u"   ", 0},         {u"\u00e4\u00f6 x", 1},
  };
  for (const auto& C : Cases) EXPECT_EQ(CountWords(C.S), C.Words) << ToUtf8(C.S);
}

// Positions are 1-based: at any of 5 to 9 the word "quick" comes back with Start 5 and End 9; on a
// separator that one character comes back with Start and End at it; at 0 or past the end the
// result is empty with both 0.
TEST(Tokenize, ExtractWordFromString) {
  const String S = u"the quick, brown";
  const struct {
    String S;
    int32_t Pos;
    String Word;
    int32_t Start, End;
  } Cases[] = {
      {S, 6, u"quick", 5, 9}, {S, 5, u"quick", 5, 9}, {S, 9, u"quick", 5, 9},
      {S, 10, u",", 10, 10},  {S, 1, u"the", 1, 3},   {S, 16, u"brown", 12, 16},
      {S, 4, u" ", 4, 4},     {S, 0, u"", 0, 0},      {S, 17, u"", 0, 0},
      {u"", 1, u"", 0, 0},    {u"abc", 4, u"", 0, 0}, {u"abc", 2, u"abc", 1, 3},
  };
  for (const auto& C : Cases) {
    // Preset to -1 so the expected zeros prove both were written.
    int32_t Start = -1, End = -1;
    EXPECT_EQ(ExtractWordFromString(C.S, C.Pos, Start, End), C.Word) << C.Pos;
    EXPECT_EQ(Start, C.Start) << C.Pos;
    EXPECT_EQ(End, C.End) << C.Pos;
    // The overload without Start and End must return the same word.
    EXPECT_EQ(ExtractWordFromString(C.S, C.Pos), C.Word) << C.Pos;
  }
}

// Field indexes are 0-based; missing and negative indexes give an empty field, an empty separator
// leaves the whole string as field 0, and "a:::b" splits at its first "::", leaving ":b".
TEST(Tokenize, ExtractSubString) {
  const struct {
    String S;
    int32_t Index;
    String Sep, Field;
  } Cases[] = {
      {u"a,b,,d", 0, u",", u"a"},  {u"a,b,,d", 1, u",", u"b"},  {u"a,b,,d", 2, u",", u""},
      {u"a,b,,d", 3, u",", u"d"},  {u"a,b,,d", 4, u",", u""},   {u"a,b,,d", -1, u",", u""},
      {u",x", 0, u",", u""},       {u",x", 1, u",", u"x"},      {u"x", 0, u",", u"x"},
      {u"a,b,", 2, u",", u""},     {u"", 0, u",", u""},         {u"a::b::c", 2, u"::", u"c"},
      {u"a::b", 1, u"::", u"b"},   {u"a:::b", 1, u"::", u":b"}, {u"ab", 0, u"", u"ab"},
      {u"ab", 1, u"", u""},        {u"X1x2", 0, u"x", u"X1"},  // the separator is compared exactly
      {u"1x2X3", 1, u"x", u"2X3"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ExtractSubString(C.S, C.Index, C.Sep), C.Field) << ToUtf8(C.S) << " #" << C.Index;
  }
}

// Tokens starts with a stale entry to show it is replaced; an empty input or a lone delimiter
// still yields empty tokens, and the return value equals the token count.
TEST(Tokenize, Tokenize) {
  const struct {
    String S, Delim;
    TOpenStringArray Tokens;
  } Cases[] = {
      {u"a;b;;c", u";", {u"a", u"b", u"", u"c"}},
      {u"", u";", {u""}},
      {u"abc", u"", {u"abc"}},
      {u";", u";", {u"", u""}},
      {u"a<>b<>", u"<>", {u"a", u"b", u""}},
      {u"a;b", u",", {u"a;b"}},
  };
  for (const auto& C : Cases) {
    TOpenStringArray Tokens{u"old"};
    EXPECT_EQ(Tokenize(C.S, C.Delim, Tokens), static_cast<int32_t>(C.Tokens.size()));
    EXPECT_EQ(Tokens, C.Tokens) << ToUtf8(C.S);
  }
}

// With 150 fields, the first 99 are split and the 100th holds all the remaining text unsplit.
TEST(Tokenize, HundredTokenLimit) {
  String S;
  for (int I = 0; I < 150; ++I) S += IntToStr(I) + u";";
  TOpenStringArray Tokens;
  ASSERT_EQ(Tokenize(S, u";", Tokens), kMaxTokens);
  ASSERT_EQ(Tokens.size(), 100u);
  EXPECT_EQ(Tokens[0], u"0");
  EXPECT_EQ(Tokens[98], u"98");
  EXPECT_EQ(Tokens[99], S.substr(S.find(u"99;")));  // the rest, semicolons included
  // The escaping overload keeps the same limit.
  ASSERT_EQ(Tokenize(S, u";", u'\\', Tokens), kMaxTokens);
  EXPECT_EQ(Tokens[99], S.substr(S.find(u"99;")));
  // With exactly 100 fields there is no remainder, so the last token is just "y".
  String Exact;
  for (int I = 0; I < 99; ++I) Exact += u"x;";
  EXPECT_EQ(Tokenize(Exact + u"y", u";", Tokens), 100);
  EXPECT_EQ(Tokens[99], u"y");
}

// In "a^;;;b" the split falls on the last two semicolons and the caret stays in the first token as
// written; an empty delimiter leaves the input whole, escapes included.
TEST(Tokenize, TokenizeWithEscape) {
  const struct {
    String S, Delim;
    Char Esc;
    TOpenStringArray Tokens;
  } Cases[] = {
      {u"a\\,b,c", u",", u'\\', {u"a,b", u"c"}},
      {u"a\\\\b,c", u",", u'\\', {u"a\\b", u"c"}},
      {u"a\\\\,b", u",", u'\\', {u"a,b"}},  // the escape before ',' wins over the doubled one
      {u"\\,", u",", u'\\', {u","}},
      {u",\\,", u",", u'\\', {u"", u","}},
      {u"a\\Xb", u"x", u'\\', {u"a\\Xb"}},  // escapes are resolved exactly: X stays X
      {u"a^;;b", u";;", u'^', {u"a;;b"}},
      {u"a^;;;b", u";;", u'^', {u"a^;", u"b"}},
      {u"a\\,b", u"", u'\\', {u"a\\,b"}},
      {u"", u",", u'\\', {u""}},
  };
  for (const auto& C : Cases) {
    TOpenStringArray Tokens;
    EXPECT_EQ(Tokenize(C.S, C.Delim, C.Esc, Tokens), static_cast<int32_t>(C.Tokens.size()))
        << ToUtf8(C.S);
    EXPECT_EQ(Tokens, C.Tokens) << ToUtf8(C.S);
  }
}

// One ReadLnString call: the line returned, Pos after the call and the end flag.
struct TLineRead {
  String Line;
  int32_t LinePos;
  bool EndOfString;
};

// Reads from position 1 until the end flag is set; the cap of ten reads stops a run that never
// sets it.
std::vector<TLineRead> ReadAll(const String& S, int32_t Mode) {
  std::vector<TLineRead> Reads;
  int32_t Pos = 1;
  bool End = false;
  while (!End && Reads.size() < 10) {
    String Line = ReadLnString(S, Pos, End, Mode);
    Reads.push_back({Line, Pos, End});
  }
  return Reads;
}

bool operator==(const TLineRead& A, const TLineRead& B) {
  return A.Line == B.Line && A.LinePos == B.LinePos && A.EndOfString == B.EndOfString;
}

// Lets gtest print a TLineRead when a comparison fails.
void PrintTo(const TLineRead& R, std::ostream* Out) {
  *Out << "{\"" << ToUtf8(R.Line) << "\", " << R.LinePos << ", " << R.EndOfString << "}";
}

// With mode 4 or 0, a CR LF pair ends the line and Pos moves past the LF. Mode 1 stops on the CR
// and the next read skips the LF. Mode 2 ends a line at each of CR and LF, giving an empty line
// between. Mode 3 takes LF CR. Mode 9 breaks no line and drops both. Mode 0 also ends a line at a
// lone LF and drops the tab. After a final break, one more read returns an empty line with End
// set.
TEST(Tokenize, ReadLnString) {
  const struct {
    String S;
    int32_t Mode;
    std::vector<TLineRead> Reads;
  } Cases[] = {
      {u"a\r\nb", 4, {{u"a", 4, false}, {u"b", 5, true}}},
      {u"a\r\n", 4, {{u"a", 4, false}, {u"", 4, true}}},
      {u"a\r\nb", 0, {{u"a", 4, false}, {u"b", 5, true}}},
      {u"a\r\nb", 1, {{u"a", 3, false}, {u"b", 5, true}}},
      {u"a\r\nb", 2, {{u"a", 3, false}, {u"", 4, false}, {u"b", 5, true}}},
      {u"a\n\rb", 3, {{u"a", 4, false}, {u"b", 5, true}}},
      {u"a\nb\rc", 4, {{u"abc", 6, true}}},  // lone LF and CR are dropped
      {u"a\r\nb", 9, {{u"ab", 5, true}}},
      {u"a\tb\nc", 0, {{u"ab", 5, false}, {u"c", 6, true}}},
      {u"", 0, {{u"", 1, true}}},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ReadAll(C.S, C.Mode), C.Reads) << ToUtf8(C.S) << " mode " << C.Mode;
  }
  // A negative Pos reads from the start; after "x" and its LF Pos is 3; a Pos past the end gives
  // an empty line and sets End.
  int32_t Pos = -3;
  bool End = false;
  EXPECT_EQ(ReadLnString(u"x\ny", Pos, End, 0), u"x");
  EXPECT_EQ(Pos, 3);
  Pos = 10;
  EXPECT_EQ(ReadLnString(u"x", Pos, End, 0), u"");
  EXPECT_TRUE(End);
}

TEST(Tokenize, TextLineCoords) {
  const String S = u"ab\r\ncd\ne\rf";
  const struct {
    int32_t Pos, Line, Col;
  } Cases[] = {
      {1, 1, 1}, {2, 1, 2}, {3, 1, 3},  {4, 1, 4},  {5, 2, 1},  {6, 2, 2}, {7, 2, 3},
      {8, 3, 1}, {9, 3, 2}, {10, 4, 1}, {11, 4, 2}, {12, 0, 0}, {0, 0, 0}, {-1, 0, 0},
  };
  for (const auto& C : Cases) {
    int32_t Line = -1, Col = -1;
    TextLineCoords(S, C.Pos, Line, Col);
    EXPECT_EQ(Line, C.Line) << C.Pos;
    EXPECT_EQ(Col, C.Col) << C.Pos;
  }
  int32_t Line = -1, Col = -1;
  TextLineCoords(u"", 1, Line, Col);
  EXPECT_EQ(Line, 1);
  EXPECT_EQ(Col, 1);
}

// Parse feeds characters one at a time until the state reaches vsEnd, counting those that
// ParseQuotedName reports as consumed.
TEST(Tokenize, ParseQuotedName) {
  const auto Parse = [](const String& Input, Char Quote, int32_t& Taken) {
    String Name;
    TQuotedStrState State = vsStart;
    Taken = 0;
    // The appended NUL ends a name that runs to the end of the input.
    for (const Char C : Input + u'\0') {
      if (State == vsEnd) break;
      if (ParseQuotedName(C, Quote, Name, State)) ++Taken;
    }
    EXPECT_EQ(State, vsEnd);
    return Name;
  };
  // The character that ends an unquoted name is not counted, so "  name rest" takes the two blanks
  // and four letters; quoted names take both quotes, a doubled quote gives one, and a quote inside
  // an unquoted name is kept.
  const struct {
    String Input;
    String Name;
    int32_t Taken;  // characters taken before the name ended
  } Cases[] = {
      {u"  name rest", u"name", 6},
      {u"\"two words\" rest", u"two words", 11},
      {u"\"say \"\"hi\"\"\"x", u"say \"hi\"", 12},
      {u"\"\"", u"", 2},
      {u"\"open", u"open", 5},
      {u"plain", u"plain", 5},
      {u"", u"", 0},
      {u"\t a\"b c", u"a\"b", 5},
  };
  for (const auto& C : Cases) {
    int32_t Taken = 0;
    EXPECT_EQ(Parse(C.Input, u'"', Taken), C.Name) << ToUtf8(C.Input);
    EXPECT_EQ(Taken, C.Taken) << ToUtf8(C.Input);
  }
  // The quote character is a parameter: with an apostrophe, a doubled apostrophe inside gives one.
  int32_t Taken = 0;
  EXPECT_EQ(Parse(u"'it''s' x", u'\'', Taken), u"it's");

  // In state vsEnd a character is refused, and Name and State stay as they were.
  String Name = u"n";
  TQuotedStrState State = vsEnd;
  EXPECT_FALSE(ParseQuotedName(u'x', u'"', Name, State));
  EXPECT_EQ(Name, u"n");
  EXPECT_EQ(State, vsEnd);
}

// In Record, field 0 is "x" and field 1 is the quoted "a,b". Blank field 2 gives the default "-",
// and " y " is trimmed to "y". Empty quoted field 4 gives "" rather than the default. In field 5
// the text after the closing quote is appended. Blank field 6 and field 7, past the end, give "-".
// An unclosed quote runs to the end, separators included.
TEST(Tokenize, ExtractParam) {
  const String Record = u"x, \"a,b\", , y ,\"\",\"q\"\"t\" z ,  ";
  const struct {
    String S;
    int32_t Index;
    String Field;
  } Cases[] = {
      {Record, 0, u"x"},     {Record, 1, u"a,b"}, {Record, 2, u"-"},
      {Record, 3, u"y"},     {Record, 4, u""},    {Record, 5, u"q\"t z"},
      {Record, 6, u"-"},     {Record, 7, u"-"},   {Record, -1, u"-"},
      {u"", 0, u"-"},        {u"a,", 1, u"-"},    {u"\"unclosed,x", 0, u"unclosed,x"},
      {u" a b ", 0, u"a b"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ExtractParam(C.S, C.Index, u',', u'"', u"-"), C.Field)
        << ToUtf8(C.S) << " #" << C.Index;
  }
  // A quote character of 0 disables quoting, so the field is the raw text up to ';'.
  EXPECT_EQ(ExtractParam(u"\"a;b\";c", 0, u';', 0, u"-"), u"\"a");
  EXPECT_EQ(ExtractParam(u"1|2|3", 2, u'|', u'"', u""), u"3");
}

TEST(Tokenize, UUEncode) {
  // Each line starts with a length character (code 32 plus the byte count, so "#" for 3) and ends
  // in CR LF; "a" is padded to four characters with backquotes.
  EXPECT_EQ(UUEncodeStr(u""), u"");
  EXPECT_EQ(UUEncodeStr(u"Cat"), u"#0V%T\r\n");
  EXPECT_EQ(UUEncodeStr(u"a"), u"!80``\r\n");
  EXPECT_EQ(UUDecodeStr(u"#0V%T\r\n"), u"Cat");
  // The decoder also accepts "begin"/"end" framing and lines that end in LF alone.
  EXPECT_EQ(UUDecodeStr(u"begin 644 cat.txt\n#0V%T\n`\nend\n"), u"Cat");
  EXPECT_EQ(UUDecodeStr(u"!80"), u"a");  // trailing characters lost
  EXPECT_EQ(UUDecodeStr(u""), u"");

  String All;
  for (int C = 0; C < 256; ++C) All += static_cast<Char>(C);
  // Adding 7 bytes makes 263 in all, so the last line is partial.
  All += All.substr(0, 7);
  const String Encoded = UUEncodeStr(All);
  EXPECT_EQ(UUDecodeStr(Encoded), All);
  // 263 bytes: five full lines of 45 ("M" + 60 characters) and one of 38.
  EXPECT_EQ(Encoded.size(), 5 * (1 + 60 + 2) + (1 + 52 + 2));
  // "M" is the length character of a full 45-byte line.
  EXPECT_EQ(Encoded.substr(0, 1), u"M");
  // Apart from CR and LF, every encoded character lies between space and backquote.
  EXPECT_EQ(Encoded.find_first_not_of(u"\r\n !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNO"
                                      u"PQRSTUVWXYZ[\\]^_`"),
            String::npos);
  EXPECT_EQ(UUDecodeStr(UUEncodeStr(u"\u4e41")), u"\u0041");  // low 8 bits only
}

}  // namespace
}  // namespace qbl
