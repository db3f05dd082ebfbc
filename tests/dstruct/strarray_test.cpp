// SPDX-License-Identifier: MIT
// Tests of the string table TStringArray: cells, pool, geometry, attributes, numbers, rows and
// searches.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

// A table whose OnChange handler counts its calls.
struct Watched {
  // The number of OnChange calls since construction or the last reset by the test.
  TStringArray T;
  int Changes = 0;
  TObject* LastSender = nullptr;
  Watched() {
    // The handler captures this, so it updates the counters of the object whose constructor
    // installed it.
    T.SetOnChange([this](TObject* Sender) {
      ++Changes;
      LastSender = Sender;
    });
  }
};

// Cell (c, r) := "c,r" for every cell of the table.
void Number(TStringArray& T) {
  // Column 0 is included. Each cell names its own storage position, so a moved or copied cell
  // shows where it came from.
  for (int32_t c = 0; c <= T.NrOfColumns(); ++c) {
    for (int32_t r = 1; r <= T.NrOfRows(); ++r) {
      T.SetString(c, r, std::to_string(c) + "," + std::to_string(r));
    }
  }
}

// Column c of the visible rows, joined with "|".
std::string ColumnText(const TStringArray& T, int32_t c) {
  std::string S;
  for (int32_t r = 1; r <= T.NrOfRows(); ++r) S += (r > 1 ? "|" : "") + T.GetString(c, r);
  return S;
}

// A new table is 1 x 1 with AllocRowsBy 10, storage for 10 rows and one pool page. A read outside
// the table gives "", and the sort order of a row beyond the table is -1.
TEST(StringArray, NewTable) {
  TStringArray T;
  EXPECT_EQ(T.NrOfColumns(), 1);
  EXPECT_EQ(T.NrOfRows(), 1);
  EXPECT_EQ(T.AllocRowsBy(), 10);
  EXPECT_EQ(T.AllocatedRows(), 10);
  EXPECT_EQ(T.NumBuffers(), 1);
  EXPECT_EQ(T.GetString(0, 1), "");
  EXPECT_EQ(T.GetString(1, 1), "");
  EXPECT_EQ(T.GetString(2, 1), "");
  EXPECT_EQ(T.GetString(1, 2), "");
  EXPECT_EQ(T.GetColAttrib(1), 0);
  EXPECT_EQ(T.GetSortOrder(1), 1);
  EXPECT_EQ(T.GetSortOrder(2), -1);
  EXPECT_FALSE(T.OnChange());
  EXPECT_FALSE(T.OnPercentDone());
  EXPECT_FALSE(T.OnBeforeSortExchange());
}

// The owner lists the table as a component and frees it when it is itself deleted.
TEST(StringArray, OwnerFreesTheTable) {
  auto* Owner = new TComponent;
  auto* T = new TStringArray(Owner);
  EXPECT_EQ(T->Owner(), Owner);
  EXPECT_EQ(Owner->ComponentCount(), 1);
  delete Owner;  // frees T; the leak checker of the sanitizer build would see it otherwise
}

// Each store inside the table fires one OnChange with the table as the sender.
TEST(StringArray, CellsAndEvents) {
  Watched W;
  W.T.Resize(2, 3);
  W.Changes = 0;
  W.T.SetString(0, 1, "zero");
  W.T.SetString(2, 3, "last");
  EXPECT_EQ(W.Changes, 2);
  EXPECT_EQ(W.LastSender, &W.T);
  EXPECT_EQ(W.T.GetString(0, 1), "zero");
  EXPECT_EQ(W.T.GetString(2, 3), "last");
  // Out of range: ignored, no event.
  for (const auto& [c, r] : {std::pair{-1, 1}, {3, 1}, {1, 0}, {1, 4}}) {
    W.T.SetString(c, r, "x");
    EXPECT_EQ(W.T.GetString(c, r), "");
  }
  EXPECT_EQ(W.Changes, 2);
  // Longer texts are cut to 255 bytes; every byte value is kept.
  W.T.SetString(1, 1, std::string(300, 'a'));
  EXPECT_EQ(W.T.GetString(1, 1), std::string(255, 'a'));
  // The zero byte in the middle is kept, so a text ends at its length and not at a zero byte.
  const std::string Bytes("\0\x01\x80\xFF\x81", 5);
  W.T.SetString(1, 2, Bytes);
  EXPECT_EQ(W.T.GetString(1, 2), Bytes);
}

