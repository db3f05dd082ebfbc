// SPDX-License-Identifier: MIT
// Tests of the bit field TBitFld.
#include <gtest/gtest.h>

#include <cmath>

#include "qbl/dstruct/dstruct.h"
#include "qbl/rtl/random.h"

namespace qbl {
namespace {

std::vector<int32_t> SetBits(const TBitFld& B) {
  std::vector<int32_t> L;
  B.MakeListOfBits(L, true);
  return L;
}

// Size is the highest valid bit index, so a default field holds bits 0..1000. Writes to 1001 and
// -1 are dropped without notice, and reads there give false.
TEST(BitFld, NewFieldAndTheHighestBit) {
  TBitFld B;
  EXPECT_EQ(B.Size(), 1000);
  EXPECT_EQ(B.CountTrueBits(), 0);
  EXPECT_EQ(B.FirstTrueBit(), -1);
  B.SetBit(1000, true);
  B.SetBit(1001, true);
  B.SetBit(-1, true);
  EXPECT_TRUE(B.GetBit(1000));
  EXPECT_FALSE(B.GetBit(1001));
  EXPECT_FALSE(B.GetBit(-1));
  EXPECT_EQ(B.CountTrueBits(), 1);
  EXPECT_EQ(B.FirstTrueBit(), 1000);
  B.ToggleBit(1000);
  B.ToggleBit(3);
  B.ToggleBit(1001);
  // Toggling 1000 clears it again and 3 becomes set. The toggle at 1001 is ignored like the set
  // above.
  EXPECT_EQ(SetBits(B), (std::vector<int32_t>{3}));
}

TEST(BitFld, BitsBeyondSizeAreNeverReported) {
  TBitFld B;
  B.SetSize(10);  // bits 0..10 in bytes 0..1; bits 11..15 of byte 1 lie beyond
  B.Invert();
  // After SetSize(10) the inverted field reports 11 set bits (0..10) and no clear bit in range, so
  // the spare bits of the last byte never show in counts or lists.
  EXPECT_EQ(B.CountTrueBits(), 11);
  std::vector<int32_t> Clear;
  B.MakeListOfBits(Clear, false);
  EXPECT_TRUE(Clear.empty());
  B.SetSize(15);  // the inverted bits 11..15 show again
  EXPECT_EQ(B.CountTrueBits(), 16);
}

TEST(BitFld, ListOfClearBitsOfANewSmallField) {
  TBitFld B;
  B.SetSize(7);
  // The stale 99 checks that MakeListOfBits replaces the list instead of appending to it.
  std::vector<int32_t> L = {99};
  B.MakeListOfBits(L, false);
  EXPECT_EQ(L, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  B.SetBit(0, true);
  B.SetBit(7, true);
  EXPECT_EQ(SetBits(B), (std::vector<int32_t>{0, 7}));
  EXPECT_EQ(B.FirstTrueBit(), 0);
}

TEST(BitFld, ShrinkingAndGrowingKeepsTheBytes) {
  TBitFld B;
  B.SetSize(20);
  for (int i : {2, 5, 6, 12, 20}) B.SetBit(i, true);
  B.SetSize(3);
  // Shrinking only hides bits: 5 and 6 show again at Size 7 because byte 0 was kept.
  EXPECT_EQ(SetBits(B), (std::vector<int32_t>{2}));
  B.SetSize(7);
  EXPECT_EQ(SetBits(B), (std::vector<int32_t>{2, 5, 6}));
  B.SetSize(20);  // Size 3 kept bytes 0 and 1 (bit 12 is back) and dropped byte 2 (bit 20)
  EXPECT_EQ(SetBits(B), (std::vector<int32_t>{2, 5, 6, 12}));
  B.SetSize(0);
  // Sizes of zero or below are ignored, so the size stays at the last valid value, 20.
  B.SetSize(-5);
  EXPECT_EQ(B.Size(), 20);
}

TEST(BitFld, CombineWithEveryOperation) {
  struct Case {
    TLogicOp Op;
    std::vector<int32_t> Expected;
  };
  // a = {0, 1}, b = {1, 2} on Size 3 (bits 0..3).
  const Case Cases[] = {
      {loAND, {1}},    {loOR, {0, 1, 2}},    {loXOR, {0, 2}},
      {loANDNot, {0}}, {loORNot, {0, 1, 3}}, {loXORNot, {1, 3}},
  };
  // Worked case for ORNot: NOT b over bits 0..3 is {0, 3}, and OR with a = {0, 1} gives {0, 1, 3}.
  // XORNot gives {0, 1} XOR {0, 3} = {1, 3}. So the Not forms negate b only within Size.
  for (const Case& C : Cases) {
    TBitFld A, B;
    A.SetSize(3);
    B.SetSize(3);
    A.SetBit(0, true);
    A.SetBit(1, true);
    B.SetBit(1, true);
    B.SetBit(2, true);
    A.CombineWith(B, C.Op);
    EXPECT_EQ(SetBits(A), C.Expected) << "operation " << int(C.Op);
  }
}

TEST(BitFld, CombineWithDifferentSizesChangesNothing) {
  TBitFld A, B;
  A.SetSize(10);
  B.SetSize(11);
  B.Invert();
  // Sizes 10 and 11 differ, so the OR is skipped and A keeps no set bit.
  A.CombineWith(B, loOR);
  EXPECT_EQ(A.CountTrueBits(), 0);
}

TEST(BitFld, RandomFillSetsExactlyNBits) {
  struct Case {
    int32_t Size;
    int32_t NBits;
    int32_t Expected;
  };
  // The count is capped at Size, not at the Size + 1 bits: 20 requested on Size 10 gives 10. A
  // negative or zero count sets nothing.
  const Case Cases[] = {{10, 3, 3}, {10, 8, 8}, {10, 20, 10},    {10, -4, 0},
                        {10, 0, 0}, {1, 1, 1},  {1000, 999, 999}};
  // RandSeed is global state used by the random fill, so setting it makes the cases repeatable.
  RandSeed = 12345;
  for (const Case& C : Cases) {
    TBitFld B;
    B.SetSize(C.Size);
    B.Invert();  // the fill must clear what it does not choose
    B.RandomFill(C.NBits);
    EXPECT_EQ(B.CountTrueBits(), C.Expected) << C.Size << " " << C.NBits;
  }
}

TEST(BitFld, RandomFillByPercent) {
  struct Case {
    double Percent;
    int32_t Expected;
  };
  // The percentage is taken of Size 1000 of a default field and truncated, so 33.3 gives 333.
  // Values above 100 cap at 1000, and negative or NaN values give 0.
  const Case Cases[] = {{50, 500},   {0, 0},      {-3, 0},          {100, 1000},
                        {250, 1000}, {33.3, 333}, {std::nan(""), 0}};
  for (const Case& C : Cases) {
    TBitFld B;
    B.RandomFill(C.Percent);
    EXPECT_EQ(B.CountTrueBits(), C.Expected) << C.Percent;
  }
}

TEST(BitFld, RandomFillCanReachEveryBitAndRepeatsWithTheSeed) {
  TBitFld B;
  B.SetSize(4);
  std::vector<int> Hits(5);
  RandSeed = 1;
  for (int i = 0; i < 200; ++i) {
    // int32_t{1} selects the count overload rather than the percentage one. With one bit set,
    // FirstTrueBit is its index, which at Size 4 can be 0..4; hence five counters.
    B.RandomFill(int32_t{1});
    ++Hits[static_cast<std::size_t>(B.FirstTrueBit())];
  }
  for (int h : Hits) EXPECT_GT(h, 0);

  TBitFld X, Y;
  RandSeed = 77;
  X.RandomFill(300);
  RandSeed = 77;
  Y.RandomFill(300);
  // Reseeding with the same value reproduces the same 300 chosen bits.
  EXPECT_EQ(SetBits(X), SetBits(Y));
}

TEST(BitFld, CloneAssignAndAssignTo) {
  TBitFld Src;
  Src.SetSize(50);
  Src.SetBit(49, true);
  Src.SetBit(3, true);

  TBitFld A;
  A.Clone(&Src);
  // A null source leaves A as the previous clone left it.
  A.Clone(nullptr);
  EXPECT_EQ(A.Size(), 50);
  EXPECT_EQ(SetBits(A), SetBits(Src));

  TBitFld B;
  B.Assign(Src);
  EXPECT_EQ(B.Size(), 50);
  EXPECT_EQ(SetBits(B), SetBits(Src));

  TBitFld C;
  Src.AssignTo(C);
  EXPECT_EQ(SetBits(C), SetBits(Src));

  TByteMatrix M;
  // Assignment between a bit field and a byte matrix raises EConvertError in both directions.
  EXPECT_THROW(B.Assign(M), EConvertError);
  EXPECT_THROW(Src.AssignTo(M), EConvertError);
  TComponent Plain;
  EXPECT_THROW(Src.AssignTo(Plain), EConvertError);  // and does not recurse
}

TEST(BitFld, OwnerFreesIt) {
  TComponent Owner;
  // Constructing with an owner registers the field as the owner's first component. The test never
  // deletes B and leaves it to Owner.
  auto* B = new TBitFld(&Owner);
  EXPECT_EQ(Owner.ComponentCount(), 1);
  EXPECT_EQ(Owner.Components(0), B);
}

}  // namespace
}  // namespace qbl
