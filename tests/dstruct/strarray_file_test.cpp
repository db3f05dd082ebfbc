// SPDX-License-Identifier: MIT
// Tests of the XML-like file block of TStringArray: layout, round trips and refused input.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "qbl/dstruct/dstruct.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// Turns a file name inside the temporary directory into the String path that the table's file
// methods take, going through the directory's UTF-8 path.
String Path(const test::TempDir& Dir, const std::string& Name) {
  return FromUtf8(Dir.File(Name));
}

// True when both tables show the same geometry, cells and attributes.
void ExpectSameTable(const TStringArray& A, const TStringArray& B) {
  // ASSERT_EQ in a void helper returns only from the helper, so cells are compared only when the
  // geometry matches and the test itself goes on.
  ASSERT_EQ(A.NrOfColumns(), B.NrOfColumns());
  ASSERT_EQ(A.NrOfRows(), B.NrOfRows());
  // Attributes are compared from column 1, while the cell loop below starts at column 0, so texts
  // of column 0 are checked as well.
  for (int32_t c = 1; c <= A.NrOfColumns(); ++c) EXPECT_EQ(A.GetColAttrib(c), B.GetColAttrib(c));
  for (int32_t r = 1; r <= A.NrOfRows(); ++r) {
    EXPECT_EQ(A.GetRowAttrib(r), B.GetRowAttrib(r)) << r;
    for (int32_t c = 0; c <= A.NrOfColumns(); ++c) {
      EXPECT_EQ(A.GetString(c, r), B.GetString(c, r)) << c << "," << r;
    }
  }
}

// The expected bytes show the format: CR LF line ends, unquoted numbers in attributes, only
// non-zero attributes and non-empty cells, &, <, > and " as named entities, and a tab or a byte
// above 127 as the numeric reference of its Windows-1252 character (0xE9 gives 233, 0x80 gives
// 8364).
TEST(StringArrayFile, Layout) {
  test::TempDir Dir;
  TStringArray T;
  T.Resize(2, 2);
  T.SetString(1, 1, "Smith & Sons <Ltd>");
  T.SetString(0, 2, "\"q\"\t\xE9\x80");
  T.SetColAttrib(2, 5);
  T.SetRowAttrib(2, 1);
  // The id goes into the start element escaped like cell text, which gives Grid &quot;1&quot;.
  T.SaveAsXMLFile(Path(Dir, "t.xml"), u"Grid \"1\"");
  EXPECT_EQ(test::ReadFile(Dir.File("t.xml")),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
            "\r\n"
            "<!-- TStringArray / QBL Component Suite -->\r\n"
            "<strarray sig=\"QBLStrArr\" vers=\"1.0\" id=\"Grid &quot;1&quot;\">\r\n"
            "  <numcols val=2 />\r\n"
            "  <numrows val=2 />\r\n"
            "  <colattr col=2 val=5 />\r\n"
            "  <rowattr row=2 val=1 />\r\n"
            "  <cell col=1 row=1>Smith &amp; Sons &lt;Ltd&gt;</cell>\r\n"
            "  <cell col=0 row=2>&quot;q&quot;&#9;&#233;&#8364;</cell>\r\n"
            "</strarray>\r\n");
}

// b % 4 spreads the 256 byte values over columns 0 to 3, and b / 4 + 1 over rows 1 to 64. Row 259
// holds all 255 non-zero bytes, the longest text a cell keeps, and row 260 holds zero bytes next
// to the markup characters.
TEST(StringArrayFile, EveryByteValueRoundTrips) {
  test::TempDir Dir;
  TStringArray T;
  T.Resize(3, 260);
  for (int b = 0; b < 256; ++b) T.SetString(b % 4, b / 4 + 1, std::string(1, static_cast<char>(b)));
  std::string All;
  for (int b = 1; b < 256; ++b) All += static_cast<char>(b);
  T.SetString(1, 259, All);
  T.SetString(2, 260, std::string("\0\0<&>\"", 6));
  T.SetColAttrib(3, 255);
  T.SetRowAttrib(260, 128);
  T.SaveAsXMLFile(Path(Dir, "all.xml"), u"bytes");
  const std::string File = test::ReadFile(Dir.File("all.xml"));
  // Only CR, LF and printable ASCII may appear, so every other byte value must have been written
  // as a reference.
  for (const unsigned char C : File) {
    EXPECT_TRUE(C == '\r' || C == '\n' || (C >= 32 && C <= 126)) << int{C};
  }
  TStringArray Back;
  int Changes = 0;
  // A successful load fires OnChange once for the whole block, not once per cell.
  Back.SetOnChange([&](TObject*) { ++Changes; });
  // The id is matched without regard to case: the file was saved as "bytes".
  ASSERT_TRUE(Back.LoadFromXMLFile(Path(Dir, "all.xml"), u"BYTES"));
  EXPECT_EQ(Changes, 1);
  ExpectSameTable(T, Back);
  EXPECT_EQ(Back.GetString(1, 259), All);
}