// An entry takes its length byte plus the text: 127 texts of 255 bytes use 127 * 256 = 32512
// bytes, leaving 255 on page 1, one short of the 256 the 128th text needs.
TEST(StringArray, PoolPagesFillByFirstFit) {
  TStringArray T;
  T.Resize(1, 128);
  const std::string Long(255, 'x');
  for (int32_t r = 1; r <= 127; ++r) T.SetString(1, r, Long);
  EXPECT_EQ(T.NumBuffers(), 1);
  T.SetString(1, 128, Long);
  EXPECT_EQ(T.NumBuffers(), 2);
  // Page 1 still has room for short texts: first fit takes it before page 2.
  T.SetString(0, 1, std::string(200, 'y'));
  T.SetString(0, 2, std::string(200, 'y'));  // no room left on page 1: goes to page 2
  // 53 bytes plus the length byte use the last 54.
  T.SetString(0, 3, std::string(53, 'z'));   // exactly fills what page 1 has left
  EXPECT_EQ(T.NumBuffers(), 2);
  for (int32_t r = 1; r <= 128; ++r) EXPECT_EQ(T.GetString(1, r), Long);
  EXPECT_EQ(T.GetString(0, 2), std::string(200, 'y'));
  EXPECT_EQ(T.GetString(0, 3), std::string(53, 'z'));
}

// Page 1 takes 7 + 127 * 256 + 246 = 32765 bytes, which leaves 2: room for a length byte and one
// character.
TEST(StringArray, OverwriteReusesTheEntryWhileItsLengthByteAllows) {
  TStringArray T;
  T.Resize(1, 130);
  T.SetString(1, 1, "abcdef");  // 7 bytes at offset 1
  for (int32_t r = 2; r <= 128; ++r) T.SetString(1, r, std::string(255, 'x'));
  T.SetString(1, 129, std::string(245, 'y'));  // page 1 now has room for a text of 1 byte
  ASSERT_EQ(T.NumBuffers(), 1);
  // "xyz" is shorter than the entry's 6 characters, so it overwrites the entry in place, and the
  // length byte becomes 3.
  T.SetString(1, 1, "xyz");  // in place
  EXPECT_EQ(T.NumBuffers(), 1);
  EXPECT_EQ(T.GetString(1, 1), "xyz");
  // 4 bytes exceed the 3 that the length byte now allows, and the new 5-byte entry does not fit in
  // the 2 bytes left on page 1.
  T.SetString(1, 1, "wxyz");  // the length byte says 3 now: a new entry, on a new page
  EXPECT_EQ(T.NumBuffers(), 2);
  EXPECT_EQ(T.GetString(1, 1), "wxyz");
  T.SetString(1, 130, "");  // a 1-byte entry still fits on page 1
  EXPECT_EQ(T.NumBuffers(), 2);
}

// 4 columns x 200 rows of 41-byte entries make 32800 bytes, already more than one page. The
// descending sort makes the collection work through a sort index that is not the identity.
TEST(StringArray, GarbageCollectionKeepsEveryCell) {
  TStringArray T;
  T.Resize(3, 200);
  // Every cell, column 0 included, gets a text; then half of them are overwritten with longer
  // texts, which leaves their first entries as garbage.
  for (int32_t c = 0; c <= 3; ++c) {
    for (int32_t r = 1; r <= 200; ++r) {
      T.SetString(c, r, std::string(40, static_cast<char>('a' + c)));
    }
  }
  for (int32_t c = 0; c <= 3; ++c) {
    for (int32_t r = 1; r <= 200; r += 2) {
      T.SetString(c, r, std::string(200, static_cast<char>('A' + c)) + std::to_string(r));
    }
  }
  T.Sort(1, 0, false);
  const int32_t Pages = T.NumBuffers();
  ASSERT_GE(Pages, 2);
  TStringArray Before;
  // Assign is taken before the collection, so the copy is the reference the compacted cells are
  // checked against.
  Before.Assign(T);
  T.GarbageCollection();
  // The collection compacts the pages but keeps their number.
  EXPECT_EQ(T.NumBuffers(), Pages);
  for (int32_t c = 0; c <= 3; ++c) {
    for (int32_t r = 1; r <= 200; ++r) EXPECT_EQ(T.GetString(c, r), Before.GetString(c, r));
  }
}

