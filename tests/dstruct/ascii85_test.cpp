// SPDX-License-Identifier: MIT
// Tests of the ASCII85 block coder: text form, decoding rules and block independence.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "qbl/dstruct/ascii85_internal.h"

namespace qbl {
namespace {

using detail::TA85Decoder;
using detail::TA85Encoder;

// Encodes Bytes handed over in pieces of Piece bytes.
std::string Encode(const std::string& Bytes, std::size_t Piece = 1u << 30) {
  // The encoder keeps its partial group between calls, so feeding one byte at a time must give the
  // same text as one call.
  TA85Encoder E;
  std::string Out;
  // No piece is longer than the smaller of Piece and the input size, and the one buffer must also
  // hold Finish's output, hence the larger of both bounds.
  std::vector<uint8_t> Buf(std::max(TA85Encoder::MaxFeedOutput(std::min(Piece, Bytes.size())),
                                    TA85Encoder::kMaxFinishOutput));
  for (std::size_t i = 0; i < Bytes.size(); i += Piece) {
    const std::size_t n = std::min(Piece, Bytes.size() - i);
    // Feed returns how many bytes it wrote into the buffer, which is reused on every call.
    const std::size_t w = E.Feed(reinterpret_cast<const uint8_t*>(Bytes.data()) + i, n, Buf.data());
    Out.append(reinterpret_cast<const char*>(Buf.data()), w);
  }
  // Finish flushes the last partial group and appends the terminator, as the empty input giving
  // "~>" shows.
  const std::size_t w = E.Finish(Buf.data());
  return Out.append(reinterpret_cast<const char*>(Buf.data()), w);
}

struct Decoded {
  std::string Bytes;
  int32_t Result;
  int64_t End;  // offset after the text
};

// Feeding stops as soon as the decoder reports Done, so text after the terminator never reaches
// it; Finish is called only when no terminator was seen.
Decoded Decode(const std::string& Text, std::size_t Piece = 1u << 30) {
  TA85Decoder D;
  Decoded R;
  std::vector<uint8_t> Buf(std::max(TA85Decoder::MaxFeedOutput(std::min(Piece, Text.size())),
                                    TA85Decoder::kMaxFinishOutput));
  for (std::size_t i = 0; i < Text.size() && !D.Done(); i += Piece) {
    const std::size_t n = std::min(Piece, Text.size() - i);
    const std::size_t w = D.Feed(reinterpret_cast<const uint8_t*>(Text.data()) + i, n, Buf.data());
    R.Bytes.append(reinterpret_cast<const char*>(Buf.data()), w);
  }
  if (!D.Done()) {
    const std::size_t w = D.Finish(Buf.data());
    R.Bytes.append(reinterpret_cast<const char*>(Buf.data()), w);
  }
  R.Result = D.Result();
  // EndOffset counts from the first byte fed, across all pieces.
  R.End = D.EndOffset();
  return R;
}

TEST(Ascii85, EncodedForm) {
  struct Case {
    std::string In;
    std::string Out;
  };
  // A full zero group becomes "z", a partial group of n bytes becomes n+1 digits, and "A" gives
  // "!b" because 65 is digit 0 then digit 65, written with "!" as zero.
  const Case Cases[] = {
      {"", "~>"},
      {std::string(4, '\0'), "z~>"},
      {std::string(8, '\0') + "A", "zz!b~>"},
      {"A", "!b~>"},  // one byte: two digits of 65, no zero padding
      {"\x01\x02\x03\x04\x05", "!<N?+!&~>"},
      {"Man ", "9jqo^~>"},
      {"\xff\xff\xff\xff", "s8W-!~>"},
      {"\xff\xff\xff", "<<*!~>"},            // 16777215 in four digits
      {std::string("\0\0\0", 3), "!!!!~>"},  // a partial zero group is not "z"
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Encode(C.In), C.Out) << C.Out;
    EXPECT_EQ(Encode(C.In, 1), C.Out) << C.Out;
    const Decoded D = Decode(C.Out);
    EXPECT_EQ(D.Bytes, C.In) << C.Out;
    EXPECT_EQ(D.Result, 0);
    EXPECT_EQ(D.End, static_cast<int64_t>(C.Out.size()));
  }
}

TEST(Ascii85, DecodingRules) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Bytes;
    int32_t Result;
  };
  // Result is 0 on success, -1 after a character outside the alphabet and -2 after "z" inside a
  // group; bytes are still produced in error cases, and the last error seen is the one kept.
  const Case Cases[] = {
      {"line breaks inside groups", "9j\r\nqo^\n!b\r~>", "Man A", 0},
      {"no terminator, partial group of 3", "9jqo^#;O", "Man AB", 0},
      {"single character group writes nothing", "9jqo^9~>", "Man ", 0},
      {"blank inside a group", "9j o^~>", std::string("\x4d\x58\x80\x17", 4), -1},
      {"z as third character", "9jzo^~>", std::string("\x4d\x62\x6c\x21", 4), -2},
      {"later bad character wins", "9jzo ~>", std::string("\x4d\x62\x6b\xe3", 4), -1},
      {"z inside, partial", "!z~>", std::string("\x59", 1), -2},
      {"text after the terminator is not read", "!b~>garbage", "A", 0},
      {"only the terminator", "~>", "", 0},
      {"empty", "", "", 0},
  };
  for (const Case& C : Cases) {
    // Pieces of 1 and 3 cut groups and the terminator across calls, so the decoder must carry its
    // state between feeds.
    for (std::size_t Piece : {std::size_t{1} << 30, std::size_t{1}, std::size_t{3}}) {
      const Decoded D = Decode(C.Text, Piece);
      EXPECT_EQ(D.Bytes, C.Bytes) << C.Name << " piece " << Piece;
      EXPECT_EQ(D.Result, C.Result) << C.Name << " piece " << Piece;
    }
  }
}

