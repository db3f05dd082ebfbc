// SPDX-License-Identifier: MIT
// Tests of the line selection behind `qbl grep`: against decoding and matching every line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "qbl/filesys/linegrep_internal.h"
#include "qbl/stringl/stringl.h"

namespace qbl {
namespace {

// One selected line: its number, which is 0 when numbering is off, and its bytes without the line
// end.
struct Selected {
  int64_t Number;
  std::string Text;
  bool operator==(const Selected&) const = default;
};

struct Options {
  bool Fold = false;
  bool Invert = false;
  bool Numbers = false;
};

// Both paths are set up through this, so they differ only in how the lines reach the matcher.
TGrep& Prepare(TGrep& G, const String& Pattern, bool Fold) {
  G.SetStopOnError(false);
  G.SetIgnoreCase(Fold);
  G.SetRegExp(Pattern);
  return G;
}

// Every line decoded and matched, one at a time.
std::vector<Selected> Plain(const String& Pattern, std::string_view Text, const Options& O) {
  TGrep G;
  Prepare(G, Pattern, O.Fold);
  std::vector<Selected> Out;
  int64_t Number = 0;
  // Splits on LF and numbers lines from 1. A final LF adds no empty last line: "x\n\n" gives "x"
  // and "", after which the loop ends on empty text.
  while (!Text.empty()) {
    const std::size_t Nl = Text.find('\n');
    std::string_view Line = Text.substr(0, Nl);
    // Only a CR right before the LF, or at the very end of the text, is dropped; a CR inside a
    // line stays.
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    ++Number;
    int32_t Pos = 0;
    G.SetSearchStartPos(1);
    // A line is kept when the match result differs from Invert, so Invert selects the lines that
    // do not match.
    if (G.MatchString(FromUtf8(Line), Pos) != O.Invert) {
      Out.push_back({O.Numbers ? Number : 0, std::string(Line)});
    }
    if (Nl == std::string_view::npos) break;
    Text.remove_prefix(Nl + 1);
  }
  return Out;
}

// TLineGrep fed with Text cut after the line ends at Cuts (offsets of LF bytes).
std::vector<Selected> Fast(const String& Pattern, std::string_view Text, const Options& O,
                           const std::vector<std::size_t>& Cuts = {}) {
  TGrep G;
  detail::TLineGrep Lines(Prepare(G, Pattern, O.Fold), O.Invert, O.Numbers);
  std::vector<Selected> Out;
  // When the fast path had to decode a line, it exposes the decoded string, which must equal a
  // direct decode of the raw bytes.
  const auto Use = [&](const detail::TGrepLine& L) {
    if (L.Decoded != nullptr) {
      EXPECT_EQ(*L.Decoded, FromUtf8(L.Text));
    }
    Out.push_back({L.Number, std::string(L.Text)});
  };
  std::size_t From = 0;
  // Each piece ends just after the LF at offset Cut. For "ab\ncd" with Cuts {2}, Scan gets "ab\n"
  // and then "cd", so line numbers and state must carry across calls.
  for (const std::size_t Cut : Cuts) {
    Lines.Scan(Text.substr(From, Cut + 1 - From), Use);
    From = Cut + 1;
  }
  Lines.Scan(Text.substr(From), Use);
  return Out;
}

std::string Show(const std::vector<Selected>& V) {
  std::string S;
  for (const Selected& L : V) S += std::to_string(L.Number) + ":" + L.Text + "|";
  return S;
}

TEST(LineGrep, SelectsTheLinesThatEachLineMatchedAloneSelects) {
  const struct {
    const char16_t* Pattern;
    bool Fold;
    std::string_view Text;
  } kCases[] = {
      {u"needle", false, "a needle\r\nno\nneedle\rx\nneedl\re\n\r\nneedle\r"},
      {u"^ab", false, "ab\n xab\nab"},
      {u"b$", false, "ab\r\nab\rc\nb"},
      {u"\\#0D", false, "a\rb\r\nc\r\n"},  // a CR inside a line, never the one before LF
      {u"x\\#0Ay", false, "x\ny\nxy\n"},   // a line never holds an LF
      {u"NEEDLE", true, "Needle\nneedle\nNEEDLE\nnedle\n"},
      {u"\\#41b", true, "Ab\nab\nAB\n"},  // an upper-case escape under folding: nothing
      {u"caf\u00e9", true, "CAF\xc3\xa9\ncaf\xc3\x89\ncafe\n"},
      {u"a\ufffdb", false,
       "a\xff"
       "b\na\xef\xbf\xbd"
       "b\na\xc3"
       "b\nab\n"},
      {u"\U0001F600+x", false, "\xf0\x9f\x98\x80\xf0\x9f\x98\x80x\nx\n\xf0\x9f\x98\x80\n"},
      {u"a*", false, "x\n\nab\n"},
      {u"", false, "x\n\n"},
      {u"[0-9]+\\.[0-9]+", false, "1.5\n.\n2.\n3.25 and 4\n"},
      {u"peak.*noise", false, "peak noise\nnoise peak\npeaknoise\r\n"},
  };
  // Every case runs under all four invert and numbering combinations, and the two paths are
  // compared as Show strings.
  for (const auto& C : kCases) {
    for (const bool Invert : {false, true}) {
      for (const bool Numbers : {false, true}) {
        const Options O{C.Fold, Invert, Numbers};
        const auto Want = Plain(C.Pattern, C.Text, O);
        EXPECT_EQ(Show(Fast(C.Pattern, C.Text, O)), Show(Want))
            << ToUtf8(C.Pattern) << " invert " << Invert << " numbers " << Numbers;
      }
    }
  }
}

// Random text of letters, digits, line ends, multi-byte characters and invalid bytes, and random
// patterns of every construct, fed in random blocks.
TEST(LineGrep, AgreesWithThePlainPathOnRandomTextAndPatterns) {
  // A fixed seed makes every round, and so every failure, repeat exactly.
  std::mt19937 Rng(20261214);
  // The first 15 pieces are ASCII: every other text is made of them only, so that whole blocks
  // are searched at once where the pattern allows it.
  const char* const kPieces[] = {"a",
                                 "b",
                                 "A",
                                 "B",
                                 "x",
                                 "1",
                                 "2",
                                 ".",
                                 " ",
                                 "\n",
                                 "\r\n",
                                 "\r",
                                 "ab",
                                 "ba",
                                 "\t",
                                 "\xc3\xa9",
                                 "\xff",
                                 "\xc3",
                                 "\xef\xbf\xbd",
                                 "\xf0\x9f\x98\x80"};
  const char16_t* const kAtoms[] = {u"a",    u"b",      u"ab", u"B",     u".",      u"[ab]",
                                    u"[^a]", u"(ab)",   u"()", u"[0-9]", u"\\.",    u"\\#41",
                                    u"x",    u"\u00e9", u" ",  u"\\#0D", u"\ufffd", u"ba"};
  const char16_t* const kMults[] = {u"", u"", u"", u"*", u"+", u"?"};
  const auto Pick = [&](std::size_t N) { return static_cast<std::size_t>(Rng() % N); };
  for (int Round = 0; Round < 6000; ++Round) {
    std::string Text;
    const std::size_t Length = Pick(80);
    // Even rounds draw only the first 15 pieces, so their text is pure ASCII.
    const std::size_t Pieces = Round % 2 == 0 ? 15 : std::size(kPieces);
    for (std::size_t I = 0; I < Length; ++I) Text += kPieces[Pick(Pieces)];
    // The pattern gets "^" with chance 1/5, and "$" is added with the same chance below.
    String Pattern = Pick(5) == 0 ? u"^" : u"";
    const std::size_t Atoms = 1 + Pick(4);
    for (std::size_t I = 0; I < Atoms; ++I) {
      Pattern += kAtoms[Pick(std::size(kAtoms))];
      Pattern += kMults[Pick(std::size(kMults))];
    }
    if (Pick(5) == 0) Pattern += u"$";
    std::vector<std::size_t> Cuts;
    for (std::size_t I = 0; I < Text.size(); ++I) {
      // Each LF becomes a cut with chance 1/3.
      if (Text[I] == '\n' && Pick(3) == 0) Cuts.push_back(I);
    }
    const Options O{Pick(2) == 0, Pick(3) == 0, Pick(2) == 0};
    // ASSERT stops the loop at the first disagreement, so one bad round is reported instead of
    // thousands.
    ASSERT_EQ(Show(Fast(Pattern, Text, O, Cuts)), Show(Plain(Pattern, Text, O)))
        << ToUtf8(Pattern) << " fold " << O.Fold << " invert " << O.Invert << " in "
        << testing::PrintToString(Text);
  }
}

TEST(LineGrep, CountsLineFeeds) {
  std::string Long(1000, 'x');
  for (std::size_t I = 0; I < Long.size(); I += 3) Long[I] = '\n';
  const struct {
    std::string Bytes;
    uint64_t Count;
  } kCases[] = {{"", 0}, {"\n", 1}, {"a\r\nb\rc\n", 2}, {Long, 334}};
  for (const auto& C : kCases) EXPECT_EQ(detail::CountLineFeeds(C.Bytes), C.Count);
}

}  // namespace
}  // namespace qbl