// Without compaction, page 1 has 250 bytes left after "zero" takes 5; the 60 new entries need
// 15360, so a second page opens. Compaction adds the 25500 garbage bytes to those 250, and the new
// texts fit on page 1.
TEST(StringArray, GarbageCollectionFreesTheRoomOfEachPage) {
  // Page 1 holds 127 texts of 255 bytes; 100 of them are then emptied in place, which leaves
  // 25500 bytes of garbage. 60 more long texts need a new page, unless the page is compacted.
  const auto Prepare = [](TStringArray& T) {
    T.Resize(1, 200);
    for (int32_t r = 1; r <= 127; ++r) T.SetString(1, r, std::string(255, 'a'));
    T.SetString(0, 1, "zero");
    for (int32_t r = 1; r <= 100; ++r) T.SetString(1, r, "");
  };
  const auto Grow = [](TStringArray& T) {
    for (int32_t r = 128; r <= 187; ++r) T.SetString(1, r, std::string(255, 'b'));
  };
  TStringArray Plain;
  Prepare(Plain);
  Grow(Plain);
  EXPECT_EQ(Plain.NumBuffers(), 2);
  TStringArray Compacted;
  Prepare(Compacted);
  Compacted.GarbageCollection();
  Grow(Compacted);
  EXPECT_EQ(Compacted.NumBuffers(), 1);
  EXPECT_EQ(Compacted.GetString(0, 1), "zero");
  EXPECT_EQ(Compacted.GetString(1, 100), "");
  EXPECT_EQ(Compacted.GetString(1, 101), std::string(255, 'a'));
  EXPECT_EQ(Compacted.GetString(1, 187), std::string(255, 'b'));
}

TEST(StringArray, ResizeKeepsWhatRemains) {
  Watched W;
  // A resize to the current size counts as success and fires nothing; a zero or negative dimension
  // is refused and fires nothing.
  EXPECT_TRUE(W.T.Resize(1, 1));  // the current size
  EXPECT_FALSE(W.T.Resize(0, 5));
  EXPECT_FALSE(W.T.Resize(5, 0));
  EXPECT_FALSE(W.T.Resize(-1, -1));
  EXPECT_EQ(W.Changes, 0);

  ASSERT_TRUE(W.T.Resize(3, 4));
  EXPECT_EQ(W.Changes, 1);
  Number(W.T);
  for (int32_t r = 1; r <= 4; ++r) W.T.SetRowAttrib(r, static_cast<uint8_t>(r));
  W.T.SetColAttrib(3, 9);
  // Changing the column count reallocates: cells inside the new bounds are kept, and column 3 and
  // rows 3 to 4 come back empty later.
  ASSERT_TRUE(W.T.Resize(2, 2));  // another column count: reallocated
  EXPECT_EQ(W.T.GetString(2, 2), "2,2");
  EXPECT_EQ(W.T.GetString(0, 1), "0,1");
  EXPECT_EQ(W.T.GetString(3, 1), "");
  ASSERT_TRUE(W.T.Resize(3, 4));
  for (int32_t r = 3; r <= 4; ++r) {
    EXPECT_EQ(W.T.GetString(1, r), "");
    EXPECT_EQ(W.T.GetRowAttrib(r), 0);
  }
  EXPECT_EQ(W.T.GetRowAttrib(2), 2);
  // The column attribute of column 3 went away with the column; the attribute of row 2, which
  // stayed, is kept.
  EXPECT_EQ(W.T.GetColAttrib(3), 0);
  EXPECT_EQ(W.T.GetString(3, 1), "");

  // The same column count within the allocation: rows that leave and come back are empty.
  Number(W.T);
  W.T.SetRowAttrib(4, 7);
  // With the same column count the storage is kept, but rows that leave the table are cleared, so
  // growing back shows them empty.
  ASSERT_TRUE(W.T.Resize(3, 2));
  ASSERT_TRUE(W.T.Resize(3, 4));
  EXPECT_EQ(W.T.GetString(3, 4), "");
  EXPECT_EQ(W.T.GetString(0, 3), "");
  EXPECT_EQ(W.T.GetRowAttrib(4), 0);
  EXPECT_EQ(W.T.GetString(3, 2), "3,2");

  W.T.SetNrOfColumns(5);
  W.T.SetNrOfRows(6);
  EXPECT_EQ(W.T.NrOfColumns(), 5);
  EXPECT_EQ(W.T.NrOfRows(), 6);
  // A row count of 0 is refused, as in Resize.
  W.T.SetNrOfRows(0);  // ignored
  EXPECT_EQ(W.T.NrOfRows(), 6);
}

// The storage is rounded up to a multiple of AllocRowsBy: 11 rows by 10 give 20, 15 by 7 give 21,
// and 2 by 100 give 100. A step of 0 or less allocates exactly the rows asked for.
TEST(StringArray, RowStorageGrowsInStepsOfAllocRowsBy) {
  struct Case {
    int32_t AllocRowsBy;
    int32_t Rows;
    int32_t Allocated;
  };
  const Case Cases[] = {{10, 11, 20}, {10, 10, 10}, {7, 15, 21},  {1, 23, 23},
                        {0, 23, 23},  {-5, 4, 4},   {100, 2, 100}};
  for (const Case& C : Cases) {
    TStringArray T;
    T.SetAllocRowsBy(C.AllocRowsBy);
    EXPECT_EQ(T.AllocRowsBy(), C.AllocRowsBy);
    T.Resize(2, C.Rows);  // a new column count: always reallocates
    EXPECT_EQ(T.AllocatedRows(), C.Allocated) << C.AllocRowsBy << " " << C.Rows;
  }
  TStringArray T;
  // 25 added rows after the first make 26 rows, rounded up to 30. AddRow returns the new row
  // count.
  for (int i = 0; i < 25; ++i) T.AddRow();
  EXPECT_EQ(T.NrOfRows(), 26);
  EXPECT_EQ(T.AllocatedRows(), 30);
  EXPECT_EQ(T.AddRow(), 27);
}