TEST(Ascii85, TheTextEndsAfterTheTerminator) {
  struct Case {
    std::string Text;
    int64_t End;
  };
  // Without a complete terminator the text ends after the last character read; a "~" not followed
  // at once by ">" ends it just after the "~".
  const Case Cases[] = {
      {"!b~>", 4},     {"!b~>xyz", 4}, {"9jqo^~>abcd", 7}, {"9jqo^~", 6},
      {"9jqo^~x>", 6}, {"!b~\n>", 3},  {"9jqo^", 5},       {"ab~>~>x", 6},
  };
  for (const Case& C : Cases) {
    for (std::size_t Piece : {std::size_t{1} << 30, std::size_t{1}, std::size_t{2}}) {
      EXPECT_EQ(Decode(C.Text, Piece).End, C.End) << C.Text << " piece " << Piece;
    }
  }
}

TEST(Ascii85, RoundTripOfRandomDataInAnyPieces) {
  // Fixed seed, so any failure repeats with the same data.
  std::mt19937 Gen(9);
  for (int Trial = 0; Trial < 50; ++Trial) {
    std::string In(Gen() % 300, '\0');
    // About one byte in three is zero, which makes all-zero groups and hence "z" digits frequent.
    for (auto& c : In) c = static_cast<char>(Gen() % 3 == 0 ? 0 : Gen());
    const std::string Text = Encode(In);
    ASSERT_EQ(Encode(In, 1 + Gen() % 9), Text);
    std::string Wrapped;  // line breaks anywhere are skipped
    for (char c : Text) {
      Wrapped += c;
      if (Gen() % 7 == 0) Wrapped += "\r\n";
    }
    // The random piece size also cuts the inserted line breaks apart.
    const Decoded D = Decode(Wrapped, 1 + Gen() % 11);
    ASSERT_EQ(D.Bytes, In) << Trial;
    ASSERT_EQ(D.Result, 0);
  }
}

}  // namespace
}  // namespace qbl
