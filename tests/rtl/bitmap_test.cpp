// SPDX-License-Identifier: MIT
// Tests of bitmaps: size and pixels, copying, and PNG files and streams.
#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "qbl/rtl/bitmap.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// TColor keeps red in its low byte and blue in bits 16 to 23, so these are plain red and plain
// blue; ScanLine uses the reverse order, as the check on the first scan line below shows.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Growing 3 x 2 to 5 x 4 must keep pixel (1,1) and fill every new pixel white, and the clip
// rectangle follows the new size.
TEST(Bitmap, ResizingKeepsThePixelsThatFitAndAddsWhite) {
  TBitmap B;
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.Canvas().ClipRect(), (TRect{0, 0, 0, 0}));
  B.SetSize(3, 2);
  EXPECT_EQ(B.Canvas().Pixels(2, 1), 0xFFFFFFu);
  B.Canvas().SetPixels(1, 1, kRed);
  B.SetWidth(5);
  B.SetHeight(4);
  EXPECT_EQ(B.Canvas().Pixels(1, 1), kRed);
  EXPECT_EQ(B.Canvas().Pixels(4, 3), 0xFFFFFFu);
  EXPECT_EQ(B.Canvas().ClipRect(), (TRect{0, 0, 5, 4}));
  EXPECT_EQ(B.ScanLine(1)[1], 0xFF0000u);  // 0x00RRGGBB
  // One negative dimension is enough to empty the bitmap with width 0, even though the height
  // given is positive; an empty bitmap then has no scan line to hand out.
  B.SetSize(-3, 7);
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.Width(), 0);
  EXPECT_THROW(B.ScanLine(0), EInvalidGraphicOperation);
  EXPECT_EQ(B.Canvas().Font().PixelsPerInch(), 96);
}

TEST(Bitmap, AssignCopiesSizeAndPixels) {
  TBitmap A, B;
  A.SetSize(2, 2);
  A.Canvas().SetPixels(0, 1, kBlue);
  B.Canvas().Pen().SetColor(kRed);
  // Assign copies the picture (size and pixels) but not the canvas settings, so B keeps its red
  // pen.
  B.Assign(A);
  EXPECT_EQ(B.Width(), 2);
  EXPECT_EQ(B.Canvas().Pixels(0, 1), kBlue);
  EXPECT_EQ(B.Canvas().Pen().Color(), kRed);
  // Writing to B afterwards must not show in A, so the two bitmaps hold separate pixels.
  B.Canvas().SetPixels(0, 0, kRed);  // its own pixels
  EXPECT_EQ(A.Canvas().Pixels(0, 0), 0xFFFFFFu);
  TPen P;
  // A pen is not a picture, so assigning one to a bitmap raises EConvertError.
  EXPECT_THROW(B.Assign(P), EConvertError);
}

// The picture is written after two prefix bytes and followed by four more, so loading must start
// at the stream's current position and stop exactly at the picture's end.
TEST(Bitmap, PngRoundTripThroughStreamsAndFiles) {
  TBitmap A;
  A.SetSize(7, 5);
  A.Canvas().SetPixels(0, 0, kRed);
  A.Canvas().SetPixels(6, 4, kBlue);
  A.Canvas().SetPixels(3, 2, 0x123456);
  TMemoryStream S;
  S.WriteBuffer("xy", 2);
  A.SaveToStream(S);
  // End marks the first byte after the PNG, so the load can be checked to read neither more nor
  // less than the picture.
  const int64_t End = S.Position();
  S.WriteBuffer("tail", 4);
  // Back to just past the two prefix bytes, where the picture begins.
  S.SetPosition(2);
  TBitmap B;
  B.LoadFromStream(S);
  EXPECT_EQ(S.Position(), End);  // just after the picture
  ASSERT_EQ(B.Width(), 7);
  ASSERT_EQ(B.Height(), 5);
  for (int32_t Y = 0; Y < 5; ++Y) {
    for (int32_t X = 0; X < 7; ++X) EXPECT_EQ(B.Canvas().Pixels(X, Y), A.Canvas().Pixels(X, Y));
  }

  test::TempDir Dir;
  const String File = FromUtf8(Dir.File("a.png"));
  A.SaveToFile(File);
  // A PNG signature spells PNG in its bytes 1 to 3, which shows the file was written as PNG.
  EXPECT_EQ(test::ReadFile(Dir.File("a.png")).substr(1, 3), "PNG");
  TBitmap C;
  C.LoadFromFile(File);
  EXPECT_EQ(C.Canvas().Pixels(3, 2), 0x123456u);
}

