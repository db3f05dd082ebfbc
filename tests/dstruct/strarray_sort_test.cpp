// SPDX-License-Identifier: MIT
// Tests of the sort of TStringArray: key rules, progress, events, UnSort and CommitSorting.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

// Column c of the visible rows, joined with "|".
std::string ColumnText(const TStringArray& T, int32_t c) {
  std::string S;
  for (int32_t r = 1; r <= T.NrOfRows(); ++r) S += (r > 1 ? "|" : "") + T.GetString(c, r);
  return S;
}

// A one-column table holding Texts in rows 1, 2, ...
void Load(TStringArray& T, const std::vector<std::string>& Texts, int32_t Col = 1) {
  if (T.NrOfRows() < static_cast<int32_t>(Texts.size()) || T.NrOfColumns() < Col) {
    T.Resize(std::max(T.NrOfColumns(), Col), static_cast<int32_t>(Texts.size()));
  }
  for (std::size_t i = 0; i < Texts.size(); ++i)
    T.SetString(Col, static_cast<int32_t>(i + 1), Texts[i]);
}

std::vector<int32_t> Order(const TStringArray& T) {
  std::vector<int32_t> O;
  for (int32_t r = 1; r <= T.NrOfRows(); ++r) O.push_back(T.GetSortOrder(r));
  return O;
}

TEST(StringArraySort, LowerCaseKeysAndTheSecondColumn) {
  TStringArray T;
  Load(T, {"b", "B", "a"});
  T.Sort(1, 0, true);
  EXPECT_EQ(T.GetString(1, 1), "a");
  EXPECT_EQ(T.GetSortOrder(1), 3);
  const std::string Rest = ColumnText(T, 1).substr(2);
  EXPECT_TRUE(Rest == "b|B" || Rest == "B|b") << Rest;

  Load(T, {"2", "1", "0"}, 2);
  T.UnSort();
  T.Sort(1, 2, true);  // "b" with 2, "B" with 1: the tie goes by column 2
  EXPECT_EQ(ColumnText(T, 1), "a|B|b");
  T.Sort(1, 2, false);
  EXPECT_EQ(ColumnText(T, 1), "b|B|a");
}

TEST(StringArraySort, CodeUnitOrderOfTheCodePage) {
  TStringArray T;
  // z, then ÿ (U+00FF), Š (U+0160) and € (U+20AC): UTF-16 order, not byte order.
  Load(T, {"\x80", "\x8A", "z", "\xFF", "Z", "ab", "abc", "a", "", "abcdefghX", "abcdefghA",
           "ABCDEFGHA"});
  T.Sort(1, 0, true);
  const std::string Sorted = ColumnText(T, 1);
  const std::string Expected1 = "|a|ab|abc|abcdefghA|ABCDEFGHA|abcdefghX|z|Z|\xFF|\x8A|\x80";
  const std::string Expected2 = "|a|ab|abc|ABCDEFGHA|abcdefghA|abcdefghX|z|Z|\xFF|\x8A|\x80";
  const std::string Expected3 = "|a|ab|abc|abcdefghA|ABCDEFGHA|abcdefghX|Z|z|\xFF|\x8A|\x80";
  const std::string Expected4 = "|a|ab|abc|ABCDEFGHA|abcdefghA|abcdefghX|Z|z|\xFF|\x8A|\x80";
  EXPECT_TRUE(Sorted == Expected1 || Sorted == Expected2 || Sorted == Expected3 ||
              Sorted == Expected4)
      << Sorted;
}

