// SPDX-License-Identifier: MIT
// Tests of the byte matrix TByteMatrix.
#include <gtest/gtest.h>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

// A matrix whose OnChange handler counts its calls.
struct Watched {
  TByteMatrix M;
  int Changes = 0;
  TObject* LastSender = nullptr;
  // The handler captures this, so a Watched must stay where it was built; a copy would still count
  // into the original.
  Watched() {
    M.SetOnChange([this](TObject* Sender) {
      ++Changes;
      LastSender = Sender;
    });
  }
};

// Element (ix, iy) := 10 * ix + iy.
void Number(TByteMatrix& M) {
  // Indices start at 1. For example, element (2, 4) becomes 24.
  for (int ix = 1; ix <= M.NrOfColumns(); ++ix) {
    for (int iy = 1; iy <= M.NrOfRows(); ++iy)
      M.SetByte(ix, iy, static_cast<uint8_t>(10 * ix + iy));
  }
}

TEST(ByteMatrix, NewMatrixAndResize) {
  Watched W;
  EXPECT_EQ(W.M.NrOfColumns(), 1);
  EXPECT_EQ(W.M.NrOfRows(), 1);
  EXPECT_EQ(W.M.GetByte(1, 1), 0);
  // Resize returns false and fires no event when the dimensions are unchanged or not positive.
  EXPECT_FALSE(W.M.Resize(1, 1));
  EXPECT_FALSE(W.M.Resize(0, 3));
  EXPECT_FALSE(W.M.Resize(3, -1));
  EXPECT_EQ(W.Changes, 0);

  ASSERT_TRUE(W.M.Resize(3, 4));
  EXPECT_EQ(W.Changes, 1);
  EXPECT_EQ(W.LastSender, &W.M);
  Number(W.M);
  ASSERT_TRUE(W.M.Resize(2, 5));  // keeps columns 1..2, rows 1..4; row 5 is new
  EXPECT_EQ(W.M.GetByte(2, 4), 24);
  EXPECT_EQ(W.M.GetByte(2, 5), 0);
  EXPECT_EQ(W.M.GetByte(3, 1), 0);  // out of range now

  // Unlike Resize, the single setters clamp a non-positive count to 1 instead of refusing it. The
  // byte at (1, 1) survives and is still 11.
  W.M.SetNrOfColumns(0);
  EXPECT_EQ(W.M.NrOfColumns(), 1);
  W.M.SetNrOfRows(-7);
  EXPECT_EQ(W.M.NrOfRows(), 1);
  EXPECT_EQ(W.M.GetByte(1, 1), 11);
}

TEST(ByteMatrix, OutOfRangeIsIgnoredWithoutEvent) {
  Watched W;
  W.M.Resize(2, 2);
  W.Changes = 0;
  // Columns and rows run from 1, and bits from 0 to 7. Anything outside is ignored, fires no
  // event, and reads as 0 or false.
  W.M.SetByte(0, 1, 5);
  W.M.SetByte(3, 1, 5);
  W.M.SetByte(1, 3, 5);
  W.M.SetBit(1, 1, -1, true);
  W.M.SetBit(1, 1, 8, true);
  W.M.ToggleBit(1, 0, 0);
  W.M.ToggleBit(1, 1, 8);
  EXPECT_EQ(W.Changes, 0);
  EXPECT_EQ(W.M.GetByte(0, 0), 0);
  EXPECT_FALSE(W.M.GetBit(1, 1, 8));
  EXPECT_FALSE(W.M.GetBit(1, 1, -1));
}

TEST(ByteMatrix, BitsAndEvents) {
  Watched W;
  W.M.Resize(2, 2);
  W.Changes = 0;
  W.M.SetBit(2, 2, 7, true);
  W.M.SetBit(2, 2, 0, true);
  // Bit 7 (128) plus bit 0 (1) gives 129.
  EXPECT_EQ(W.M.GetByte(2, 2), 129);
  W.M.ToggleBit(2, 2, 7);
  EXPECT_FALSE(W.M.GetBit(2, 2, 7));
  EXPECT_TRUE(W.M.GetBit(2, 2, 0));
  W.M.SetBit(2, 2, 0, false);
  EXPECT_EQ(W.M.GetByte(2, 2), 0);
  W.M.Fill(0xAB);
  EXPECT_EQ(W.M.GetByte(1, 2), 0xAB);
  // Each of the five changing calls, Fill included, fires the handler once.
  EXPECT_EQ(W.Changes, 5);
}

