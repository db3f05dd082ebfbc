// Bitmaps as PNG files and streams, through libpng's simplified interface.
#include <png.h>

#include <array>
#include <cstring>
#include <string>

#include "qbl/rtl/bitmap.h"

namespace qbl {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger pictures are refused as invalid rather than tried (4 GiB of pixels).
constexpr uint64_t kMaxPixels = uint64_t{1} << 30;

[[noreturn]] void Invalid(const std::string& Why) {
  throw EInvalidGraphic(u"Invalid PNG image: " + FromUtf8(Why));
}

// Appends Count bytes of Stream to Bytes; a stream that ends first makes the image invalid.
void ReadInto(TStream& Stream, std::string& Bytes, uint64_t Count) {
  char Buffer[1 << 16];
  while (Count > 0) {
    const auto Want = static_cast<int64_t>(std::min<uint64_t>(Count, sizeof Buffer));
    const int64_t Got = Stream.Read(Buffer, Want);
    if (Got <= 0) Invalid("the data ends early");
    Bytes.append(Buffer, static_cast<std::size_t>(Got));
    Count -= static_cast<uint64_t>(Got);
  }
}

// The bytes of one PNG picture: the signature and every chunk up to IEND, read chunk by chunk
// so that the stream stands right after the picture.
std::string ReadPngBytes(TStream& Stream) {
  std::string Bytes;
  ReadInto(Stream, Bytes, kSignature.size());
  if (std::memcmp(Bytes.data(), kSignature.data(), kSignature.size()) != 0)
    Invalid("not a PNG file");
  for (;;) {
    const std::size_t Head = Bytes.size();
    ReadInto(Stream, Bytes, 8);
    const auto* H = reinterpret_cast<const uint8_t*>(Bytes.data() + Head);
    const uint32_t Length =
        uint32_t{H[0]} << 24 | uint32_t{H[1]} << 16 | uint32_t{H[2]} << 8 | H[3];
    if (Length > 0x7FFFFFFFu) Invalid("chunk length out of range");
    ReadInto(Stream, Bytes, uint64_t{Length} + 4);  // data and CRC
    if (std::memcmp(H + 4, "IEND", 4) == 0) return Bytes;
  }
}

}  // namespace

void TBitmap::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead);
  LoadFromStream(Stream);
}

void TBitmap::LoadFromStream(TStream& Stream) {
  const std::string Bytes = ReadPngBytes(Stream);
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size()) == 0)
    Invalid(Image.message);
  if (static_cast<uint64_t>(Image.width) * Image.height > kMaxPixels) {
    png_image_free(&Image);
    Invalid("the picture is too large");
  }
  Image.format = PNG_FORMAT_BGR;
  std::string Bgr;
  try {
    Bgr.resize(PNG_IMAGE_SIZE(Image));
  } catch (...) {
    png_image_free(&Image);
    throw;
  }
  const png_color White{255, 255, 255};
  if (png_image_finish_read(&Image, &White, Bgr.data(), 0, nullptr) == 0) Invalid(Image.message);

  std::vector<uint32_t> Pixels(static_cast<std::size_t>(Image.width) * Image.height);
  const auto* Src = reinterpret_cast<const uint8_t*>(Bgr.data());
  for (uint32_t& P : Pixels) {
    P = uint32_t{Src[0]} | uint32_t{Src[1]} << 8 | uint32_t{Src[2]} << 16;
    Src += 3;
  }
  FPixels = std::move(Pixels);
  FWidth = static_cast<int32_t>(Image.width);
  FHeight = static_cast<int32_t>(Image.height);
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