TEST(StringArraySort, OneRowReportsZeroAndHundredOnly) {
  TStringArray T;
  std::vector<int32_t> Percents;
  int Changes = 0;
  T.SetOnPercentDone([&](TObject* Sender, int32_t P) {
    EXPECT_EQ(Sender, &T);
    Percents.push_back(P);
  });
  T.SetOnChange([&](TObject*) { ++Changes; });
  T.Sort(1, 0, true);
  EXPECT_EQ(Percents, (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(Changes, 0);
}

TEST(StringArraySort, ProgressCountsComparisonsAgainstTheEstimate) {
  // Ten rows: gaps 7, 5, 3, 2, 1 with 3, 5, 7, 8 and 9 comparisons; the estimate is 42.
  TStringArray T;
  Load(T, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  std::vector<int32_t> Percents;
  int Changes = 0;
  T.SetOnPercentDone([&](TObject*, int32_t P) { Percents.push_back(P); });
  T.SetOnChange([&](TObject*) { ++Changes; });
  T.Sort(1, 0, true);
  EXPECT_EQ(Percents, (std::vector<int32_t>{0, 7, 19, 36, 55, 76, 100}));
  EXPECT_EQ(Changes, 1);

  // In reverse order the sort needs passes of gap 1 beyond the estimate: 98, 119, ...
  Percents.clear();
  T.Sort(1, 0, false);
  ASSERT_GE(Percents.size(), 8u);
  EXPECT_EQ(std::vector<int32_t>(Percents.begin(), Percents.begin() + 7),
            (std::vector<int32_t>{0, 7, 19, 36, 55, 76, 98}));
  EXPECT_EQ(Percents.back(), 100);
  for (std::size_t k = 6; k + 1 < Percents.size(); ++k) {  // each pass of gap 1 adds 9
    const double Count = 32 + 9.0 * static_cast<double>(k - 5);
    EXPECT_EQ(Percents[k], static_cast<int32_t>(std::nearbyint(Count / 42 * 100))) << k;
  }
  EXPECT_EQ(ColumnText(T, 1), "j|i|h|g|f|e|d|c|b|a");
}

TEST(StringArraySort, KeyHandlerSeesEveryKeyAtEveryComparison) {
  TStringArray T;
  T.Resize(2, 3);
  Load(T, {"c", "b", "a"});
  std::vector<std::string> Seen;
  T.SetOnBeforeSortExchange([&](TObject* Sender, const String& In, String& Out) {
    EXPECT_EQ(Sender, &T);
    EXPECT_EQ(Out, In);
    Seen.push_back(ToUtf8(In));
  });
  T.Sort(1, 2, true);
  // Gap 2: rows 1 and 3 (exchanged); gap 1: rows 1-2, 2-3. No ties, so column 2 is not read.
  EXPECT_EQ(Seen, (std::vector<std::string>{"c", "a", "a", "b", "b", "c"}));
  EXPECT_EQ(ColumnText(T, 1), "a|b|c");

  // Ties read the second column, row i first.
  T.UnSort();
  Load(T, {"x", "x", "x"});
  Load(T, {"3", "1", "2"}, 2);
  Seen.clear();
  T.Sort(1, 2, true);
  ASSERT_GE(Seen.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(Seen.begin(), Seen.begin() + 4),
            (std::vector<std::string>{"x", "x", "3", "2"}));
  EXPECT_EQ(ColumnText(T, 2), "1|2|3");
}

TEST(StringArraySort, KeyHandlerRewritesKeysOnly) {
  TStringArray T;
  Load(T, {"ab", "ba", "ca", "zz"});
  T.SetOnBeforeSortExchange(
      [](TObject*, const String& In, String& Out) { Out = String(In.rbegin(), In.rend()); });
  T.Sort(1, 0, true);  // by "ba", "ab", "ac", "zz"
  EXPECT_EQ(ColumnText(T, 1), "ba|ca|ab|zz");
}

TEST(StringArraySort, ColumnOutsideTheTableMovesNothing) {
  TStringArray T;
  Load(T, {"c", "a", "b"});
  T.Sort(5, 0, true);
  T.Sort(-1, 0, true);
  EXPECT_EQ(ColumnText(T, 1), "c|a|b");
  T.Sort(0, 0, true);  // column 0 is a column like the others (all empty here)
  EXPECT_EQ(ColumnText(T, 1), "c|a|b");
}

TEST(StringArraySort, UnSortAndCommitSorting) {
  TStringArray T;
  T.Resize(1, 3);
  Load(T, {"c", "a", "b"});
  T.SetString(0, 1, "row1");
  T.SetRowAttrib(1, 9);
  int Changes = 0;
  T.SetOnChange([&](TObject*) { ++Changes; });
  T.Sort(1, 0, true);
  EXPECT_EQ(T.GetString(1, 1), "a");
  EXPECT_EQ(Order(T), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(T.GetRowAttrib(3), 9);
  T.UnSort();
  EXPECT_EQ(ColumnText(T, 1), "c|a|b");
  EXPECT_EQ(Changes, 2);
  T.Sort(1, 0, true);
  Changes = 0;
  T.CommitSorting();
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Order(T), (std::vector<int32_t>{1, 2, 3}));
  T.UnSort();
  EXPECT_EQ(ColumnText(T, 1), "a|b|c");
  EXPECT_EQ(ColumnText(T, 0), "||row1");
  EXPECT_EQ(T.GetRowAttrib(3), 9);
}

// The sort without a key handler computes each key once; with a handler that keeps the texts it
// computes them at every comparison. Both must make the same comparisons and exchanges.
TEST(StringArraySort, CachedKeysSortExactlyAsKeysComputedAtEachComparison) {
  std::mt19937 Rng(20240607);
  // Letters of both cases, digits, blanks, byte 0 and the code page's 0x80..0x9F and Latin-1
  // letters, whose UTF-16 order differs from their byte order.
  std::string Alphabet = "aAbBzZ09 ~";
  Alphabet += std::string("\0", 1);
  for (int b = 0x80; b <= 0x9F; ++b) Alphabet += static_cast<char>(b);
  Alphabet += "\xC0\xE0\xDF\xFF";
  for (int Round = 0; Round < 40; ++Round) {
    const int32_t Rows = 1 + static_cast<int32_t>(Rng() % 300);
    TStringArray Fast;
    Fast.Resize(3, Rows);
    for (int32_t c = 0; c <= 3; ++c) {
      for (int32_t r = 1; r <= Rows; ++r) {
        // Short texts from few letters, so that equal keys and common prefixes are frequent.
        const std::size_t Len = Rng() % (Round % 2 == 0 ? 4 : 14);
        std::string S;
        for (std::size_t k = 0; k < Len; ++k)
          S += Alphabet[Rng() % (Round % 3 == 0 ? 3 : Alphabet.size())];
        Fast.SetString(c, r, S);
      }
    }
    TStringArray Slow;
    Slow.Assign(Fast);
    Slow.SetOnBeforeSortExchange([](TObject*, const String&, String&) {});
    std::vector<int32_t> FastPercents;
    std::vector<int32_t> SlowPercents;
    Fast.SetOnPercentDone([&](TObject*, int32_t P) { FastPercents.push_back(P); });
    Slow.SetOnPercentDone([&](TObject*, int32_t P) { SlowPercents.push_back(P); });
    const int32_t Col = static_cast<int32_t>(Rng() % 5) - 1;     // -1..3
    const int32_t ColSec = static_cast<int32_t>(Rng() % 6) - 1;  // -1..4
    const bool Ascending = Rng() % 2 == 0;
    Fast.Sort(Col, ColSec, Ascending);
    Slow.Sort(Col, ColSec, Ascending);
    ASSERT_EQ(Order(Fast), Order(Slow)) << Round << " " << Col << " " << ColSec;
    ASSERT_EQ(FastPercents, SlowPercents) << Round;
    // A second sort starts from the order the first left.
    Fast.Sort(ColSec, Col, !Ascending);
    Slow.Sort(ColSec, Col, !Ascending);
    ASSERT_EQ(Order(Fast), Order(Slow)) << Round;
  }
}

}  // namespace
}  // namespace qbl
