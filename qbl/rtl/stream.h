// SPDX-License-Identifier: MIT
// Byte streams of the runtime layer: memory, file, string, descriptor and std::iostream streams.
//
// A `TStream` is a sequence of bytes with a current position. `Read` transfers up to the
// requested number of bytes and returns how many it transferred; it returns fewer only at the end
// of the data (0 there), never because a pipe delivered a partial block. `ReadBuffer` and
// `WriteBuffer` insist on the full count and raise `EReadError` / `EWriteError` otherwise.
//
// Streams that cannot seek (a pipe, a socket, a std::istream without seek support) raise
// `EStreamError` from `Seek`, `Position`, `SetPosition` and `Size`; reading and writing work.
// `CanSeek` tells beforehand, without raising. `UnreadMemory` lets a reader take the bytes of a
// stream that holds them in memory without copying them through `Read`.
//
//   TMemoryStream M;
//   M.WriteBuffer("abc", 3);
//   M.SetPosition(0);
//   char B[3];
//   M.ReadBuffer(B, 3);
//
// Thread safety: one thread at a time per stream.
#ifndef QBL_RTL_STREAM_H
#define QBL_RTL_STREAM_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Where a `Seek` offset counts from.
enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

// Open modes of `TFileStream`: one access mode, optionally or-ed with one share mode.
// `fmCreate` creates the file or empties an existing one and opens it for reading and writing.
inline constexpr uint16_t fmCreate = 0xFF00;
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
// Share modes. On this host they are advisory `flock` locks, so they bind only other openers
// that lock as well (every qbl file stream does): `fmShareExclusive` and `fmShareDenyRead` take
// an exclusive lock, `fmShareDenyWrite` a shared one, `fmShareCompat` and `fmShareDenyNone` none.
// A lock that another opener holds makes the open fail with `EFOpenError`.
inline constexpr uint16_t fmShareCompat = 0x0000;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyRead = 0x0030;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

// The abstract byte stream.
// Thread safety: one thread at a time.
class QBL_API TStream : public TObject {
 public:
  // Reads up to Count bytes into Buffer; returns the number read, fewer than Count only at the
  // end of the data, 0 there or when Count <= 0. OS failures raise EReadError.
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  // Writes up to Count bytes; returns the number written (fewer when the stream cannot take
  // more, 0 when it does not take writes at all).
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // Moves the position and returns the new one. Raises EStreamError when the stream cannot
  // seek or the target is before the start.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  // The size in bytes; EStreamError when the stream cannot seek. The base seeks to the end and
  // back.
  virtual int64_t Size();
  // Changes the size (streams that support it); the base raises EStreamError.
  virtual void SetSize(int64_t NewSize);

  // True when the stream, as it is now, can seek: Position, Size and Seek within its data work.
  // False when they would raise EStreamError "Stream does not support seeking" (a pipe, a
  // socket, a std::stream without positions). Never raises. A seek before the start raises
  // either way. The base answers whether a seek by 0 from the current position succeeds, so a
  // stream class that does not override it still answers correctly.
  virtual bool CanSeek() const noexcept;
  // The bytes from the current position to the end when the stream keeps its contents in memory
  // and Read copies them from there; empty for every other stream, and at or beyond the end.
  // A reader may take bytes from the front of the view instead of calling Read and then move
  // the position past them with Seek(Count, soCurrent): the outcome is the same. The view is
  // valid until the stream is written, resized or destroyed. The base returns an empty view; a
  // class derived from a stream with a view that changes what Read delivers must return an
  // empty view too.
  virtual std::span<const uint8_t> UnreadMemory() const noexcept { return {}; }

  // The current position (Seek(0, soCurrent)).
  int64_t Position() { return Seek(0, soCurrent); }
  // Sets the position (Seek(Pos, soBeginning)).
  void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }

  // Reads exactly Count bytes; EReadError "Stream read error" when fewer arrive (the bytes that
  // did arrive are in Buffer and the position is after them).
  void ReadBuffer(void* Buffer, int64_t Count);
  // Writes exactly Count bytes; EWriteError "Stream write error" when fewer are taken.
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes from Source's current position (Count 0: from its start to its end);
  // returns the number copied. Raises EReadError when Source has fewer than Count bytes left.
  int64_t CopyFrom(TStream& Source, int64_t Count);
};

