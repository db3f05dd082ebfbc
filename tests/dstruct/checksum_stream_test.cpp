// SPDX-License-Identifier: MIT
// Tests of the checksum and ASCII85 functions on files and streams.
#include <gtest/gtest.h>

#include <random>

#include "qbl/dstruct/dstruct.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// Builds binary text in which about one character in five is a zero byte and the rest are random.
// The fixed seed makes the files repeatable.
std::string RandomText(std::size_t n, uint32_t Seed) {
  std::mt19937 Gen(Seed);
  std::string S(n, '\0');
  for (auto& c : S) c = static_cast<char>(Gen() % 5 == 0 ? 0 : Gen());
  return S;
}

TBytes AsBytes(const std::string& S) {
  return TBytes(S.begin(), S.end());
}

TEST(ChecksumFiles, CalcCRC32ofFile) {
  test::TempDir Dir;
  test::WriteFile(Dir.File("digits.txt"), "123456789");
  test::WriteFile(Dir.File("empty"), "");
  const std::string Big = RandomText(3'000'001, 1);  // spans several read blocks
  test::WriteFile(Dir.File("big.bin"), Big);
  // 0xCBF43926 is the standard CRC-32 check value of "123456789".
  EXPECT_EQ(CalcCRC32ofFile(FromUtf8(Dir.File("digits.txt"))), 0xCBF43926u);
  EXPECT_EQ(CalcCRC32ofFile(FromUtf8(Dir.File("empty"))), 0u);
  EXPECT_EQ(CalcCRC32ofFile(FromUtf8(Dir.File("big.bin"))),
            CRC32ofBuffer(AsBytes(Big), static_cast<int32_t>(Big.size())));
  // A missing file, a directory and an empty name all give 0, the same as an empty file, so a
  // result of 0 alone does not show a failure.
  EXPECT_EQ(CalcCRC32ofFile(FromUtf8(Dir.File("missing"))), 0u);
  EXPECT_EQ(CalcCRC32ofFile(FromUtf8(Dir.Path().string())), 0u);  // a directory
  EXPECT_EQ(CalcCRC32ofFile(u""), 0u);
}

TEST(ChecksumFiles, Sha1OfStreamsAndFiles) {
  TStringStream Empty;
  // The empty stream gives the well-known SHA-1 of no input.
  EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(Empty)), u"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");

  TStringStream S("xyzabc");
  S.SetPosition(3);  // only the rest is hashed
  EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(S)), u"A9993E364706816ABA3E25717850C26C9CD0D89D");
  // Hashing runs from the current position ("abc") to the end and leaves the stream there.
  EXPECT_EQ(S.Position(), 6);

  test::TempDir Dir;
  const std::string Big = RandomText(2'500'000, 2);
  test::WriteFile(Dir.File("big.bin"), Big);
  TStringStream Mem(Big);
  // File and stream hashing agree on 2.5 million bytes. Unlike the CRC function, SHA1FromFile
  // raises EFOpenError for a missing file.
  EXPECT_EQ(SHA1FromFile(FromUtf8(Dir.File("big.bin"))), SHA1FromStream(Mem));
  EXPECT_THROW(SHA1FromFile(FromUtf8(Dir.File("missing"))), EFOpenError);
}

TEST(ChecksumFiles, DigestToHex) {
  TSHACode D{};
  // Byte i is 13 i + 10, so the first three bytes are 0x0A, 0x17 and 0x24.
  for (std::size_t i = 0; i < D.size(); ++i) D[i] = static_cast<uint8_t>(i * 13 + 0x0A);
  const String Hex = SHA1DigestToHex(D);
  // There are two uppercase hex digits per byte, so 20 bytes give 40 characters.
  EXPECT_EQ(Hex.size(), 40u);
  EXPECT_EQ(Hex.substr(0, 6), u"0A1724");
  EXPECT_EQ(Hex.find_first_not_of(u"0123456789ABCDEF"), String::npos);
}

TEST(Ascii85Streams, EncodeAndDecode) {
  struct Case {
    std::string Bytes;
    std::string Text;
  };
  // Four zero bytes encode as the single z. The output always ends with ~> and no <~ is written. A
  // 5-byte input leaves a partial last group.
  const Case Cases[] = {
      {std::string(4, '\0'), "z~>"},
      {"", "~>"},
      {"\x01\x02\x03\x04\x05", "!<N?+!&~>"},
  };
  for (const Case& C : Cases) {
    TStringStream In(C.Bytes), Out;
    EncodeASCII85(In, Out);
    EXPECT_EQ(Out.DataString(), C.Text);
    TStringStream Text(C.Text), Back;
    // DecodeASCII85 returns 0 when the text had no bad characters.
    EXPECT_EQ(DecodeASCII85(Text, Back), 0);
    EXPECT_EQ(Back.DataString(), C.Bytes);
  }
}

