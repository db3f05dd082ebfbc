// SPDX-License-Identifier: MIT
// TColorArray: construction, size, elements, interpolation, search, copying and notification.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qbl/qblcolors/qblcolors.h"

namespace qbl {
namespace {

std::vector<TColor> Elements(const TColorArray& A) {
  std::vector<TColor> Out;
  for (int32_t I = 1; I <= A.Size(); ++I) Out.push_back(A.GetColorElem(I));
  return Out;
}

// An array of the given colors, built through the public interface.
std::unique_ptr<TColorArray> MakeArray(const std::vector<TColor>& Colors) {
  auto A = std::make_unique<TColorArray>();
  A->Resize(static_cast<int32_t>(Colors.size()));
  for (std::size_t I = 0; I < Colors.size(); ++I) {
    A->SetColorElem(static_cast<int32_t>(I + 1), Colors[I]);
  }
  return A;
}

// Counts the OnChange calls of one array.
struct ChangeCounter {
  int Count = 0;
  TObject* LastSender = nullptr;
  void Attach(TColorArray& A) {
    A.SetOnChange([this](TObject* Sender) {
      ++Count;
      LastSender = Sender;
    });
  }
};

TEST(ColorArray, NewArrayIsARainbowOf1000) {
  TColorArray A;
  EXPECT_EQ(A.Size(), 1000);
  EXPECT_EQ(A.GetColorElem(1000), ReverseRGBColor(0x400000));
  EXPECT_EQ(A.GetColorElem(1), ReverseRGBColor(0x200040));  // 0.01 of the way truncates
  EXPECT_EQ(A.GetColorElem(100), ColorArray_Rainbow[1]);    // position 1.0
  EXPECT_FALSE(A.OnChange());
}

TEST(ColorArray, OwnerFreesTheArray) {
  TComponent Owner;
  auto* A = new TColorArray(&Owner);
  A->SetName(u"Palette");
  EXPECT_EQ(A->Owner(), &Owner);
  EXPECT_EQ(Owner.ComponentCount(), 1);
  EXPECT_EQ(A->ClassName(), u"TColorArray");
}

TEST(ColorArray, ResizeAndSetSize) {
  TColorArray A;
  ChangeCounter Counter;
  Counter.Attach(A);
  EXPECT_FALSE(A.Resize(0));
  EXPECT_FALSE(A.Resize(-3));
  EXPECT_TRUE(A.Resize(1000));
  EXPECT_EQ(Counter.Count, 0);
  EXPECT_EQ(A.Size(), 1000);

  const TColor Last = A.GetColorElem(3);
  EXPECT_TRUE(A.Resize(3));
  EXPECT_EQ(Counter.Count, 1);
  EXPECT_EQ(Counter.LastSender, &A);
  EXPECT_EQ(A.GetColorElem(3), Last);
  EXPECT_TRUE(A.Resize(5));
  EXPECT_EQ(Elements(A)[3], clBlack);  // growing adds black
  EXPECT_EQ(Elements(A)[4], clBlack);

  A.SetSize(0);
  A.SetSize(5);
  EXPECT_EQ(Counter.Count, 2);
  A.SetSize(7);
  EXPECT_EQ(A.Size(), 7);
  EXPECT_EQ(Counter.Count, 3);
}

TEST(ColorArray, ElementAccessClampsReadsAndIgnoresBadWrites) {
  auto A = MakeArray({0x010101, 0x020202, 0x030303});
  ChangeCounter Counter;
  Counter.Attach(*A);
  EXPECT_EQ(A->GetColorElem(0), 0x010101u);
  EXPECT_EQ(A->GetColorElem(-100), 0x010101u);
  EXPECT_EQ(A->GetColorElem(A->Size() + 5), 0x030303u);
  A->SetColorElem(0, clWhite);
  A->SetColorElem(4, clWhite);
  EXPECT_EQ(Counter.Count, 0);
  A->SetColorElem(2, clBtnFace);  // all 32 bits are kept
  EXPECT_EQ(A->GetColorElem(2), clBtnFace);
  EXPECT_EQ(Counter.Count, 1);
}

TEST(ColorArray, FillByInterpolation) {
  struct Case {
    int32_t Size, Levels;
    std::vector<TColor> Anchors, Expected;
  };
  const Case Cases[] = {
      {2, 0, {clBlack, clWhite}, {0x7F7F7F, clWhite}},
      {4, 2, {clBlack, clWhite}, {clBlack, 0x7F7F7F, clWhite, clWhite}},
      // 2/3 of the way to red truncates to 169; element 2 lies past the red anchor, but its
      // anchor index is taken from element 1's position, so it stops at red.
      {3, 0, {clBlack, clRed, clWhite}, {0x0000A9, clRed, clWhite}},
      {1, 0, {clRed, clLime, clBlue}, {clLime}},
      // More anchor intervals than elements with a quantised element at position 0: it takes
      // the first anchor instead of reading before the list.
      {2, 1, {clRed, clLime, clBlue, clWhite}, {clRed, clBlue}},
      {3, 1, {clRed, clLime, clBlue, clYellow, clWhite}, {clRed, clYellow, clYellow}},
      // Top bytes of the anchors are dropped.
      {2, 0, {clBtnFace, clBtnFace}, {0x00000F, 0x00000F}},
      {3, 0, {clBtnFace}, {0x00000F, 0x00000F, 0x00000F}},
  };
  for (const Case& C : Cases) {
    TColorArray A;
    A.Resize(C.Size);
    A.FillByInterpolation(C.Levels, C.Anchors);
    EXPECT_EQ(Elements(A), C.Expected) << "size " << C.Size << " levels " << C.Levels;
  }
}

TEST(ColorArray, FillByInterpolationLevelsMakeEqualSteps) {
  TColorArray A;
  A.Resize(100);
  A.FillByInterpolation(4, {clBlack, clWhite});
  std::vector<TColor> Distinct;
  for (TColor C : Elements(A)) {
    if (Distinct.empty() || Distinct.back() != C) Distinct.push_back(C);
  }
  EXPECT_EQ(Distinct, (std::vector<TColor>{clBlack, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, clWhite}));
}

TEST(ColorArray, FillAndInterpolationFireOnce) {
  TColorArray A;
  ChangeCounter Counter;
  Counter.Attach(A);
  A.FillByInterpolation(0, ColorArray_Geo1);
  EXPECT_EQ(Counter.Count, 1);
  EXPECT_EQ(A.GetColorElem(1000), ColorArray_Geo1[10]);
  A.Fill(clNone);
  EXPECT_EQ(Counter.Count, 2);
  EXPECT_EQ(A.GetColorElem(500), clNone);
  A.FillByInterpolation(0, std::span<const TColor>());
  EXPECT_EQ(Counter.Count, 2);
  EXPECT_EQ(A.GetColorElem(500), clNone);
}

TEST(ColorArray, ColorToIndex) {
  auto A = MakeArray({clRed, clBlue, clLime, clBlue, clBlack});
  double Distance = -1;
  EXPECT_EQ(A->ColorToIndex(clBlue, Distance), 2);  // present twice: the lower number
  EXPECT_EQ(Distance, 0);
  EXPECT_EQ(A->ColorToIndex(0x0A0A0A | 0xFF000000u, Distance), 5);
  EXPECT_DOUBLE_EQ(Distance, RGBColorDistance(0x0A0A0A, clBlack));

  auto B = MakeArray({clBlack, clBlack});
  EXPECT_EQ(B->ColorToIndex(clWhite, Distance), 1);  // nothing closer than 1
  EXPECT_EQ(Distance, 1);
}

TEST(ColorArray, CopyFrom) {
  auto Source = MakeArray({0x000001, 0x000002, 0x000003});
  TColorArray A;
  A.Resize(10);
  A.Fill(clWhite);
  ChangeCounter Counter;
  Counter.Attach(A);

  A.CopyFrom(Source.get(), 3, 1, 9);  // reversed bounds; element 3 would land on 11
  std::vector<TColor> Expected(10, clWhite);
  Expected[8] = 0x000001;
  Expected[9] = 0x000002;
  EXPECT_EQ(Elements(A), Expected);
  EXPECT_EQ(Counter.Count, 1);

  A.CopyFrom(Source.get(), -5, 50, -1);  // clamped to 1..3; only element 3 lands, on 1
  Expected[0] = 0x000003;
  EXPECT_EQ(Elements(A), Expected);

  A.CopyFrom(Source.get(), 1, 3, 20);  // nothing lands, yet it notifies
  EXPECT_EQ(Counter.Count, 3);
  A.CopyFrom(nullptr, 1, 3, 1);
  EXPECT_EQ(Counter.Count, 3);
}

TEST(ColorArray, CopyFromItselfWithOverlap) {
  auto A = MakeArray({1, 2, 3, 4, 5});
  A->CopyFrom(A.get(), 1, 3, 2);
  EXPECT_EQ(Elements(*A), (std::vector<TColor>{1, 1, 2, 3, 5}));
  auto B = MakeArray({1, 2, 3, 4, 5});
  B->CopyFrom(B.get(), 3, 5, 1);
  EXPECT_EQ(Elements(*B), (std::vector<TColor>{3, 4, 5, 4, 5}));
}

TEST(ColorArray, MirrorAndInvert) {
  auto A = MakeArray({clRed, clBtnFace, clBlue});
  ChangeCounter Counter;
  Counter.Attach(*A);
  A->MirrorColors();
  EXPECT_EQ(Elements(*A), (std::vector<TColor>{clBlue, clBtnFace, clRed}));  // middle stays
  A->InvertColors();
  EXPECT_EQ(Elements(*A), (std::vector<TColor>{clYellow, 0xFFFFF0, clAqua}));
  EXPECT_EQ(Counter.Count, 2);
  auto B = MakeArray({1, 2, 3, 4});
  B->MirrorColors();
  EXPECT_EQ(Elements(*B), (std::vector<TColor>{4, 3, 2, 1}));
}

TEST(ColorArray, IsEqualComparesSizeAndFullValues) {
  auto A = MakeArray({clRed, clBlue});
  auto B = MakeArray({clRed, clBlue});
  EXPECT_TRUE(A->IsEqual(*B));
  B->SetColorElem(2, clBlue | 0xFF000000u);
  EXPECT_FALSE(A->IsEqual(*B));
  auto C = MakeArray({clRed, clBlue, clBlue});
  EXPECT_FALSE(A->IsEqual(*C));
}

TEST(ColorArray, AssignCopiesColorsButNotTheHandler) {
  auto Source = MakeArray({clRed, clLime, clBlue});
  ChangeCounter SourceCounter;
  SourceCounter.Attach(*Source);
  TColorArray Target;
  ChangeCounter TargetCounter;
  TargetCounter.Attach(Target);

  Target.Assign(*Source);
  EXPECT_TRUE(Target.IsEqual(*Source));
  EXPECT_EQ(TargetCounter.Count, 0);
  Target.SetColorElem(1, clWhite);
  EXPECT_EQ(TargetCounter.Count, 1);
  EXPECT_EQ(SourceCounter.Count, 0);  // the target kept its own handler

  TColorArray Other;
  Source->AssignTo(Other);
  EXPECT_TRUE(Other.IsEqual(*Source));
  EXPECT_FALSE(Other.OnChange());

  TComponent Plain;
  EXPECT_THROW(Target.Assign(Plain), EConvertError);
  EXPECT_THROW(Target.AssignTo(Plain), EConvertError);
  try {
    Target.AssignTo(Plain);
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Cannot assign a TColorArray to a TComponent");
  }
}

// Address space is limited in a child process so that the allocation fails; the sanitizers
// need far more address space than the limit, so the test runs only without them.
#if !defined(__SANITIZE_ADDRESS__)
// Runs in the child process: 0 when Resize raised the documented error and kept the array.
[[noreturn]] void ResizeUnderMemoryLimit() {
  const rlimit Limit{rlim_t{4} << 30, rlim_t{4} << 30};
  setrlimit(RLIMIT_AS, &Limit);
  TColorArray A;
  A.SetName(u"Scale");
  A.Resize(3);
  A.Fill(clRed);
  try {
    A.Resize(INT32_MAX);
  } catch (const EQBLColArrayError& E) {
    const bool Kept = A.Size() == 3 && A.GetColorElem(3) == clRed;
    std::_Exit(E.Message() == u"Component \"Scale\": not enough memory" && Kept ? 0 : 1);
  }
  std::_Exit(2);
}

TEST(ColorArrayDeathTest, ResizeBeyondMemoryRaisesAndKeepsTheArray) {
  EXPECT_EXIT(ResizeUnderMemoryLimit(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace qbl
