// SPDX-License-Identifier: MIT
// Tests of SHA-1: published digests, the incremental hasher and the agreement of the kernels.
#include <gtest/gtest.h>

#include <random>

#include "qbl/dstruct/checksum_internal.h"
#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

using Bytes = std::vector<uint8_t>;

// The digest as 40 lower-case hexadecimal digits, independent of SHA1DigestToHex.
std::string Hex(const TSHACode& D) {
  static const char* kDigits = "0123456789abcdef";
  std::string S;
  for (uint8_t b : D) {
    S += kDigits[b >> 4];
    S += kDigits[b & 15];
  }
  return S;
}

std::string Sha1Hex(std::string_view Message) {
  TSHA1Hasher H;
  H.Update({reinterpret_cast<const uint8_t*>(Message.data()), Message.size()});
  return Hex(H.Digest());
}

TEST(Sha1, PublishedDigests) {
  struct Case {
    std::string Message;
    const char* Digest;
  };
  const Case Cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Sha1Hex(C.Message), C.Digest) << C.Message.size();
}

TEST(Sha1, PaddingBoundaries) {
  // Messages of 55, 56, 63, 64 and 65 bytes put the length into the same or the next block;
  // pieces of every size must give the one-call digest.
  for (std::size_t Len : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u}) {
    const std::string M(Len, 'x');
    const std::string Whole = Sha1Hex(M);
    for (std::size_t Piece : {1u, 3u, 63u, 64u}) {
      TSHA1Hasher H;
      for (std::size_t i = 0; i < Len; i += Piece) {
        H.Update({reinterpret_cast<const uint8_t*>(M.data()) + i, std::min(Piece, Len - i)});
      }
      EXPECT_EQ(Hex(H.Digest()), Whole) << Len << " " << Piece;
    }
  }
}

TEST(Sha1, DigestStartsANewMessage) {
  TSHA1Hasher H;
  const uint8_t abc[] = {'a', 'b', 'c'};
  H.Update({});  // an empty piece (no storage behind it) adds nothing
  H.Update(abc);
  H.Digest();
  EXPECT_EQ(Hex(H.Digest()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  H.Update(abc);
  H.Reset();
  H.Update(abc);
  EXPECT_EQ(Hex(H.Digest()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Sha1, FromStringDigestsUtf8) {
  EXPECT_EQ(Hex(SHA1FromString(u"")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Hex(SHA1FromString(u"abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(SHA1FromString(u"\u00e9\u20ac"), SHA1FromString(u"\u00e9\u20ac"));
  EXPECT_EQ(Hex(SHA1FromString(u"\u00e9")), Sha1Hex("\xc3\xa9"));
}

TEST(Sha1, KernelsAgreeOnRandomData) {
  std::mt19937 Gen(7);
  Bytes Data(64 * 300);
  for (auto& b : Data) b = static_cast<uint8_t>(Gen());
  if (!detail::HaveShaNi()) GTEST_SKIP() << "no SHA instructions on this processor";
  for (std::size_t Blocks : {1u, 2u, 7u, 300u}) {
    uint32_t A[5], B[5];
    for (int i = 0; i < 5; ++i) A[i] = B[i] = Gen();
    detail::Sha1BlocksPortable(A, Data.data(), Blocks);
    detail::Sha1BlocksShaNi(B, Data.data(), Blocks);
    EXPECT_EQ(std::vector<uint32_t>(A, A + 5), std::vector<uint32_t>(B, B + 5)) << Blocks;
  }
}

}  // namespace
}  // namespace qbl
