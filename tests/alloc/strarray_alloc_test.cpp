// SPDX-License-Identifier: MIT
// Allocation failures in the string table's file block and its row operations.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "alloc_support.h"
#include "failing_new.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/rtl/rtl.h"

namespace qbl {
namespace {

// Geometry, cells and attributes of a table as text, for comparing states.
std::string State(const TStringArray& T) {
  std::string S = std::to_string(T.NrOfColumns()) + "x" + std::to_string(T.NrOfRows()) + ":";
  for (int32_t r = 1; r <= T.NrOfRows(); ++r) {
    S += std::to_string(T.GetRowAttrib(r)) + "[";
    for (int32_t c = 0; c <= T.NrOfColumns(); ++c) S += T.GetString(c, r) + "|";
    S += "]";
  }
  for (int32_t c = 1; c <= T.NrOfColumns(); ++c) S += std::to_string(T.GetColAttrib(c)) + ",";
  return S;
}

// A small table with texts in every column, one long enough to be allocated, and attributes.
void MakeTable(TStringArray& T, int32_t Cols, int32_t Rows, const std::string& Tag) {
  T.Resize(Cols, Rows);
  for (int32_t r = 1; r <= Rows; ++r) {
    for (int32_t c = 0; c <= Cols; ++c) {
      T.SetString(c, r, Tag + std::to_string(c * 100 + r) + (r == 2 ? std::string(40, 'x') : ""));
    }
  }
  T.SetRowAttrib(2, 7);
  T.SetColAttrib(1, 3);
}

TEST(AllocStringTable, LoadFromXMLFileReadsAllOrNothing) {
  test::TempDir Dir;
  const std::string Path = Dir.File("t.xml");
  TStringArray Stored;
  MakeTable(Stored, 3, 6, "<&new ");
  Stored.SaveAsXMLFile(FromUtf8(Path), u"t1");
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    TStringArray A;
    MakeTable(A, 2, 4, "old");
    const std::string Before = State(A);
    bool Ok = false;
    try {
      T.Run([&] { Ok = A.LoadFromXMLFile(FromUtf8(Path), u"t1"); });
    } catch (const std::bad_alloc&) {
      Ok = false;
    }
    if (!Ok) {
      EXPECT_EQ(State(A), Before) << T.Label();
      return test::toFailed;
    }
    EXPECT_EQ(State(A), State(Stored)) << T.Label();
    return test::toSucceeded;
  });
  test::RecordSweep("TStringArray::LoadFromXMLFile", Report);
}

// Disabled for the same fault of the system-call layer as the palette's StoreOnFile.
TEST(AllocStringTable, SaveAsXMLFileReplacesTheFileWholeOrNotAtAll) {
  test::TempDir Dir;
  const std::string Path = Dir.File("t.xml");
  TStringArray Old;
  MakeTable(Old, 1, 2, "old");
  TStringArray New;
  MakeTable(New, 3, 5, "new");
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    Old.SaveAsXMLFile(FromUtf8(Path), u"t");
    const std::string OldBytes = test::ReadFile(Path);
    test::TTrialOutcome Outcome = test::toSucceeded;
    try {
      T.Run([&] { New.SaveAsXMLFile(FromUtf8(Path), u"t"); });
    } catch (const std::bad_alloc&) {
      Outcome = test::toFailed;
    }
    EXPECT_EQ(test::ListDir(Dir.Path()), std::vector<std::string>{"t.xml"}) << T.Label();
    if (Outcome == test::toFailed) {
      EXPECT_EQ(test::ReadFile(Path), OldBytes) << T.Label();
      return Outcome;
    }
    TStringArray Back;
    EXPECT_TRUE(Back.LoadFromXMLFile(FromUtf8(Path), u"t")) << T.Label();
    EXPECT_EQ(State(Back), State(New)) << T.Label();
    return Outcome;
  });
  test::RecordSweep("TStringArray::SaveAsXMLFile", Report);
}

// The row operations: a failure raises std::bad_alloc and leaves a table that works (its
// geometry one of the two states, every cell readable, and it saves and loads).
TEST(AllocStringTable, RowOperationsLeaveAUsableTable) {
  struct Case {
    const char* Name;
    std::function<void(TStringArray&)> Op;
  };
  const Case Cases[] = {
      {"TStringArray::InsertRow", [](TStringArray& T) { T.InsertRow(2); }},
      {"TStringArray::RemoveRow", [](TStringArray& T) { T.RemoveRow(2); }},
      {"TStringArray::AddRow", [](TStringArray& T) { T.AddRow(); }},
      {"TStringArray::Resize", [](TStringArray& T) { T.Resize(5, 25); }},
      {"TStringArray::CopyRow", [](TStringArray& T) { T.CopyRow(2, 9); }},
      {"TStringArray::GarbageCollection", [](TStringArray& T) { T.GarbageCollection(); }},
      {"TStringArray::Sort", [](TStringArray& T) { T.Sort(1, 2, false); }},
      {"TStringArray::Assign",
       [](TStringArray& T) {
         TStringArray Other;
         Other.Assign(T);
         T.Assign(Other);
       }},
  };
  for (const Case& C : Cases) {
    TStringArray Clean;
    MakeTable(Clean, 2, 10, "r");
    C.Op(Clean);
    const std::string After = State(Clean);
    const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
      TStringArray A;
      MakeTable(A, 2, 10, "r");
      const std::string Before = State(A);
      test::TTrialOutcome Outcome = test::toSucceeded;
      try {
        T.Run([&] { C.Op(A); });
      } catch (const std::bad_alloc&) {
        Outcome = test::toFailed;
      } catch (const EQBLDStructError&) {  // a new table's own storage
        Outcome = test::toFailed;
      }
      // Resize and AddRow report a failed reallocation by leaving the table as it was.
      if (Outcome == test::toSucceeded && Before != After && State(A) == Before) {
        Outcome = test::toFailed;
      }
      if (Outcome == test::toSucceeded) {
        EXPECT_EQ(State(A), After) << C.Name << T.Label();
      }
      // Usable: every cell reads, a cell can be set, the table survives its file.
      A.SetString(1, 1, "after");
      EXPECT_EQ(A.GetString(1, 1), "after") << C.Name << T.Label();
      test::TempDir Dir;
      A.SaveAsXMLFile(FromUtf8(Dir.File("u.xml")), u"");
      TStringArray Back;
      EXPECT_TRUE(Back.LoadFromXMLFile(FromUtf8(Dir.File("u.xml")), u"")) << C.Name << T.Label();
      EXPECT_EQ(State(Back), State(A)) << C.Name << T.Label();
      return Outcome;
    });
    test::RecordSweep(C.Name, Report);
  }
}

}  // namespace
}  // namespace qbl
