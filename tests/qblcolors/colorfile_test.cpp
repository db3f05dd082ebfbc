// SPDX-License-Identifier: MIT
// The color array text file (in a file and in a stream) and the hexadecimal text of colors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/textfile.h"
#include "support/testutil.h"

namespace qbl {
namespace {

using test::U;

// Gathers the elements in index order 1 through Size(), so that a whole array can be checked with
// one vector comparison.
std::vector<TColor> Elements(const TColorArray& A) {
  std::vector<TColor> Out;
  for (int32_t I = 1; I <= A.Size(); ++I) Out.push_back(A.GetColorElem(I));
  return Out;
}

// The output is the full 32-bit value as eight uppercase hex digits, so clBtnFace keeps its top
// byte FF.
TEST(HexText, ColorToHexStr) {
  EXPECT_EQ(ColorToHexStr(0x00FF8000), u"00FF8000");
  EXPECT_EQ(ColorToHexStr(clBtnFace), u"FF00000F");
  EXPECT_EQ(ColorToHexStr(clSilver), u"00C0C0C0");
}

// Leading blanks and a dollar sign are skipped, reading stops at the first non-hex character, and
// text without digits gives 0; each further digit shifts the value left by four bits, so in
// 123456789 the 1 leaves the 32 bits.
TEST(HexText, HexStrToColor) {
  const struct {
    const char16_t* Text;
    TColor Expected;
  } Cases[] = {
      {u"  $ff8000 ", 0xFF8000},
      {u"", 0},
      {u"   ", 0},
      {u"xyz", 0},
      {u"$FF00000F", 0xFF00000F},  // all 32 bits kept
      {u"C0C0C0 silver", 0xC0C0C0},
      {u"$", 0},
      {u"123456789", 0x23456789},
  };
  // The input text is added to a failure message, so the message names the case that failed.
  for (const auto& C : Cases) EXPECT_EQ(HexStrToColor(C.Text), C.Expected) << ToUtf8(C.Text);
}

// Each test gets its own temporary directory: Path gives a name in it as the String the array's
// file functions take, and Dir.File gives the form the test helpers read and write.
class ColorFile : public ::testing::Test {
 protected:
  test::TempDir Dir;
  String Path(const std::string& Name) { return U(Dir.File(Name)); }
};

// The format is a header line "first last" and then one eight-digit hex line per element, each
// line ended by CR LF.
TEST_F(ColorFile, StoreWritesTheExactFormat) {
  TColorArray A;
  A.Resize(3);
  A.SetColorElem(1, clRed);
  A.SetColorElem(2, clSilver);
  A.SetColorElem(3, clBtnFace);
  ASSERT_TRUE(A.StoreOnFile(1, 3, Path("a.pal")));
  EXPECT_EQ(test::ReadFile(Dir.File("a.pal")), "1 3\r\n000000FF\r\n00C0C0C0\r\nFF00000F\r\n");

  // Bounds of 3 and 2 come out as the header "2 3", so the stored range always runs upward.
  ASSERT_TRUE(A.StoreOnFile(3, 2, Path("b.pal")));  // reversed bounds
  EXPECT_EQ(test::ReadFile(Dir.File("b.pal")), "2 3\r\n00C0C0C0\r\nFF00000F\r\n");
  // The upper bound 8 is clipped to the size 3, which leaves the range 5..3; it holds no element,
  // so only the header is written.
  ASSERT_TRUE(A.StoreOnFile(8, 5, Path("c.pal")));  // beyond the size: the header only
  EXPECT_EQ(test::ReadFile(Dir.File("c.pal")), "5 3\r\n");
}

TEST_F(ColorFile, RoundTripWithAndWithoutAdjustingTheSize) {
  TColorArray Source;  // 1000 rainbow colors
  Source.SetColorElem(17, clBtnFace);
  // Bounds 0..2000 are clipped to the array's 1..1000, as the header shows.
  ASSERT_TRUE(Source.StoreOnFile(0, 2000, Path("p.pal")));
  const std::string Text = test::ReadFile(Dir.File("p.pal"));
  EXPECT_EQ(Text.substr(0, 8), "1 1000\r\n");
  // The header "1 1000\r\n" takes 8 bytes, and each element takes 8 digits plus CR LF, which is 10
  // bytes: 8 + 1000 * 10 = 10008.
  EXPECT_EQ(Text.size(), 8u + 1000u * 10u);

  TColorArray Adjusted;
  Adjusted.Resize(5);
  // With AdjustSize set, the 5-element array takes the 1000 of the header before the elements are
  // read.
  ASSERT_TRUE(Adjusted.LoadFromFile(Path("p.pal"), true));
  EXPECT_EQ(Adjusted.Size(), 1000);
  EXPECT_TRUE(Adjusted.IsEqual(Source));

  TColorArray Small;
  Small.Resize(5);
  Small.Fill(clLime);
  // Without AdjustSize, a file that names more elements than the array holds is refused as a
  // whole, and none of the five lime elements is overwritten.
  EXPECT_FALSE(Small.LoadFromFile(Path("p.pal"), false));
  EXPECT_EQ(Elements(Small), std::vector<TColor>(5, clLime));
}

TEST_F(ColorFile, ReaderTolerance) {
  // The two header numbers may stand on separate lines after a blank line, a plus sign is accepted
  // and words after the second number are ignored, which gives the range 2..6.
  test::WriteFile(Dir.File("t.pal"),
                  "  \r\n 2\n  +6 trailing words\r\n"
                  "$ff\r\n"        // element 2: red
                  "   00ff00\r\n"  // leading blanks
                  "0000FF00 a comment\r\n"
                  "zz\r\n"        // no digits: black
                  "ff00000f\n");  // element 6; element 7 is missing from the file
  TColorArray A;
  A.Resize(7);
  A.Fill(clWhite);
  // Elements 1 and 7 lie outside the range 2..6, so they keep the white they were filled with.
  ASSERT_TRUE(A.LoadFromFile(Path("t.pal"), false));
  EXPECT_EQ(Elements(A), (std::vector<TColor>{clWhite, 0x0000FF, 0x00FF00, 0x00FF00, clBlack,
                                              clBtnFace, clWhite}));
}

// The header names four elements but only one line follows, so elements 2 to 4 are read as black.
TEST_F(ColorFile, LinesMissingAtTheEndReadAsBlack) {
  test::WriteFile(Dir.File("short.pal"), "1 4\r\n00112233\r\n");
  TColorArray A;
  A.Resize(4);
  A.Fill(clWhite);
  ASSERT_TRUE(A.LoadFromFile(Path("short.pal"), false));
  EXPECT_EQ(Elements(A), (std::vector<TColor>{0x00112233, clBlack, clBlack, clBlack}));

  // A header far larger than the file fills the rest without reading a line per element, and
  // fires a change for each element as a line read would.
  test::WriteFile(Dir.File("big.pal"), "1 3000000\r\n00112233\r\n");
  int Changes = 0;
  A.SetOnChange([&](TObject*) { ++Changes; });
  // AdjustSize grows the array to the 3000000 of the header, and only element 1 has a line in the
  // file.
  ASSERT_TRUE(A.LoadFromFile(Path("big.pal"), true));
  ASSERT_EQ(A.Size(), 3000000);
  EXPECT_EQ(A.GetColorElem(1), 0x00112233u);
  EXPECT_EQ(A.GetColorElem(2), clBlack);
  EXPECT_EQ(A.GetColorElem(3000000), clBlack);
  EXPECT_EQ(Changes, 3000000 + 2);  // the elements, the resize and the end of the reading
}

TEST_F(ColorFile, NumbersOutsideTheArrayAreSkipped) {
  // The header names elements -1..2: the lines for -1 and 0 (0x11 and 0x22) are read and dropped,
  // 0x33 and 0x44 go to elements 1 and 2, and element 3 stays white.
  test::WriteFile(Dir.File("neg.pal"), "-1 2\r\n11\r\n22\r\n33\r\n44\r\n");
  TColorArray A;
  A.Resize(3);
  A.Fill(clWhite);
  ASSERT_TRUE(A.LoadFromFile(Path("neg.pal"), false));
  EXPECT_EQ(Elements(A), (std::vector<TColor>{0x33, 0x44, clWhite}));

  // A huge negative range on a short file finishes at once.
  test::WriteFile(Dir.File("huge.pal"), "-2147483648 2\r\n");
  // Of the range -2147483648..2, only elements 1 and 2 are in the array; the file has no lines
  // left for them, so they become black and element 3 stays white.
  ASSERT_TRUE(A.LoadFromFile(Path("huge.pal"), false));
  EXPECT_EQ(Elements(A), (std::vector<TColor>{clBlack, clBlack, clWhite}));
}

TEST_F(ColorFile, BadFilesGiveFalseWithoutRaising) {
  TColorArray A;
  A.Resize(3);
  A.Fill(clWhite);
  EXPECT_FALSE(A.LoadFromFile(Path("missing.pal"), true));
  // The headers are empty, hold a single number, hold a non-numeric first number, have characters
  // after the second number, or hold a size too large for 32 bits; each one makes LoadFromFile
  // return false.
  for (const char* Header : {"", "1\r\n", "one 2\r\n", "1 2x\r\n", "1 99999999999\r\n"}) {
    test::WriteFile(Dir.File("bad.pal"), std::string(Header) + "000000FF\r\n");
    EXPECT_FALSE(A.LoadFromFile(Path("bad.pal"), true)) << Header;
  }
  EXPECT_EQ(A.Size(), 3);
  // No failed load changed the size or any element.
  EXPECT_EQ(Elements(A), std::vector<TColor>(3, clWhite));

  // A missing directory and an empty name both give false, not an exception.
  EXPECT_FALSE(A.StoreOnFile(1, 3, Path("no/such/dir/a.pal")));
  EXPECT_FALSE(A.StoreOnFile(1, 3, Path("")));

  // A size of 0 asked with AdjustSize keeps the array and accepts the empty range.
  test::WriteFile(Dir.File("zero.pal"), "1 0\r\n");
  EXPECT_TRUE(A.LoadFromFile(Path("zero.pal"), true));
  EXPECT_EQ(A.Size(), 3);
}

// Each call writes or reads one header block at the file's current position, so several blocks can
// follow other text in one file.
TEST_F(ColorFile, OpenFileFunctionsWorkFromTheCurrentPosition) {
  TColorArray A;
  A.Resize(4);
  A.FillByInterpolation(0, {clBlack, clWhite});
  TextFile F;
  F.Assign(Path("two.pal"));
  F.Rewrite();
  F.WriteLn(u"palette pair");
  EXPECT_TRUE(A.WriteToOpenTextFile(F, 1, 2));
  EXPECT_TRUE(A.WriteToOpenTextFile(F, 3, 4));
  F.Close();

  TColorArray B;
  B.Resize(4);
  B.Fill(clRed);
  F.Reset();
  // Reads past the "palette pair" line, so the first read starts at the first header.
  F.ReadLn();
  // The first call reads the block for 1..2 and the second the block for 3..4; together they
  // restore all four elements.
  EXPECT_TRUE(B.ReadFromOpenTextFile(F, false));
  EXPECT_TRUE(B.ReadFromOpenTextFile(F, false));
  F.Close();
  EXPECT_TRUE(B.IsEqual(A));

  TextFile NotOpen;
  // A TextFile that was never opened makes both the write and the read return false.
  EXPECT_FALSE(A.WriteToOpenTextFile(NotOpen, 1, 4));
  EXPECT_FALSE(B.ReadFromOpenTextFile(NotOpen, true));
}

// A stream that takes at most Room bytes in all.
class TNarrowStream : public TStringStream {
 public:
  explicit TNarrowStream(int64_t Room) : FRoom(Room) {}
  // Count is cut to the room that is left, and the room shrinks by what the base stream took, so
  // once Room bytes are in, every later call takes 0 bytes.
  int64_t Write(const void* Buffer, int64_t Count) override {
    const int64_t Taken = TStringStream::Write(Buffer, std::min(Count, FRoom));
    FRoom -= Taken;
    return Taken;
  }