TEST(Bitmap, BadPicturesRaiseAndLeaveTheBitmapAlone) {
  TBitmap B;
  B.SetSize(2, 2);
  // The three inputs are plain text, the signature alone, and the signature followed only by an
  // end chunk; each must raise and leave the 2 x 2 bitmap untouched.
  for (const std::string& Bytes :
       {std::string("not a png at all"), std::string("\x89PNG\r\n\x1A\n", 8),
        std::string("\x89PNG\r\n\x1A\n\0\0\0\0IEND\xAE\x42\x60\x82", 20)}) {
    TStringStream S(Bytes);
    EXPECT_THROW(B.LoadFromStream(S), EInvalidGraphic);
    EXPECT_EQ(B.Width(), 2);
  }
  // A picture cut short.
  TBitmap A;
  A.SetSize(30, 30);
  TMemoryStream Full;
  A.SaveToStream(Full);
  // Dropping the last 20 bytes loses the end chunk and part of the data before it, so the decoder
  // meets a truncated file.
  TStringStream Cut(std::string(reinterpret_cast<const char*>(Full.Memory()),
                                static_cast<std::size_t>(Full.Size() - 20)));
  EXPECT_THROW(B.LoadFromStream(Cut), EInvalidGraphic);
  // A path that cannot be opened raises EFOpenError, not EInvalidGraphic.
  EXPECT_THROW(B.LoadFromFile(u"/nonexistent-dir/x.png"), EFOpenError);

  TBitmap Empty;
  TMemoryStream Out;
  // An empty bitmap cannot be saved, to a stream or to a file.
  EXPECT_THROW(Empty.SaveToStream(Out), EInvalidGraphic);
  test::TempDir Dir;
  EXPECT_THROW(Empty.SaveToFile(FromUtf8(Dir.File("e.png"))), EInvalidGraphic);
  // The refused save must leave no file behind, so the size is checked before the file is created.
  EXPECT_FALSE(std::filesystem::exists(Dir.File("e.png")));
  EXPECT_THROW(A.SaveToFile(u"/nonexistent-dir/x.png"), EFOpenError);
}

// A PNG file of a header claiming W x H pixels, DataBytes of image data and the end chunk
// (checksums left at zero: the sizes are checked before anything is decoded).
std::string ClaimedPng(uint32_t W, uint32_t H, uint32_t DataBytes) {
  // Be writes a 32-bit value as four big-endian bytes, the order PNG uses for lengths and sizes;
  // Be(13) gives the bytes 0, 0, 0, 13.
  const auto Be = [](uint32_t V) {
    return std::string{static_cast<char>(V >> 24), static_cast<char>(V >> 16),
                       static_cast<char>(V >> 8), static_cast<char>(V)};
  };
  std::string Png("\x89PNG\r\n\x1A\n", 8);
  // The header chunk is 13 bytes long: width and height of four bytes each and five one-byte
  // fields, then a zero checksum.
  Png += Be(13) + "IHDR" + Be(W) + Be(H) + std::string("\x08\x02\0\0\0", 5) + Be(0);
  // The data chunk holds DataBytes zero bytes, so the claimed size and the data actually present
  // can be chosen independently.
  Png += Be(DataBytes) + "IDAT" + std::string(DataBytes, '\0') + Be(0);
  Png += Be(0) + "IEND" + Be(0);
  return Png;
}

// 20000 x 20000 pixels must be refused as too large and 10000 x 10000 with only 100 bytes of data
// as too short; each message must contain its reason, and the bitmap stays empty.
TEST(Bitmap, HugeOrUnderfilledPicturesAreRefusedBeforeDecoding) {
  TBitmap B;
  for (const auto& [Png, Why] :
       {std::pair{ClaimedPng(20000, 20000, 100000), std::string("the picture is too large")},
        std::pair{ClaimedPng(10000, 10000, 100), std::string("the image data is too short")}}) {
    TStringStream S(Png);
    try {
      B.LoadFromStream(S);
      ADD_FAILURE() << Why;
    } catch (const EInvalidGraphic& E) {
      // The message is searched in UTF-8 and printed whole when the reason is missing.
      EXPECT_NE(ToUtf8(E.Message()).find(Why), std::string::npos) << ToUtf8(E.Message());
    }
  }
  EXPECT_TRUE(B.Empty());
}

TEST(Bitmap, TransparencyIsBlendedOntoWhite) {
  // A 2 x 1 RGBA picture: opaque blue, and red at half coverage.
  const uint8_t Rgba[] = {0, 0, 255, 255, 255, 0, 0, 128};
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  Image.width = 2;
  Image.height = 1;
  Image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_PNG_SIZE_MAX gives an upper bound on the encoded size; the write sets Size to the
  // bytes actually used, and the string is cut to it afterwards.
  std::string Png(PNG_IMAGE_PNG_SIZE_MAX(Image), '\0');
  png_alloc_size_t Size = Png.size();
  // Zero for the row stride means rows packed at the image width; there is no colour map.
  ASSERT_NE(png_image_write_to_memory(&Image, Png.data(), &Size, 0, Rgba, 0, nullptr), 0);
  Png.resize(Size);
  TStringStream S(Png);
  TBitmap B;
  B.LoadFromStream(S);
  EXPECT_EQ(B.Canvas().Pixels(0, 0), kBlue);
  const TColor Half = B.Canvas().Pixels(1, 0);
  // Red stays full; green and blue lie between red's 0 and white's 255 (composited in linear
  // light, so above the 127 of a plain average).
  EXPECT_EQ(Half & 0xFF, 0xFFu);
  // Green sits in bits 8 to 15 and blue in bits 16 to 23 of a TColor.
  const TColor Green = (Half >> 8) & 0xFF, Blue = (Half >> 16) & 0xFF;
  EXPECT_EQ(Green, Blue);
  EXPECT_GT(Green, 120u);
  EXPECT_LT(Green, 220u);
}

}  // namespace
}  // namespace qbl