TEST(ByteMatrix, Mirroring) {
  TByteMatrix M;
  M.Resize(3, 2);
  Number(M);
  int Changes = 0;
  M.SetOnChange([&](TObject*) { ++Changes; });
  // Before mirroring, column 1 holds 11 and 12 and column 3 holds 31 and 32. After MirrorColumns,
  // (1, 1) is 31; after MirrorRows it becomes 32.
  M.MirrorColumns();
  EXPECT_EQ(M.GetByte(1, 1), 31);
  EXPECT_EQ(M.GetByte(2, 2), 22);  // the middle column stays
  EXPECT_EQ(M.GetByte(3, 2), 12);
  M.MirrorRows();
  EXPECT_EQ(M.GetByte(1, 1), 32);
  EXPECT_EQ(M.GetByte(3, 2), 11);
  EXPECT_EQ(Changes, 2);

  TByteMatrix One;  // 1 x 1: nothing to exchange, the event still fires
  One.SetByte(1, 1, 9);
  int OneChanges = 0;
  One.SetOnChange([&](TObject*) { ++OneChanges; });
  One.MirrorColumns();
  One.MirrorRows();
  EXPECT_EQ(One.GetByte(1, 1), 9);
  EXPECT_EQ(OneChanges, 2);
}

TEST(ByteMatrix, CombineWithFiresNoEvent) {
  Watched A;
  TByteMatrix B;
  A.M.Resize(2, 1);
  B.Resize(2, 1);
  A.M.Fill(0b1100);
  B.Fill(0b1010);
  A.Changes = 0;
  A.M.CombineWith(B, loXOR);
  // 0b1100 XOR 0b1010 is 0b0110. ANDNot then gives 0b0110 AND NOT 0b1010 = 0b0100.
  EXPECT_EQ(A.M.GetByte(2, 1), 0b0110);
  A.M.CombineWith(B, loANDNot);
  EXPECT_EQ(A.M.GetByte(1, 1), 0b0100);
  TByteMatrix C;  // other dimensions: nothing happens
  C.Fill(0xFF);
  A.M.CombineWith(C, loOR);
  EXPECT_EQ(A.M.GetByte(1, 1), 0b0100);
  // CombineWith changes the data but never touches the event counter.
  EXPECT_EQ(A.Changes, 0);
}

TEST(ByteMatrix, AssignCopiesHandlerButFiresNothing) {
  TByteMatrix Src;
  Src.Resize(2, 3);
  Number(Src);
  int SrcChanges = 0;
  Src.SetOnChange([&](TObject*) { ++SrcChanges; });

  TByteMatrix Dst;
  // Assign copies the dimensions, the bytes and the OnChange handler without calling the handler.
  Dst.Assign(Src);
  EXPECT_EQ(SrcChanges, 0);
  EXPECT_EQ(Dst.NrOfColumns(), 2);
  EXPECT_EQ(Dst.NrOfRows(), 3);
  EXPECT_EQ(Dst.GetByte(2, 3), 23);
  Dst.SetByte(1, 1, 0);  // the copied handler now fires for Dst
  EXPECT_EQ(SrcChanges, 1);

  TByteMatrix Dst2;
  Src.AssignTo(Dst2);
  EXPECT_EQ(Dst2.GetByte(1, 2), 12);

  TBitFld Bits;
  // Like the bit field, TByteMatrix refuses the other type with EConvertError.
  EXPECT_THROW(Dst.Assign(Bits), EConvertError);
  EXPECT_THROW(Src.AssignTo(Bits), EConvertError);
}

TEST(ByteMatrix, ResizeBeyondMemoryRaisesWithTheName) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer aborts on a 4 EiB request instead of failing it";
#endif
  TByteMatrix M;
  M.SetName(u"Grid");
  M.SetByte(1, 1, 7);
  try {
    // The request fails with EQBLDStructError, whose message names the component. The matrix keeps
    // its 1 x 1 size and its byte.
    M.Resize(2147483647, 2147483647);
    FAIL() << "no exception";
  } catch (const EQBLDStructError& E) {
    EXPECT_EQ(E.Message(), u"Component \"Grid\": not enough memory on heap");
  }
  EXPECT_EQ(M.NrOfColumns(), 1);
  EXPECT_EQ(M.GetByte(1, 1), 7);
}

}  // namespace
}  // namespace qbl