// A stream over a growable block of memory. The position may be set beyond the end; a write
// there fills the gap with zeros.
// Thread safety: one thread at a time.
class QBL_API TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  // Resizes the block (new bytes are zero); the position is kept, even beyond the new end.
  void SetSize(int64_t NewSize) override;
  // Always true.
  bool CanSeek() const noexcept override { return true; }
  std::span<const uint8_t> UnreadMemory() const noexcept override;

  // The bytes of the stream; valid until the next write or resize.
  uint8_t* Memory() noexcept { return reinterpret_cast<uint8_t*>(FData.data()); }
  const uint8_t* Memory() const noexcept { return reinterpret_cast<const uint8_t*>(FData.data()); }
  // Empties the stream and sets the position to 0.
  void Clear() noexcept;
  // Replaces the contents with the rest of Stream (from its current position); position 0.
  void LoadFromStream(TStream& Stream);
  // Writes the whole contents to Stream (whatever this stream's position).
  void SaveToStream(TStream& Stream) const;
  // The same with a file; errors raise EFOpenError, EReadError or EWriteError.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;

 protected:
  // Starts with the given bytes, positioned at 0.
  explicit TMemoryStream(std::string Data) noexcept : FData(std::move(Data)) {}
  // All bytes of the stream.
  const std::string& Bytes() const noexcept { return FData; }

 private:
  // A std::string rather than a byte vector so that a string stream can hand out its bytes as
  // one without copying them.
  std::string FData;
  int64_t FPosition = 0;
};

// A memory stream over 8-bit bytes that starts with, and hands out, a std::string.
// Thread safety: one thread at a time.
class QBL_API TStringStream : public TMemoryStream {
 public:
  // Starts with the given bytes, positioned at 0.
  explicit TStringStream(std::string Data = {}) noexcept : TMemoryStream(std::move(Data)) {}
  // All bytes of the stream.
  const std::string& DataString() const noexcept { return Bytes(); }
};

// A stream over a POSIX file descriptor: a file, a pipe or a socket. Read and Write retry after
// interruptions and partial transfers. On a descriptor that cannot seek (ESPIPE), Seek,
// Position and Size raise EStreamError.
// Thread safety: one thread at a time.
class QBL_API THandleStream : public TStream {
 public:
  // Uses Handle; closes it on destruction only when OwnsHandle is set.
  explicit THandleStream(int Handle, bool OwnsHandle = false) noexcept
      : FHandle(Handle), FOwnsHandle(OwnsHandle) {}
  ~THandleStream() override;
  THandleStream(const THandleStream&) = delete;
  THandleStream& operator=(const THandleStream&) = delete;

  int64_t Read(void* Buffer, int64_t Count) override;
  // Returns fewer bytes than Count when the OS refuses more (disk full, closed pipe).
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // Truncates or extends the file (EStreamError on failure).
  void SetSize(int64_t NewSize) override;
  // True when the descriptor has a position (a file or a device, not a pipe or a socket).
  bool CanSeek() const noexcept override;
  int Handle() const noexcept { return FHandle; }

 protected:
  THandleStream() = default;
  void Adopt(int Handle) noexcept {
    FHandle = Handle;
    FOwnsHandle = true;
  }

 private:
  int FHandle = -1;
  bool FOwnsHandle = false;
};

// A stream over a named file. `Mode` is one of fmCreate, fmOpenRead, fmOpenWrite,
// fmOpenReadWrite, or-ed with a share mode. A file whose owner-write permission is clear is
// never opened for writing or emptied, not even for root. Failures raise EFOpenError: "Cannot
// open file \"<name>\". <reason>" (or "Cannot create file ..." for fmCreate).
// Thread safety: one thread at a time.
class QBL_API TFileStream : public THandleStream {
 public:
  TFileStream(const String& FileName, uint16_t Mode);
  // The name the stream was opened with.
  const String& FileName() const noexcept { return FFileName; }

 private:
  String FFileName;
};

// An input-only stream over a std::istream (not owned). Write takes nothing (so WriteBuffer
// raises EWriteError); Seek works when the std::istream can seek, else raises EStreamError.
// Thread safety: one thread at a time.
class QBL_API TIStreamAdapter : public TStream {
 public:
  explicit TIStreamAdapter(std::istream& In) noexcept : FIn(In) {}
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // True when the std::istream reports a read position (and is not bad).
  bool CanSeek() const noexcept override;

 private:
  std::istream& FIn;
};

// An output-only stream over a std::ostream (not owned). Read delivers nothing; Seek works when
// the std::ostream can seek, else raises EStreamError. A failed write returns 0.
// Thread safety: one thread at a time.
class QBL_API TOStreamAdapter : public TStream {
 public:
  explicit TOStreamAdapter(std::ostream& Out) noexcept : FOut(Out) {}
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // True when the std::ostream reports a write position (and no write has failed).
  bool CanSeek() const noexcept override;

 private:
  std::ostream& FOut;
};

}  // namespace qbl

#endif  // QBL_RTL_STREAM_H