// A change of geometry resets the sort index, so the rows show again in storage order c, a, b, and
// the new row comes last.
TEST(StringArray, ResizeSortOrderBecomesTheIdentity) {
  TStringArray T;
  T.Resize(1, 3);
  T.SetString(1, 1, "c");
  T.SetString(1, 2, "a");
  T.SetString(1, 3, "b");
  T.Sort(1, 0, true);
  ASSERT_EQ(ColumnText(T, 1), "a|b|c");
  T.AddRow();
  EXPECT_EQ(ColumnText(T, 1), "c|a|b|");
}

// The address space of a child process is limited, so that the reallocation fails for real.
TEST(StringArrayDeathTest, FailedReallocationLeavesTheTableAndStillFiresOnChange) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  // EXPECT_EXIT runs the body in a child process, so the address limit and std::exit do not reach
  // the test runner.
  const auto Child = [] {
    Watched W;
    W.T.Resize(2, 3);
    Number(W.T);
    W.T.Sort(1, 0, false);
    W.Changes = 0;
    long Pages = 0;
    // The first field of statm is the process size in pages. Assuming 4096-byte pages, the limit
    // allows the current size plus 256 MiB.
    if (FILE* F = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(F, "%ld", &Pages) != 1) Pages = 0;
      std::fclose(F);
    }
    const rlim_t Limit = static_cast<rlim_t>(Pages) * 4096 + (rlim_t{256} << 20);
    const rlimit R{Limit, Limit};
    setrlimit(RLIMIT_AS, &R);
    const bool Ok = W.T.Resize(3, 100000000);  // 1.6 GB of references
    // The descending sort shows storage row 3 first, so an unchanged table still reads "2,3" at
    // row 1 and sort order 3.
    const bool Same = W.T.NrOfColumns() == 2 && W.T.NrOfRows() == 3 &&
                      W.T.GetString(2, 1) == "2,3" && W.T.GetSortOrder(1) == 3 &&
                      W.T.AllocatedRows() == 10;
    // Exit code 0 only when the resize failed, the table kept its size, index and allocation, and
    // OnChange fired once anyway.
    std::exit(!Ok && Same && W.Changes == 1 ? 0 : 1);
  };
  EXPECT_EXIT(Child(), ::testing::ExitedWithCode(0), "");
}

// 3 columns x 300 rows of 201-byte entries need several pages. Clear drops all pages but one,
// clears cells, column 0 included, as well as attributes, and resets the sort index to the
// identity.
TEST(StringArray, ClearKeepsTheGeometryAndFiresNothing) {
  Watched W;
  W.T.Resize(2, 300);
  W.T.Fill(std::string(200, 'q'));
  W.T.SetColAttrib(2, 4);
  W.T.SetRowAttrib(7, 5);
  W.T.Sort(1, 0, false);
  ASSERT_GT(W.T.NumBuffers(), 1);
  W.Changes = 0;
  W.T.Clear();
  EXPECT_EQ(W.Changes, 0);
  EXPECT_EQ(W.T.NumBuffers(), 1);
  EXPECT_EQ(W.T.NrOfColumns(), 2);
  EXPECT_EQ(W.T.NrOfRows(), 300);
  EXPECT_TRUE(W.T.ColumnEmpty(0));
  EXPECT_TRUE(W.T.ColumnEmpty(2));
  EXPECT_EQ(W.T.GetColAttrib(2), 0);
  EXPECT_EQ(W.T.GetRowAttrib(7), 0);
  EXPECT_EQ(W.T.GetSortOrder(5), 5);
  W.T.SetString(1, 1, "again");
  EXPECT_EQ(W.T.GetString(1, 1), "again");
}

// Fill stores one text per cell, columns 0 to 2 of 3 rows, and fires 9 OnChange calls. Filling
// with "" clears the cells without an event.
TEST(StringArray, FillStoresEveryCellOrClears) {
  Watched W;
  W.T.Resize(2, 3);
  W.Changes = 0;
  W.T.Fill("f");
  EXPECT_EQ(W.Changes, 9);
  EXPECT_EQ(ColumnText(W.T, 0), "f|f|f");
  W.T.Fill("");
  EXPECT_EQ(W.Changes, 9);
  EXPECT_EQ(ColumnText(W.T, 2), "||");
}

