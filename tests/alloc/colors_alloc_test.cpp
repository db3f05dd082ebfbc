// SPDX-License-Identifier: MIT
// Allocation failures in the palette file's reader and writers.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "alloc_support.h"
#include "failing_new.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/rtl.h"

namespace qbl {
namespace {

// The colors of a palette, for comparing states.
std::vector<TColor> Colors(const TColorArray& A) {
  std::vector<TColor> V;
  // Elements are read from index 1 through Size, so the palette is addressed from 1; an empty
  // palette gives an empty vector.
  for (int32_t I = 1; I <= A.Size(); ++I) V.push_back(A.GetColorElem(I));
  return V;
}

// A palette of N colors unlike the default one.
void MakePalette(TColorArray& A, int32_t N) {
  A.Resize(N);
  A.FillByInterpolation(0, ColorArray_Geo1);
}

TEST(AllocPalette, LoadFromFileReadsAllOrNothing) {
  test::TempDir Dir;
  const String Path = FromUtf8(Dir.File("p.pal"));
  TColorArray Stored;
  MakePalette(Stored, 40);
  // The 40-color file is written once, unarmed; every trial of both sweeps reads this same file.
  ASSERT_TRUE(Stored.StoreOnFile(1, 40, Path));
  for (const bool AdjustSize : {true, false}) {
    const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
      TColorArray A;
      // With AdjustSize the target holds 25 colors and must end with exactly the stored 40;
      // without it the target holds 60, and only the first 40 are overwritten.
      MakePalette(A, AdjustSize ? 25 : 60);
      const std::vector<TColor> Before = Colors(A);
      int Fired = 0;
      // Change notifications are counted from here on: a failed load must raise none, a successful
      // one at least one.
      A.SetOnChange([&Fired](TObject*) { ++Fired; });
      bool Ok = false;
      // LoadFromFile reports failure only through its result, so there is no catch; an exception
      // would leave the sweep and the test.
      T.Run([&] { Ok = A.LoadFromFile(Path, AdjustSize); });  // never raises
      if (!Ok) {
        EXPECT_EQ(Colors(A), Before) << T.Label();
        EXPECT_EQ(Fired, 0) << T.Label();
        // After a failure the palette must still take and return a color.
        A.SetColorElem(1, clRed);  // still usable
        EXPECT_EQ(A.GetColorElem(1), clRed) << T.Label();
        return test::toFailed;
      }
      std::vector<TColor> Expected = Colors(Stored);
      // Example: Before holds 60 colors, so Expected is the 40 stored ones followed by Before's
      // entries 40 to 59 (zero-based), 60 in all.
      if (!AdjustSize) Expected.insert(Expected.end(), Before.begin() + 40, Before.end());
      EXPECT_EQ(Colors(A), Expected) << T.Label();
      // Only a lower bound is checked, since the count of notifications on success is not fixed.
      EXPECT_GT(Fired, 0) << T.Label();
      return test::toSucceeded;
    });
    test::RecordSweep(
        AdjustSize ? "TColorArray::LoadFromFile (AdjustSize)" : "TColorArray::LoadFromFile",
        Report);
  }
}

// Disabled: an allocation failure inside the system-call layer's commit ends the process
// (std::terminate from a noexcept function; a fault listed for its owner).
TEST(AllocPalette, StoreOnFileReplacesTheFileWholeOrNotAtAll) {
  test::TempDir Dir;
  const std::string Path = Dir.File("p.pal");
  const String Name = FromUtf8(Path);
  TColorArray Old;
  MakePalette(Old, 12);
  TColorArray New;
  MakePalette(New, 30);
  New.InvertColors();
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    // The old 12-color file is rewritten before every trial, because a successful trial has
    // replaced it.
    EXPECT_TRUE(Old.StoreOnFile(1, 12, Name));
    const std::string OldBytes = test::ReadFile(Path);
    bool Ok = false;
    T.Run([&] { Ok = New.StoreOnFile(1, 30, Name); });  // never raises
    // After success or failure the directory must hold only p.pal; a leftover temporary file shows
    // as a second name.
    EXPECT_EQ(test::ListDir(Dir.Path()), std::vector<std::string>{"p.pal"}) << T.Label();
    if (!Ok) {
      EXPECT_EQ(test::ReadFile(Path), OldBytes) << T.Label();
      return test::toFailed;
    }
    TColorArray Back;
    EXPECT_TRUE(Back.LoadFromFile(Name, true)) << T.Label();
    EXPECT_EQ(Colors(Back), Colors(New)) << T.Label();
    return test::toSucceeded;
  });
  test::RecordSweep("TColorArray::StoreOnFile", Report);
}

TEST(AllocPalette, WriteToStreamReportsFailure) {
  TColorArray A;
  MakePalette(A, 30);
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    TMemoryStream S;
    bool Ok = false;
    T.Run([&] { Ok = A.WriteToStream(S, 1, 30); });  // never raises
    if (!Ok) return test::toFailed;
    // A successful write of 30 colors must give exactly 2 + 4 + 30 * 10 = 306 bytes; a failed one
    // is judged by its result alone.
    EXPECT_EQ(S.Size(), 2 + 4 + 30 * 10) << T.Label();
    return test::toSucceeded;
  });
  test::RecordSweep("TColorArray::WriteToStream", Report);
}

}  // namespace
}  // namespace qbl
