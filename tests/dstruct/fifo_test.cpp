// SPDX-License-Identifier: MIT
// Tests of the byte queue TFifo.
#include <gtest/gtest.h>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

// Reads bytes, oldest first, until GetByte reports the queue empty.
std::vector<int> Drain(TFifo& F) {
  std::vector<int> Out;
  uint8_t B;
  while (F.GetByte(B)) Out.push_back(B);
  return Out;
}

TEST(Fifo, NewFifoIsEmpty) {
  TFifo F;
  // A size of 256 holds 255 bytes: one slot stays free, so the 256th PutByte fails.
  EXPECT_EQ(F.Size(), 256);
  EXPECT_EQ(F.CountBytes(), 0);
  uint8_t B = 42;
  EXPECT_FALSE(F.GetByte(B));
  EXPECT_FALSE(F.SenseByte(0, B));
  EXPECT_FALSE(F.SenseByte(-1, B));
  // Failed reads leave B unchanged.
  EXPECT_EQ(B, 42);
  for (int i = 0; i < 255; ++i) EXPECT_TRUE(F.PutByte(static_cast<uint8_t>(i)));
  EXPECT_FALSE(F.PutByte(0));
  EXPECT_EQ(F.CountBytes(), 255);
}

TEST(Fifo, ForceByteDropsTheOldestWhenFull) {
  TFifo F;
  F.SetSize(4);
  EXPECT_TRUE(F.PutByte(1));
  EXPECT_TRUE(F.PutByte(2));
  EXPECT_TRUE(F.PutByte(3));
  EXPECT_FALSE(F.PutByte(4));
  // ForceByte returns true when it had to drop the oldest byte (1) to make room.
  EXPECT_TRUE(F.ForceByte(9));
  EXPECT_EQ(Drain(F), (std::vector<int>{2, 3, 9}));
  EXPECT_FALSE(F.ForceByte(5));  // not full: just appends
  EXPECT_EQ(Drain(F), (std::vector<int>{5}));
}

TEST(Fifo, LoadBackAndSenseAcrossTheWrap) {
  TFifo F;
  F.SetSize(4);
  uint8_t B;
  F.PutByte(0);
  F.GetByte(B);  // positions now at slot 1
  F.PutByte(1);
  F.PutByte(2);
  // LoadBack puts the byte in front of the oldest one, so it is read first. SenseByte(2) peeks at
  // the third byte from the front without removing it.
  EXPECT_TRUE(F.LoadBack(7));
  EXPECT_TRUE(F.SenseByte(2, B));
  EXPECT_EQ(B, 2);
  EXPECT_FALSE(F.SenseByte(3, B));
  EXPECT_FALSE(F.LoadBack(8));  // full: stores nothing
  EXPECT_EQ(Drain(F), (std::vector<int>{7, 1, 2}));

  F.Clear();
  EXPECT_TRUE(F.LoadBack(5));  // from slot 0 back to slot 3
  EXPECT_TRUE(F.PutByte(6));
  EXPECT_EQ(Drain(F), (std::vector<int>{5, 6}));
}

TEST(Fifo, ResizeKeepsBytesThatFitElseEmpties) {
  TFifo F;
  F.SetSize(5);
  uint8_t B;
  for (int i = 0; i < 4; ++i) F.PutByte(static_cast<uint8_t>(i));
  F.GetByte(B);
  F.GetByte(B);
  F.PutByte(4);
  F.PutByte(5);  // ring wrapped: holds 2, 3, 4, 5
  F.SetSize(9);
  // Growing keeps the four bytes in order, although the ring had wrapped.
  EXPECT_EQ(F.CountBytes(), 4);
  EXPECT_TRUE(F.PutByte(6));
  EXPECT_EQ(Drain(F), (std::vector<int>{2, 3, 4, 5, 6}));

  for (int i = 0; i < 5; ++i) F.PutByte(static_cast<uint8_t>(i));
  F.SetSize(6);  // 5 bytes fit in 6 slots
  EXPECT_EQ(Drain(F), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 5; ++i) F.PutByte(static_cast<uint8_t>(i));
  F.SetSize(3);  // 5 bytes do not fit in 2
  // The queue was emptied, and a size of 3 then takes two bytes.
  EXPECT_EQ(F.CountBytes(), 0);
  EXPECT_TRUE(F.PutByte(1));
  EXPECT_TRUE(F.PutByte(2));
  EXPECT_FALSE(F.PutByte(3));
  // Sizes of zero or below are ignored.
  F.SetSize(0);
  F.SetSize(-1);
  EXPECT_EQ(F.Size(), 3);
}

TEST(Fifo, SizeOneHoldsNothing) {
  TFifo F;
  F.SetSize(1);
  EXPECT_FALSE(F.PutByte(1));
  EXPECT_FALSE(F.LoadBack(1));
  // Size 1 leaves no usable slot. ForceByte still reports a drop, yet the count stays 0.
  EXPECT_TRUE(F.ForceByte(1));
  EXPECT_EQ(F.CountBytes(), 0);
}

}  // namespace
}  // namespace qbl