 private:
  int64_t FRoom;
};

// For every range, including reversed bounds, bounds clipped to the size, a range beyond the size
// and a negative range, the stream must receive byte for byte what StoreOnFile writes.
TEST_F(ColorFile, StreamGetsTheBytesOfTheFile) {
  TColorArray Large;
  Large.Resize(20000);  // more than one block of the stream writer
  Large.FillByInterpolation(0, ColorArray_Geo1);
  Large.SetColorElem(2, clBtnFace);
  const struct {
    int32_t First, Last;
  } Ranges[] = {{1, 20000}, {0, 30000}, {3, 2}, {30000, 19999}, {25000, 30000}, {-5, -7}};
  for (const auto& R : Ranges) {
    SCOPED_TRACE(std::to_string(R.First) + " .. " + std::to_string(R.Last));
    ASSERT_TRUE(Large.StoreOnFile(R.First, R.Last, Path("large.pal")));
    TStringStream S;
    ASSERT_TRUE(Large.WriteToStream(S, R.First, R.Last));
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both large strings.
    EXPECT_TRUE(S.DataString() == test::ReadFile(Dir.File("large.pal")));
  }
}

// Position 10 falls just after "palette:\r\n" (8 characters plus CR LF), so the first block
// overwrites "rest" and the second block follows at the new end.
TEST_F(ColorFile, StreamIsWrittenFromItsPosition) {
  TColorArray A;
  A.Resize(2);
  A.SetColorElem(1, clRed);
  A.SetColorElem(2, clSilver);
  TStringStream S("palette:\r\nrest");
  S.SetPosition(10);
  ASSERT_TRUE(A.WriteToStream(S, 1, 2));
  ASSERT_TRUE(A.WriteToStream(S, 2, 2));
  EXPECT_EQ(S.DataString(), "palette:\r\n1 2\r\n000000FF\r\n00C0C0C0\r\n2 2\r\n00C0C0C0\r\n");
  // The position ends just past the last byte written.
  EXPECT_EQ(S.Position(), static_cast<int64_t>(S.DataString().size()));
}

// Whenever the stream takes fewer bytes than offered, WriteToStream returns false and does not
// raise; the stream holds exactly the first Room bytes of the file's text.
TEST_F(ColorFile, StreamThatTakesTooLittleGivesFalseWithoutRaising) {
  TColorArray A;
  A.Resize(20000);
  ASSERT_TRUE(A.StoreOnFile(1, A.Size(), Path("all.pal")));
  const std::string Bytes = test::ReadFile(Dir.File("all.pal"));
  for (const int64_t Room :
       {int64_t{0}, int64_t{5}, int64_t{70000}, static_cast<int64_t>(Bytes.size()) - 1}) {
    TNarrowStream S(Room);
    EXPECT_FALSE(A.WriteToStream(S, 1, A.Size())) << Room;
    EXPECT_EQ(S.DataString(), Bytes.substr(0, static_cast<std::size_t>(Room))) << Room;
  }
  // Room exactly equal to the file's size is enough, so a write that fills the stream to the last
  // byte still succeeds.
  TNarrowStream Enough(static_cast<int64_t>(Bytes.size()));
  EXPECT_TRUE(A.WriteToStream(Enough, 1, A.Size()));
  EXPECT_TRUE(Enough.DataString() == Bytes);
}

// Growing the array from 2 to 3 gives one change for the resize, three for the elements and one at
// the end of the reading, which makes 5; the second load needs no resize and gives 4.
TEST_F(ColorFile, ReadingNotifiesPerElementSizeChangeAndEnd) {
  test::WriteFile(Dir.File("n.pal"), "1 3\r\n01\r\n02\r\n03\r\n");
  TColorArray A;
  A.Resize(2);
  int Count = 0;
  A.SetOnChange([&Count](TObject*) { ++Count; });
  ASSERT_TRUE(A.LoadFromFile(Path("n.pal"), true));
  EXPECT_EQ(Count, 1 + 3 + 1);
  Count = 0;
  ASSERT_TRUE(A.LoadFromFile(Path("n.pal"), true));  // same size: no size change
  EXPECT_EQ(Count, 3 + 1);
}

}  // namespace
}  // namespace qbl
