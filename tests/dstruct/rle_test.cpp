// SPDX-License-Identifier: MIT
// Tests of the run-length coder TRLEncoder.
#include <gtest/gtest.h>

#include <random>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

using Bytes = std::vector<uint8_t>;

// Encodes In in calls of at most Chunk bytes, taking blocks as they fill, finishes and takes
// the rest.
Bytes EncodeAll(TRLEncoder& R, const Bytes& In, std::size_t Chunk = 1u << 30) {
  // Block is sized to BufLeng because GetResult takes exactly one full block.
  Bytes Out, Block(static_cast<std::size_t>(R.BufLeng()));
  for (std::size_t i = 0; i < In.size(); i += Chunk) {
    const std::size_t n = std::min(Chunk, In.size() - i);
    R.Encode(std::span(In).subspan(i, n), static_cast<int32_t>(n));
    // Only full blocks are taken during encoding; the partial rest keeps waiting.
    while (R.BytesWaiting() >= R.BufLeng()) {
      R.GetResult(Block);
      Out.insert(Out.end(), Block.begin(), Block.end());
    }
  }
  // Finish closes the open run, puts at most one block into Block and returns its length. Any
  // bytes beyond that are drained with FlushDecoded.
  int32_t n = R.Finish(Block);
  Out.insert(Out.end(), Block.begin(), Block.begin() + n);
  while ((n = R.FlushDecoded(Block)) > 0) Out.insert(Out.end(), Block.begin(), Block.begin() + n);
  return Out;
}

// Decodes In byte by byte (or in one buffer call), taking blocks, then the tail.
Bytes DecodeAll(TRLEncoder& R, const Bytes& In, bool ByteWise) {
  Bytes Out, Block(static_cast<std::size_t>(R.BufLeng()));
  // Takes every full block that is waiting.
  auto Take = [&] {
    while (R.BytesWaiting() >= R.BufLeng()) {
      R.GetResult(Block);
      Out.insert(Out.end(), Block.begin(), Block.end());
    }
  };
  if (ByteWise) {
    for (uint8_t b : In) {
      // Blocks are taken only when Decode returns true.
      if (R.Decode(b)) Take();
    }
  } else {
    R.Decode(In, static_cast<int32_t>(In.size()));
    Take();
  }
  // The tail shorter than a block is fetched once, at the end.
  const int32_t n = R.FlushDecoded(Block);
  Out.insert(Out.end(), Block.begin(), Block.begin() + n);
  return Out;
}

Bytes Repeat(uint8_t v, std::size_t n) {
  return Bytes(n, v);
}

Bytes Concat(std::initializer_list<Bytes> Parts) {
  Bytes Out;
  for (const Bytes& P : Parts) Out.insert(Out.end(), P.begin(), P.end());
  return Out;
}

TEST(RLEncoder, EncodedFormIsByteExact) {
  struct Case {
    const char* Name;
    Bytes In;
    Bytes Expected;
  };
  // An item is 165, count, value. Runs of three or more become items, and a byte 165 always
  // becomes an item of count 1 or 2. The run still open at the end always becomes an item, even of
  // count 1. A run longer than 255 splits into an item of 255 plus the rest. A run of exactly 255
  // is followed by an item of count 0, and empty input still yields 165, 0, 0.
  const Case Cases[] = {
      {"last run becomes an item", {1, 1, 2}, {1, 1, 165, 1, 2}},
      {"seven zeros", Repeat(0, 7), {165, 7, 0}},
      {"lone 165 then 3", {165, 3}, {165, 1, 165, 165, 1, 3}},
      {"165 twice", {165, 165, 4}, {165, 2, 165, 165, 1, 4}},
      {"three equal", {5, 5, 5, 6, 7}, {165, 3, 5, 6, 165, 1, 7}},
      {"256 nines", Repeat(9, 256), {165, 255, 9, 165, 1, 9}},
      {"255 nines", Repeat(9, 255), {165, 255, 9, 165, 0, 9}},
      {"510 then other", Concat({Repeat(9, 510), {1}}), {165, 255, 9, 165, 255, 9, 165, 1, 1}},
      {"nothing", {}, {165, 0, 0}},
  };
  for (const Case& C : Cases) {
    TRLEncoder R;
    EXPECT_EQ(EncodeAll(R, C.In), C.Expected) << C.Name;
    TRLEncoder R1;  // byte by byte: runs continue over call boundaries
    // Chunk 1 feeds one byte per call and must give the same bytes.
    EXPECT_EQ(EncodeAll(R1, C.In, 1), C.Expected) << C.Name;
  }
}