// Only in-range attributes are stored and fire OnChange: row 0, row 4, column 0 and column 3 are
// ignored silently.
TEST(StringArray, Attributes) {
  Watched W;
  W.T.Resize(2, 3);
  W.Changes = 0;
  W.T.SetRowAttrib(3, 7);
  W.T.SetColAttrib(2, 8);
  EXPECT_EQ(W.Changes, 2);
  EXPECT_EQ(W.T.GetRowAttrib(3), 7);
  EXPECT_EQ(W.T.GetColAttrib(2), 8);
  W.T.SetRowAttrib(0, 1);
  W.T.SetRowAttrib(4, 1);
  W.T.SetColAttrib(0, 1);  // column 0 has no attribute
  W.T.SetColAttrib(3, 1);
  EXPECT_EQ(W.Changes, 2);
  EXPECT_EQ(W.T.GetRowAttrib(4), 0);
  EXPECT_EQ(W.T.GetColAttrib(0), 0);
  // Row attributes follow the rows through the sort index.
  W.T.SetSortOrder(1, 3);
  W.T.SetSortOrder(3, 1);
  EXPECT_EQ(W.T.GetRowAttrib(1), 7);
  EXPECT_EQ(W.Changes, 2);
  // Position 0 and target 4 are outside the 3-row table, so both calls are ignored.
  W.T.SetSortOrder(0, 1);
  W.T.SetSortOrder(1, 4);
  EXPECT_EQ(W.T.GetSortOrder(1), 3);
}

TEST(StringArray, BlankTests) {
  TStringArray T;
  T.Resize(2, 2);
  T.SetString(0, 1, "only column 0");
  T.SetString(2, 2, "   ");
  // The row test reads only columns 1 and up.
  EXPECT_TRUE(T.RowEmpty(1));  // column 0 is not examined
  EXPECT_TRUE(T.RowEmpty(2));  // blanks only
  EXPECT_FALSE(T.ColumnEmpty(0));
  EXPECT_TRUE(T.ColumnEmpty(2));
  // Columns and rows outside the table count as empty.
  EXPECT_TRUE(T.ColumnEmpty(3));
  EXPECT_TRUE(T.ColumnEmpty(-1));
  EXPECT_TRUE(T.RowEmpty(0));
  EXPECT_TRUE(T.RowEmpty(3));
  T.SetString(1, 2, " \t ");  // a tab is not a blank
  EXPECT_FALSE(T.RowEmpty(2));
  EXPECT_FALSE(T.ColumnEmpty(1));
}

// GetAsInteger rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2) and clamps to plus or minus
// 2147483647. A comma works as the decimal sign, an empty or blank text reads as 0, and an
// underflow such as 1e-400 reads as 0.
TEST(StringArray, Numbers) {
  struct Case {
    std::string Text;
    double Number;
    int32_t Integer;
  };
  const Case Cases[] = {
      {" 12 ", 12, 12},
      {"2.5", 2.5, 2},
      {"3.5", 3.5, 4},
      {"-2.5", -2.5, -2},
      {"1,5", 1.5, 2},
      {"3e10", 3e10, 2147483647},
      {"-3e10", -3e10, -2147483647},
      {"", 0, 0},
      {"   ", 0, 0},
      {"+7", 7, 7},
      {".5", 0.5, 0},
      {"5.", 5, 5},
      {"1.5E-3", 0.0015, 0},
      {"-2147483648", -2147483648.0, -2147483647},
      {"2147483647.4", 2147483647.4, 2147483647},
      {"1e-400", 0, 0},
  };
  TStringArray T;
  for (const Case& C : Cases) {
    T.SetString(1, 1, C.Text);
    EXPECT_DOUBLE_EQ(T.GetAsNumber(1, 1), C.Number) << C.Text;
    EXPECT_EQ(T.GetAsInteger(1, 1), C.Integer) << C.Text;
  }
  EXPECT_EQ(T.GetAsNumber(5, 5), 0);  // out of range reads as empty
  // An overflow such as 1e400, hex, inf, nan, a lone sign or dot, and a second separator are
  // refused on both reads.
  for (const std::string Bad : {"1.2.3", "abc", "1e", "e5", "0x10", "inf", "nan", "1 2", "1e400",
                                "--1", ".", "+", "1,5,"}) {
    T.SetString(1, 1, Bad);
    EXPECT_THROW(T.GetAsNumber(1, 1), EQBLDStructError) << Bad;
    EXPECT_THROW(T.GetAsInteger(1, 1), EQBLDStructError) << Bad;
  }
  T.Resize(1, 2);
  T.SetString(1, 2, " 1.2.3");
  try {
    T.GetAsInteger(1, 2);
    FAIL() << "no exception";
  } catch (const EQBLDStructError& E) {
    // The message gives the column, the row and the text as stored, leading blank included.
    EXPECT_EQ(E.Message(), u"Class TStringArray: invalid numeric string: [1,2]:  1.2.3");
  }
  T.SetString(1, 2, "abc");
  // The inner handler checks the message and rethrows, so EXPECT_THROW still sees the exception.
  EXPECT_THROW(
      {
        try {
          T.GetAsNumber(1, 2);
        } catch (const EQBLDStructError& E) {
          EXPECT_EQ(E.Message(), u"Class TStringArray: invalid numeric string: [1,2]: abc");
          throw;
        }
      },
      EQBLDStructError);
}