TEST(Ascii85Streams, WritesAtTheCurrentPositions) {
  TStringStream In("skip\x01\x02\x03\x04\x05");
  In.SetPosition(4);
  TStringStream Out("head:");
  Out.SetPosition(5);
  // Encoding reads from In's position and writes at Out's position, so "skip" is not encoded and
  // "head:" stays in place.
  EncodeASCII85(In, Out);
  EXPECT_EQ(Out.DataString(), "head:!<N?+!&~>");
}

TEST(Ascii85Streams, DecodingLeavesTheStreamAfterTheTerminator) {
  TStringStream In("9jqo^!b~>rest");
  TStringStream Out;
  EXPECT_EQ(DecodeASCII85(In, Out), 0);
  EXPECT_EQ(Out.DataString(), "Man A");
  // Decoding stops right after ~>, at position 9, so the data that follows can still be read.
  EXPECT_EQ(In.Position(), 9);
  char Rest[4];
  In.ReadBuffer(Rest, 4);
  EXPECT_EQ(std::string(Rest, 4), "rest");
}

TEST(Ascii85Streams, BadCharactersAreReportedAndStillDecoded) {
  TStringStream Space("9j o^~>"), Z("9jzo^~>"), Out1, Out2;
  // A space inside a group returns -1 and a z inside a group returns -2, yet in both cases four
  // bytes are still written.
  EXPECT_EQ(DecodeASCII85(Space, Out1), -1);
  EXPECT_EQ(Out1.DataString().size(), 4u);
  EXPECT_EQ(DecodeASCII85(Z, Out2), -2);
  EXPECT_EQ(Out2.DataString().size(), 4u);
}

TEST(Ascii85Streams, GroupsAboveTheLargestValueAreReported) {
  // The fast whole-group path and the character-by-character path (a group split by a line
  // break) agree; the bytes are the value modulo 2^32 either way.
  const struct {
    const char* Text;
    bool Overflow;
  } Cases[] = {{"s8W-!~>", false},   {"s8W-\"~>", true}, {"uuuuu~>", true},
               {"s8\nW-\"~>", true}, {"uuuu~>", false},  {"!!!!!s8W-!~>", false}};
  for (const auto& C : Cases) {
    TStringStream In(C.Text), Out;
    // Overflow starts opposite to the expected value, so each case proves the flag is written,
    // both to true and to false.
    bool Overflow = !C.Overflow;
    EXPECT_EQ(DecodeASCII85(In, Out, Overflow), 0) << C.Text;
    EXPECT_EQ(Overflow, C.Overflow) << C.Text;
  }
  TStringStream In("s8W-\"~>"), Out;
  bool Overflow = false;
  DecodeASCII85(In, Out, Overflow);
  EXPECT_EQ(Out.DataString(), std::string(4, '\0'));  // 2^32 modulo 2^32
}

TEST(Ascii85Streams, LargeRoundTripOverFiles) {
  test::TempDir Dir;
  const std::string Data = RandomText(1'000'003, 3);
  test::WriteFile(Dir.File("data.bin"), Data);
  {
    // The inner scope closes both file streams before the encoded file is read back.
    TFileStream In(FromUtf8(Dir.File("data.bin")), fmOpenRead);
    TFileStream Out(FromUtf8(Dir.File("data.a85")), fmCreate);
    EncodeASCII85(In, Out);
  }
  std::string Text = test::ReadFile(Dir.File("data.a85"));
  EXPECT_EQ(Text.substr(Text.size() - 2), "~>");
  // The encoder writes no line breaks, even for a million bytes.
  EXPECT_EQ(Text.find_first_of("\r\n"), std::string::npos);
  TFileStream In(FromUtf8(Dir.File("data.a85")), fmOpenRead);
  TStringStream Back;
  EXPECT_EQ(DecodeASCII85(In, Back), 0);
  EXPECT_EQ(Back.DataString(), Data);
}

}  // namespace
}  // namespace qbl