TEST(RLEncoder, Decoding) {
  // Item (165, 3, 8) expands to three 8s, and (165, 0, 4) to nothing.
  const Bytes In = {5, 165, 3, 8, 165, 0, 4};
  for (bool ByteWise : {true, false}) {
    TRLEncoder R;
    EXPECT_EQ(DecodeAll(R, In, ByteWise), (Bytes{5, 8, 8, 8})) << ByteWise;
  }
  // An item split over calls: lead-in in one, count and value in the next.
  TRLEncoder R;
  R.Decode(Bytes{7, 165}, 2);
  R.Decode(Bytes{4}, 1);
  R.Decode(uint8_t{2});
  Bytes Block(256);
  // The result is 7 plus four 2s, and a second flush finds nothing.
  EXPECT_EQ(R.FlushDecoded(Block), 5);
  EXPECT_EQ(Bytes(Block.begin(), Block.begin() + 5), (Bytes{7, 2, 2, 2, 2}));
  EXPECT_EQ(R.FlushDecoded(Block), 0);
}

TEST(RLEncoder, SmallBlocks) {
  TRLEncoder R;
  R.SetBufLeng(4);
  const Bytes In = {1, 2, 3, 4, 5, 6};
  Bytes Block(4);
  EXPECT_FALSE(R.Encode(In, 3));  // 1, 2 out; 3 is still an open run
  EXPECT_TRUE(R.Encode(std::span(In).subspan(3), 3));
  R.GetResult(Block);
  EXPECT_EQ(Block, (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(R.Finish(Block), 4);  // 5, 165, 1, 6 fill one block exactly
  EXPECT_EQ(Block, (Bytes{5, 165, 1, 6}));
  EXPECT_EQ(R.Finish(Block), 3);  // a second Finish appends an empty run item
  EXPECT_EQ(Bytes(Block.begin(), Block.begin() + 3), (Bytes{165, 0, 6}));
}

TEST(RLEncoder, GetResultNeedsAFullBlockAndRoomForIt) {
  TRLEncoder R;
  R.SetBufLeng(4);
  R.Encode(Bytes{1, 2, 3, 4, 5, 6}, 6);
  Bytes Small(3, 0xEE), Block(4);
  // GetResult needs a block at least BufLeng long and at least BufLeng bytes waiting. Otherwise
  // nothing is taken or overwritten.
  R.GetResult(Small);  // too small: nothing taken
  EXPECT_EQ(Small, Bytes(3, 0xEE));
  // Bytes 1..5 wait, while 6 is still an open run.
  EXPECT_EQ(R.BytesWaiting(), 5);
  R.GetResult(Block);
  R.GetResult(Block);  // only 1 waiting: nothing happens
  EXPECT_EQ(Block, (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(R.BytesWaiting(), 1);
}

TEST(RLEncoder, BufLengSetter) {
  TRLEncoder R;
  EXPECT_EQ(R.BufLeng(), 256);
  // Lengths of zero or below are ignored.
  R.SetBufLeng(0);
  R.SetBufLeng(-3);
  EXPECT_EQ(R.BufLeng(), 256);
  R.Encode(Bytes{1, 2, 3}, 3);
  R.SetBufLeng(2);  // the waiting 1, 2 stay waiting
  Bytes Block(2);
  R.GetResult(Block);
  EXPECT_EQ(Block, (Bytes{1, 2}));
  // Reset drops the waiting bytes and the open run.
  R.Reset();
  EXPECT_EQ(R.BytesWaiting(), 0);
  EXPECT_EQ(R.Finish(Block), 2);  // Reset closed the run: (165, 0, 0)
  EXPECT_EQ(Block, (Bytes{165, 0}));
}

TEST(RLEncoder, BrokenTakeOutDisciplineLosesNothing) {
  TRLEncoder R;
  R.SetBufLeng(1);
  Bytes In(10000);
  std::mt19937 Gen(5);
  for (auto& b : In) b = static_cast<uint8_t>(Gen() % 3 == 0 ? 165 : Gen() % 256);
  R.Encode(In, static_cast<int32_t>(In.size()));  // up to 30000 bytes wait with BufLeng 1
  R.Decode(Bytes{165, 255}, 2);
  // The waiting bytes grow far beyond BufLeng 1 without loss.
  EXPECT_GT(R.BytesWaiting(), 10000);
  R.Reset();
  const Bytes Encoded = EncodeAll(R, In);
  R.Reset();
  for (uint8_t b : Encoded) R.Decode(b);  // decoded output piles up, nothing taken
  Bytes Out;
  // With a 1-byte block, FlushDecoded hands out one byte per call until all are drained.
  Bytes Block(1);
  while (R.FlushDecoded(Block) == 1) Out.push_back(Block[0]);
  EXPECT_EQ(Out, In);
}

TEST(RLEncoder, RoundTripsRandomDataWithRuns) {
  std::mt19937 Gen(42);
  for (int Trial = 0; Trial < 20; ++Trial) {
    Bytes In;
    const std::size_t Len = Gen() % 5000;
    while (In.size() < Len) {
      // 165 is frequent and runs reach 699, so both the split at 255 and the 165 item are
      // exercised.
      const uint8_t v = Gen() % 4 == 0 ? 165 : static_cast<uint8_t>(Gen());
      const std::size_t Run = Gen() % 4 == 0 ? Gen() % 700 : 1 + Gen() % 3;
      In.insert(In.end(), Run, v);
    }
    TRLEncoder Enc;
    Enc.SetBufLeng(static_cast<int32_t>(1 + Gen() % 300));
    const Bytes Encoded = EncodeAll(Enc, In, 1 + Gen() % 1000);
    TRLEncoder Whole;
    // Encoding in random chunks with a random block length must equal encoding in one call.
    ASSERT_EQ(EncodeAll(Whole, In), Encoded);
    for (bool ByteWise : {true, false}) {
      TRLEncoder Dec;
      Dec.SetBufLeng(static_cast<int32_t>(85 + Gen() % 300));
      ASSERT_EQ(DecodeAll(Dec, Encoded, ByteWise), In) << Trial;
    }
  }
}

TEST(RLEncoder, DecodeStateTellsWhereTheInputEnds) {
  // After the last input byte, the state shows what the decoder waits for: rlLeadin right after
  // 165, rlCnt after the count, and rlData once an item or a plain byte is complete.
  const struct {
    Bytes In;
    TDecodeSt State;
  } Cases[] = {{{}, rlData},
               {{'a', 165}, rlLeadin},
               {{165, 3}, rlCnt},
               {{165, 3, 'x'}, rlData},
               {{165, 0, 'x', 'b'}, rlData}};
  for (const auto& C : Cases) {
    TRLEncoder R;
    DecodeAll(R, C.In, false);
    EXPECT_EQ(R.DecodeState(), C.State) << C.In.size();
    // Reset returns the state to rlData.
    R.Reset();
    EXPECT_EQ(R.DecodeState(), rlData);
  }
}

}  // namespace
}  // namespace qbl