// The storage rows hold c, a, b and the sort shows them as a, b, c. The file must hold the shown
// order, because the loaded table starts from the identity order.
TEST(StringArrayFile, RowsAreWrittenInVisibleOrder) {
  test::TempDir Dir;
  TStringArray T;
  T.Resize(1, 3);
  const char* Texts[] = {"c", "a", "b"};
  for (int32_t r = 1; r <= 3; ++r) {
    T.SetString(1, r, Texts[r - 1]);
    T.SetRowAttrib(r, static_cast<uint8_t>(r));
  }
  T.Sort(1, 0, true);
  T.SaveAsXMLFile(Path(Dir, "s.xml"), u"");
  TStringArray Back;
  // AllocRowsBy, set before the load, must survive it; the file does not carry it.
  Back.SetAllocRowsBy(2);
  ASSERT_TRUE(Back.LoadFromXMLFile(Path(Dir, "s.xml"), u""));
  ExpectSameTable(T, Back);
  EXPECT_EQ(Back.GetSortOrder(1), 1);  // unsorted, rows in the order they were shown
  EXPECT_EQ(Back.AllocRowsBy(), 2);
}

// The file holds the caller's own lines around two blocks, so the reader has to skip text that is
// not a block of its own.
TEST(StringArrayFile, BlocksAreFoundByTheirIdInAnOpenFile) {
  test::TempDir Dir;
  TStringArray A;
  A.SetString(1, 1, "first");
  TStringArray B;
  B.Resize(2, 1);
  B.SetString(2, 1, "second");
  TextFile F;
  F.Assign(Path(Dir, "two.xml"));
  F.Rewrite();
  F.WriteLn(u"some text of the caller's");
  A.WriteToOpenXMLFile(F, true, u"Lbl1");
  B.WriteToOpenXMLFile(F, false, u"other");
  F.WriteLn(u"<tail/>");
  F.Close();

  TStringArray T;
  F.Reset();
  // "OTHER" skips the block with id Lbl1 and reads the second block.
  ASSERT_TRUE(T.ReadFromOpenXMLFile(F, u"OTHER"));
  ExpectSameTable(B, T);
  String Line;
  F.ReadLn(Line);  // the reader stops right after the end element
  EXPECT_EQ(Line, u"");
  F.ReadLn(Line);
  EXPECT_EQ(Line, u"<tail/>");
  F.Close();

  // Reset starts again at the top of the file. Successive reads on the open file go on from where
  // the last block ended.
  F.Reset();
  ASSERT_TRUE(T.ReadFromOpenXMLFile(F, u"lbl1"));
  ExpectSameTable(A, T);
  ASSERT_TRUE(T.ReadFromOpenXMLFile(F, u""));  // the next block, whatever its id
  ExpectSameTable(B, T);
  // No block is left, so the reader reports failure.
  EXPECT_FALSE(T.ReadFromOpenXMLFile(F, u""));
  F.Close();
}

// A missing file raises EInOutError, while a malformed block only makes the load return false.
TEST(StringArrayFile, MissingFileRaises) {
  test::TempDir Dir;
  TStringArray T;
  EXPECT_THROW(T.LoadFromXMLFile(Path(Dir, "none.xml"), u""), EInOutError);
}

