// SPDX-License-Identifier: MIT
// Bitmaps as PNG files and streams, through libpng's simplified interface.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "qbl/rtl/bitmap.h"

namespace qbl {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger pictures are refused as invalid rather than tried (16384 x 16384, 1 GiB of pixels).
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;
// Deflate packs at most about 1032 bytes into one, so image data shorter than its picture
// needs by that factor cannot be complete.
constexpr uint64_t kMaxDeflateRatio = 1032;

[[noreturn]] void Invalid(const std::string& Why) {
  throw EInvalidGraphic(u"Invalid PNG image: " + FromUtf8(Why));
}

uint32_t BigEndian32(const char* P) {
  const auto* U = reinterpret_cast<const uint8_t*>(P);
  return uint32_t{U[0]} << 24 | uint32_t{U[1]} << 16 | uint32_t{U[2]} << 8 | U[3];
}

// Appends Count bytes of Stream to Bytes; a stream that ends first makes the image invalid.
// The pieces grow with what has arrived, so a length that the data does not back costs little.
void ReadInto(TStream& Stream, std::string& Bytes, uint64_t Count) {
  constexpr uint64_t kFirstPiece = 4096;
  while (Count > 0) {
    const std::size_t Old = Bytes.size();
    const auto Want =
        static_cast<std::size_t>(std::min(Count, std::max<uint64_t>(kFirstPiece, Old)));
    Bytes.resize(Old + Want);
    const int64_t Got = Stream.Read(Bytes.data() + Old, static_cast<int64_t>(Want));
    if (Got <= 0) Invalid("the data ends early");
    Bytes.resize(Old + static_cast<std::size_t>(Got));
    Count -= static_cast<uint64_t>(Got);
  }
}

// One PNG picture as it stands in a file, with what its header and chunks tell before decoding.
struct TPngFile {
  std::string Bytes;
  uint64_t Width = 0, Height = 0;
  uint64_t ImageData = 0;  // the bytes of the IDAT chunks
};

// Reads the signature and every chunk up to IEND, chunk by chunk, so that the stream stands
// right after the picture; refuses pictures too large to hold and image data too short to
// fill its picture before anything is decoded.
TPngFile ReadPngFile(TStream& Stream) {
  TPngFile Png;
  std::string& Bytes = Png.Bytes;
  ReadInto(Stream, Bytes, kSignature.size());
  if (std::memcmp(Bytes.data(), kSignature.data(), kSignature.size()) != 0)
    Invalid("not a PNG file");
  for (;;) {
    const std::size_t Head = Bytes.size();
    ReadInto(Stream, Bytes, 8);
    const uint32_t Length = BigEndian32(Bytes.data() + Head);
    if (Length > 0x7FFFFFFFu) Invalid("chunk length out of range");
    ReadInto(Stream, Bytes, uint64_t{Length} + 4);  // data and CRC
    const char* Type = Bytes.data() + Head + 4;
    if (std::memcmp(Type, "IHDR", 4) == 0 && Length >= 8) {
      Png.Width = BigEndian32(Type + 4);
      Png.Height = BigEndian32(Type + 8);
    } else if (std::memcmp(Type, "IDAT", 4) == 0) {
      Png.ImageData += Length;
    } else if (std::memcmp(Type, "IEND", 4) == 0) {
      break;
    }
  }
  if (Png.Width * Png.Height > kMaxPixels) Invalid("the picture is too large");
  // At least a filter byte and a bit per pixel on every row.
  if (Png.Height * (1 + (Png.Width + 7) / 8) > kMaxDeflateRatio * Png.ImageData + 1024)
    Invalid("the image data is too short for the picture");
  return Png;
}

}  // namespace

void TBitmap::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead);
  LoadFromStream(Stream);
}

void TBitmap::LoadFromStream(TStream& Stream) {
  const TPngFile Png = ReadPngFile(Stream);
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&Image, Png.Bytes.data(), Png.Bytes.size()) == 0)
    Invalid(Image.message);
  Image.format = PNG_FORMAT_BGR;
  const uint32_t W = Image.width, H = Image.height;
  std::vector<uint32_t> Pixels;
  try {
    Pixels.resize(static_cast<std::size_t>(W) * H);
  } catch (...) {
    png_image_free(&Image);
    throw;
  }
  // Each row is decoded as 3-byte pixels at the start of its 4-byte row, then spread out from
  // the right so that no pixel is overwritten before it is read.
  const png_color White{255, 255, 255};
  auto* Base = reinterpret_cast<uint8_t*>(Pixels.data());
  if (png_image_finish_read(&Image, &White, Base, static_cast<png_int_32>(4 * W), nullptr) == 0)
    Invalid(Image.message);
  for (uint32_t Y = 0; Y < H; ++Y) {
    uint8_t* Row = Base + static_cast<std::size_t>(Y) * W * 4;
    for (uint32_t X = W; X-- > 0;) {
      const uint8_t* P = Row + 3 * static_cast<std::size_t>(X);
      const uint32_t Pixel = uint32_t{P[0]} | uint32_t{P[1]} << 8 | uint32_t{P[2]} << 16;
      std::memcpy(Row + 4 * static_cast<std::size_t>(X), &Pixel, 4);
    }
  }
  FPixels = std::move(Pixels);
  FWidth = static_cast<int32_t>(W);
  FHeight = static_cast<int32_t>(H);
  FCanvas.SetSurface(FPixels.data(), FWidth, FHeight);
}

void TBitmap::SaveToFile(const String& FileName) const {
  TMemoryStream Png;
  SaveToStream(Png);
  TFileStream Stream(FileName, fmCreate);
  Stream.WriteBuffer(Png.Memory(), Png.Size());
}

void TBitmap::SaveToStream(TStream& Stream) const {
  if (Empty()) throw EInvalidGraphic(u"Cannot write an empty bitmap as PNG");
  std::string Bgr(FPixels.size() * 3, '\0');
  auto* Dst = reinterpret_cast<uint8_t*>(Bgr.data());
  for (const uint32_t P : FPixels) {
    Dst[0] = static_cast<uint8_t>(P);
    Dst[1] = static_cast<uint8_t>(P >> 8);
    Dst[2] = static_cast<uint8_t>(P >> 16);
    Dst += 3;
  }
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  Image.width = static_cast<png_uint_32>(FWidth);
  Image.height = static_cast<png_uint_32>(FHeight);
  Image.format = PNG_FORMAT_BGR;
  std::string Png(PNG_IMAGE_PNG_SIZE_MAX(Image), '\0');
  png_alloc_size_t Size = Png.size();
  if (png_image_write_to_memory(&Image, Png.data(), &Size, 0, Bgr.data(), 0, nullptr) == 0)
    throw EInvalidGraphic(u"Cannot write PNG image: " + FromUtf8(Image.message));
  Stream.WriteBuffer(Png.data(), static_cast<int64_t>(Size));
}

}  // namespace qbl