// Column 0 holds the storage row number, so after the insertion it shows which storage row each
// visible row comes from.
TEST(StringArray, InsertRowKeepsTheVisibleOrder) {
  Watched W;
  W.T.Resize(1, 4);
  const char* Texts[] = {"d", "b", "c", "a"};
  for (int32_t r = 1; r <= 4; ++r) {
    W.T.SetString(1, r, Texts[r - 1]);
    W.T.SetString(0, r, std::to_string(r));
    W.T.SetRowAttrib(r, static_cast<uint8_t>(10 * r));
  }
  W.T.Sort(1, 0, true);
  ASSERT_EQ(ColumnText(W.T, 1), "a|b|c|d");
  W.Changes = 0;
  // The new empty row takes visible position 1, and the earlier rows move down without losing
  // their order or attributes.
  W.T.InsertRow(1);
  EXPECT_EQ(ColumnText(W.T, 1), "|a|b|c|d");
  EXPECT_EQ(ColumnText(W.T, 0), "|4|2|3|1");
  EXPECT_EQ(W.T.GetRowAttrib(1), 0);
  EXPECT_EQ(W.T.GetRowAttrib(2), 40);
  EXPECT_EQ(W.T.GetRowAttrib(5), 10);
  // The row count, then per moved storage row its 2 cells and attribute, then the new row.
  const int32_t p = 4;  // the storage row shown at position 1 ("a")
  // With p = 4 there are 1 + 1 * 3 + 3 = 7 events.
  EXPECT_EQ(W.Changes, 1 + (5 - p) * 3 + 3);
  W.T.InsertRow(5);  // before the last visible row
  EXPECT_EQ(ColumnText(W.T, 1), "|a|b|c||d");
  // Positions 0 and 7 are outside the 6-row table, so both inserts are ignored.
  W.T.InsertRow(0);
  W.T.InsertRow(7);
  EXPECT_EQ(W.T.NrOfRows(), 6);
}

TEST(StringArray, RemoveRowKeepsTheVisibleOrder) {
  Watched W;
  W.T.Resize(1, 5);
  const char* Texts[] = {"e", "c", "a", "d", "b"};
  for (int32_t r = 1; r <= 5; ++r) W.T.SetString(1, r, Texts[r - 1]);
  W.T.SetRowAttrib(4, 44);  // "d"
  W.T.Sort(1, 0, true);
  // Rows are removed by visible position; the attribute of "d" follows its row.
  W.T.RemoveRow(2);  // "b"
  EXPECT_EQ(ColumnText(W.T, 1), "a|c|d|e");
  EXPECT_EQ(W.T.GetRowAttrib(3), 44);
  W.T.RemoveRow(4);
  W.T.RemoveRow(1);
  EXPECT_EQ(ColumnText(W.T, 1), "c|d");
  // Row 3 of a 2-row table does not exist, so nothing changes.
  W.T.RemoveRow(3);
  EXPECT_EQ(W.T.NrOfRows(), 2);
  W.T.UnSort();
  EXPECT_EQ(ColumnText(W.T, 1), "c|d");  // storage follows what is left

  // Removing the only row keeps one row but clears its cells and attribute.
  TStringArray One;
  One.SetString(0, 1, "x");
  One.SetString(1, 1, "y");
  One.SetRowAttrib(1, 3);
  One.RemoveRow(1);
  EXPECT_EQ(One.NrOfRows(), 1);
  EXPECT_EQ(One.GetString(0, 1), "");
  EXPECT_EQ(One.GetString(1, 1), "");
  EXPECT_EQ(One.GetRowAttrib(1), 0);
}