// Each malformed block leaves the table as it was and fires nothing.
TEST(StringArrayFile, MalformedBlocksAreRefused) {
  // Each case is built from these pieces with one element missing, out of range or badly formed.
  const std::string Start = "<strarray sig=\"QBLStrArr\" vers=\"1.0\" id=\"x\">\r\n";
  const std::string Geometry = "  <numcols val=2 />\r\n  <numrows val=3 />\r\n";
  const std::string End = "</strarray>\r\n";
  struct Case {
    const char* Name;
    std::string Text;
  };
  const Case Cases[] = {
      {"no block", "nothing here\r\n"},
      {"other signature", "<strarray sig=\"X\" id=\"x\">\r\n" + Geometry + End},
      {"name only as a prefix", "<strarrayx sig=\"QBLStrArr\" id=\"x\">\r\n" + Geometry + End},
      {"missing end", Start + Geometry + "  <cell col=1 row=1>a</cell>\r\n"},
      {"missing cell end", Start + Geometry + "  <cell col=1 row=1>a\r\n" + End},
      {"no numcols", Start + "  <numrows val=3 />\r\n" + End},
      {"no numrows", Start + "  <numcols val=3 />\r\n" + End},
      {"zero columns", Start + "  <numcols val=0 />\r\n  <numrows val=3 />\r\n" + End},
      {"negative rows", Start + "  <numcols val=1 />\r\n  <numrows val=-3 />\r\n" + End},
      {"not a number", Start + "  <numcols val=2x />\r\n  <numrows val=3 />\r\n" + End},
      {"absurd counts", Start + "  <numcols val=100000 />\r\n  <numrows val=100000 />\r\n" + End},
      {"beyond 32 bits", Start + "  <numcols val=1 />\r\n  <numrows val=99999999999 />\r\n" + End},
      {"cell right of the table", Start + Geometry + "  <cell col=3 row=1>a</cell>\r\n" + End},
      {"cell below the table", Start + Geometry + "  <cell col=1 row=4>a</cell>\r\n" + End},
      {"cell in row 0", Start + Geometry + "  <cell col=1 row=0>a</cell>\r\n" + End},
      {"cell without row", Start + Geometry + "  <cell col=1>a</cell>\r\n" + End},
      {"unknown entity", Start + Geometry + "  <cell col=1 row=1>&nbsp;</cell>\r\n" + End},
      {"open entity", Start + Geometry + "  <cell col=1 row=1>a &amp b</cell>\r\n" + End},
      {"outside the code page", Start + Geometry + "  <cell col=1 row=1>&#256;</cell>\r\n" + End},
      {"no byte for U+0080", Start + Geometry + "  <cell col=1 row=1>&#128;</cell>\r\n" + End},
      {"code beyond 16 bits", Start + Geometry + "  <cell col=1 row=1>&#65536;</cell>\r\n" + End},
      {"text of 256",
       Start + Geometry + "  <cell col=1 row=1>" + std::string(256, 'a') + "</cell>\r\n" + End},
      {"attribute of 256", Start + Geometry + "  <rowattr row=1 val=256 />\r\n" + End},
      {"attribute of column 0", Start + Geometry + "  <colattr col=0 val=1 />\r\n" + End},
      {"attribute of column 3", Start + Geometry + "  <colattr col=3 val=1 />\r\n" + End},
  };
  // The table starts as 1 x 2 with one text and one row attribute, so any partial change made by a
  // refused block would show.
  test::TempDir Dir;
  TStringArray T;
  T.Resize(1, 2);
  T.SetString(1, 2, "kept");
  T.SetRowAttrib(1, 7);
  int Changes = 0;
  T.SetOnChange([&](TObject*) { ++Changes; });
  for (const Case& C : Cases) {
    test::WriteFile(Dir.File("bad.xml"), C.Text);
    // Every case is loaded with the id "x", so only the content decides the outcome.
    EXPECT_FALSE(T.LoadFromXMLFile(Path(Dir, "bad.xml"), u"x")) << C.Name;
    EXPECT_EQ(T.NrOfColumns(), 1) << C.Name;
    EXPECT_EQ(T.NrOfRows(), 2) << C.Name;
    EXPECT_EQ(T.GetString(1, 2), "kept") << C.Name;
    EXPECT_EQ(T.GetRowAttrib(1), 7) << C.Name;
  }
  // No refused block fired OnChange.
  EXPECT_EQ(Changes, 0);
  // The same elements in a well-formed block are read; elements of a later version are
  // skipped, and texts may hold the code page's characters unescaped.
  test::WriteFile(Dir.File("good.xml"), Start + Geometry + "  <future a=1>x</future>\r\n" +
                                            "  <cell col=2 row=3>&#8364;\xE9&#0;</cell>\r\n" + End);
  // The unknown element <future> is skipped, &#8364; becomes byte 0x80, the raw 0xE9 stays as it
  // is, and &#0; becomes a zero byte.
  ASSERT_TRUE(T.LoadFromXMLFile(Path(Dir, "good.xml"), u"X"));
  EXPECT_EQ(T.GetString(2, 3), std::string("\x80\xE9\0", 3));
  EXPECT_EQ(Changes, 1);
}