// Copying row 1 to row 3 fires one event per cell of columns 0 to 2 and one for the attribute: 4.
TEST(StringArray, CopyRow) {
  Watched W;
  W.T.Resize(2, 3);
  Number(W.T);
  W.T.SetRowAttrib(1, 5);
  W.Changes = 0;
  W.T.CopyRow(1, 3);
  EXPECT_EQ(W.Changes, 4);
  EXPECT_EQ(W.T.GetString(0, 3), "0,1");
  EXPECT_EQ(W.T.GetString(2, 3), "2,1");
  EXPECT_EQ(W.T.GetRowAttrib(3), 5);
  // Rows 0 and 4 are outside and ignored. Copying row 2 onto itself fires 4 events but leaves the
  // cells as they were.
  W.T.CopyRow(0, 1);
  W.T.CopyRow(1, 4);
  W.T.CopyRow(2, 2);
  EXPECT_EQ(W.T.GetString(1, 2), "1,2");
  EXPECT_EQ(W.Changes, 8);
}

// FindCell looks for a substring and FindCellExact for the whole text, both without regard to case
// unless MatchCase is set. Col and Row are written only on success, so they stay -7 when nothing
// is found.
TEST(StringArray, FindCell) {
  TStringArray T;
  T.Resize(3, 3);
  Number(T);
  T.SetString(2, 2, "Hello World");
  T.SetString(3, 3, "");
  // Byte 0x80 is the euro sign of the code page, so the search text U+20AC finds it.
  T.SetString(1, 3, "\x80 euro");
  struct Case {
    String Find;
    bool MatchCase;
    bool Exact;
    int32_t ColLow, ColHigh, RowLow, RowHigh;
    bool Found;
    int32_t Col, Row;
  };
  // Column -1 on both bounds searches columns 0 to 3; on the rows, a single -1 is clamped instead,
  // and bounds beyond the table are pulled back into it.
  const Case Cases[] = {
      {u"world", false, false, -1, -1, -1, -1, true, 2, 2},
      {u"world", true, false, -1, -1, -1, -1, false, 0, 0},
      {u"World", true, false, -1, -1, -1, -1, true, 2, 2},
      {u"hello world", false, true, -1, -1, -1, -1, true, 2, 2},
      {u"hello", false, true, -1, -1, -1, -1, false, 0, 0},
      {u"", false, false, -1, -1, -1, -1, false, 0, 0},  // never in substring mode
      {u"", false, true, -1, -1, -1, -1, true, 3, 3},    // the first empty cell
      {u",1", false, false, -1, -1, -1, -1, true, 0, 1},
      {u",1", false, false, 1, -1, -1, -1, true, 0, 1},  // one -1: all columns
      {u",1", false, false, 3, 2, -1, -1, true, 2, 1},   // swapped columns
      {u"0,", false, false, 1, 3, 1, 3, false, 0, 0},
      {u"1,", false, false, 1, 1, 3, 1, true, 1, 1},    // swapped rows
      {u"1,", false, false, 1, 1, 2, -1, true, 1, 1},   // a single -1 is clamped: rows 1..2
      {u"1,", false, false, 1, 1, -5, 99, true, 1, 1},  // clamped
      {u"3,2", false, false, 9, 9, 2, 2, true, 3, 2},   // column 9 clamps to 3
      {u"\u20ac EURO", false, true, -1, -1, -1, -1, true, 1, 3},
      {u"\u20ac", true, false, 1, 1, -1, -1, true, 1, 3},
  };
  for (const Case& C : Cases) {
    int32_t Col = -7;
    int32_t Row = -7;
    const bool Found = C.Exact ? T.FindCellExact(C.Find, C.MatchCase, C.ColLow, C.ColHigh, C.RowLow,
                                                 C.RowHigh, Col, Row)
                               : T.FindCell(C.Find, C.MatchCase, C.ColLow, C.ColHigh, C.RowLow,
                                            C.RowHigh, Col, Row);
    EXPECT_EQ(Found, C.Found) << ToUtf8(C.Find) << " " << C.ColLow << " " << C.RowLow;
    EXPECT_EQ(Col, C.Found ? C.Col : -7) << ToUtf8(C.Find);
    EXPECT_EQ(Row, C.Found ? C.Row : -7) << ToUtf8(C.Find);
  }
}

// Only ASCII letters compare without case: t matches T, but É does not match é. U+0100 has no byte
// in the code page, so no cell can hold it.
TEST(StringArray, FindCellCaseRulesAreAsciiOnly) {
  TStringArray T;
  T.SetString(1, 1, "\xC9t\xC9");  // ÉtÉ
  int32_t Col = 0;
  int32_t Row = 0;
  EXPECT_TRUE(T.FindCellExact(u"\u00c9T\u00c9", false, -1, -1, -1, -1, Col, Row));
  EXPECT_FALSE(T.FindCellExact(u"\u00e9t\u00e9", false, -1, -1, -1, -1, Col, Row));
  EXPECT_FALSE(T.FindCell(u"\u0100", false, -1, -1, -1, -1, Col, Row));
}

// The column is sorted ascending without regard to case. A hit returns the first row of the run of
// equal keys, even one above RowLow; a miss leaves in Row the last row compared: 6 for grape, 7
// for zebra, 1 for aaa.
TEST(StringArray, FindCellInSortedColumn) {
  TStringArray T;
  T.Resize(1, 7);
  const char* Asc[] = {"apple", "Banana", "banana", "BANANA", "cherry", "kiwi", "plum"};
  for (int32_t r = 1; r <= 7; ++r) T.SetString(1, r, Asc[r - 1]);
  struct Case {
    String Find;
    bool MatchCase;
    int32_t Low, High;
    bool Found;
    int32_t Row;
  };
  const Case Cases[] = {
      {u"plum", false, -1, -1, true, 7},  // the last row
      {u"apple", false, -1, -1, true, 1},
      {u"banana", false, -1, -1, true, 2},  // the first of the run
      {u"banana", false, 4, 7, true, 2},    // the run reaches above RowLow
      {u"kiwi", false, 6, 6, true, 6},      // a one-row range
      {u"kiwi", false, 7, 6, true, 6},      // swapped
      {u"grape", false, -1, -1, false, 6},  // the last row compared
      {u"zebra", false, -1, -1, false, 7},
      {u"aaa", false, -1, -1, false, 1},
      {u"banana", true, 3, 3, true, 3},
  };
  for (const Case& C : Cases) {
    int32_t Row = -1;
    EXPECT_EQ(T.FindCellInSortedColumn(C.Find, C.MatchCase, 1, C.Low, C.High, true, Row), C.Found)
        << ToUtf8(C.Find);
    EXPECT_EQ(Row, C.Row) << ToUtf8(C.Find);
  }
  // After the descending sort, the search is told the column is descending; column 5 is pulled
  // back to column 1 of the table.
  T.Sort(1, 0, false);
  int32_t Row = 0;
  EXPECT_TRUE(T.FindCellInSortedColumn(u"cherry", false, 1, -1, -1, false, Row));
  EXPECT_EQ(Row, 3);
  EXPECT_TRUE(T.FindCellInSortedColumn(u"APPLE", false, 5, -1, -1, false, Row));  // column clamped
  EXPECT_EQ(Row, 7);
}

// Assign copies geometry, cells, attributes, sort index, AllocRowsBy, page count and the OnChange
// handler, and fires no event.
TEST(StringArray, AssignCopiesEverything) {
  TStringArray Src;
  Src.Resize(2, 12);
  Number(Src);
  Src.SetRowAttrib(2, 6);
  Src.SetColAttrib(1, 3);
  Src.SetAllocRowsBy(4);
  Src.Sort(2, 0, false);
  int Calls = 0;
  Src.SetOnChange([&](TObject*) { ++Calls; });
  TStringArray Dst;
  Dst.Assign(Src);
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(Dst.NrOfColumns(), 2);
  EXPECT_EQ(Dst.NrOfRows(), 12);
  EXPECT_EQ(Dst.AllocRowsBy(), 4);
  EXPECT_EQ(Dst.NumBuffers(), Src.NumBuffers());
  for (int32_t r = 1; r <= 12; ++r) {
    EXPECT_EQ(Dst.GetSortOrder(r), Src.GetSortOrder(r));
    EXPECT_EQ(Dst.GetRowAttrib(r), Src.GetRowAttrib(r));
    for (int32_t c = 0; c <= 2; ++c) EXPECT_EQ(Dst.GetString(c, r), Src.GetString(c, r));
  }
  EXPECT_EQ(Dst.GetColAttrib(1), 3);
  // The copy has its own pages: a change there leaves the source's cell alone, but it fires the
  // copied handler.
  Dst.SetString(1, 1, "changed");  // the copy owns its pages
  EXPECT_NE(Src.GetString(1, 1), "changed");
  EXPECT_EQ(Calls, 1);  // the handler came along

  TStringArray Dst2;
  Src.AssignTo(Dst2);
  EXPECT_EQ(Dst2.GetString(2, 12), Src.GetString(2, 12));
  TBitFld Bits;
  // Assigning a TBitFld in either direction raises EConvertError.
  EXPECT_THROW(Dst.Assign(Bits), EConvertError);
  EXPECT_THROW(Src.AssignTo(Bits), EConvertError);
}

}  // namespace
}  // namespace qbl