// Each table spans a large geometry but holds few cells, so the file lists only those cells and
// the reader must rebuild the full size.
TEST(StringArrayFile, SparseTablesTheClassWritesReadBack) {
  test::TempDir Dir;
  struct Case {
    const char* Name;
    int32_t Cols;
    int32_t Rows;
    int32_t Every;  // a cell in every Every-th row, 0 for none
  };
  const Case Cases[] = {
      {"10 x 10 000, empty", 10, 10000, 0},
      {"300 x 300, one cell", 300, 300, 1000},
      {"1 x 40 000, empty", 1, 40000, 0},
      {"4 x 100 000, every 50th row", 4, 100000, 50},
  };
  for (const Case& C : Cases) {
    TStringArray Written;
    Written.Resize(C.Cols, C.Rows);
    // With Every 1000 and 300 rows, the loop below does not run; one cell, column 300 in row 150,
    // holds "lone".
    if (C.Every > C.Rows) Written.SetString(C.Cols, C.Rows / 2, "lone");
    // For every 50th row, r = 1, 51, 101, ... puts "x" in column 1 + r % 4; row 1 gets column 2.
    for (int32_t r = 1; C.Every > 0 && C.Every <= C.Rows && r <= C.Rows; r += C.Every) {
      Written.SetString(1 + r % C.Cols, r, "x");
    }
    // An attribute on the last row puts content on the last row even when no cell is set there.
    Written.SetRowAttrib(C.Rows, 9);
    Written.SaveAsXMLFile(Path(Dir, "t.xml"), u"");
    TStringArray Read;
    ASSERT_TRUE(Read.LoadFromXMLFile(Path(Dir, "t.xml"), u"")) << C.Name;
    ExpectSameTable(Written, Read);
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Both the GCC sanitizer macros and the clang __has_feature test are checked, because each
// compiler reports sanitizers in its own way.
#define QBL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QBL_SANITIZED 1
#endif
#endif

// Runs Body in a child process whose address space is limited to Limit bytes; the child's exit
// status (or 128 + the signal that ended it).
[[maybe_unused]] int RunWithAddressLimit(rlim_t Limit, const std::function<int()>& Body) {
  // The limit holds only in the child, so a failing allocation cannot disturb the test process. A
  // setrlimit failure exits with 100, and the body's result goes out through _exit, which keeps
  // only its low 8 bits.
  const pid_t Pid = fork();
  if (Pid == 0) {
    const rlimit L{Limit, Limit};
    if (setrlimit(RLIMIT_AS, &L) != 0) _exit(100);
    _exit(Body());
  }
  int Status = 0;
  waitpid(Pid, &Status, 0);
  // A child killed by a signal, for example SIGKILL (9), reports 137.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

// The return codes 2, 3 and 4 of the second body tell which check failed; 0 means every check
// held.
TEST(StringArrayFile, ClaimedGeometryCostsMemoryOnlyWhereCellsArrive) {
#ifdef QBL_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#else
  test::TempDir Dir;
  const std::string Start = "<strarray sig=\"QBLStrArr\" vers=\"1.0\" id=\"\">\r\n";
  const auto Block = [&](const char* Rows) {
    return Start + "  <numcols val=1 />\r\n  <numrows val=" + Rows +
           " />\r\n  <cell col=1 row=3>c</cell>\r\n</strarray>\r\n";
  };
  // 4 << 30 bytes is 4 GiB of address space.
  constexpr rlim_t k4GB = rlim_t{4} << 30;
  // Two billion rows do not fit in 4 GB: the reader fails cleanly and the table stays.
  test::WriteFile(Dir.File("huge.xml"), Block("2000000000"));
  EXPECT_EQ(RunWithAddressLimit(k4GB,
                                [&] {
                                  TStringArray T;
                                  T.Resize(2, 3);
                                  T.SetString(1, 1, "kept");
                                  const bool Ok = T.LoadFromXMLFile(Path(Dir, "huge.xml"), u"");
                                  const bool Kept =
                                      T.NrOfRows() == 3 && T.GetString(1, 1) == "kept";
                                  // Exit code 0 only when the load failed and the earlier rows and
                                  // text are still in place.
                                  return !Ok && Kept ? 0 : 1;
                                }),
            0);
  // A hundred million rows fit in the address space, and take memory only for the one cell
  // that arrived: far less than the 900 MB the geometry spans.
  test::WriteFile(Dir.File("tall.xml"), Block("100000000"));
  EXPECT_EQ(RunWithAddressLimit(k4GB,
                                [&] {
                                  TStringArray T;
                                  if (!T.LoadFromXMLFile(Path(Dir, "tall.xml"), u"")) return 2;
                                  if (T.NrOfRows() != 100000000 || T.GetString(1, 3) != "c")
                                    return 3;
                                  rusage Use{};
                                  getrusage(RUSAGE_SELF, &Use);
                                  // ru_maxrss is counted in kilobytes here, so the bound is 204800
                                  // KB, 200 MiB.
                                  return Use.ru_maxrss < 200 * 1024 ? 0 : 4;  // kilobytes
                                }),
            0);
#endif
}

}  // namespace
}  // namespace qbl
