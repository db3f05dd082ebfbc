// SPDX-License-Identifier: MIT
// TStream and its memory (and string), descriptor, file and std::iostream implementations.
#include "qbl/rtl/stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qbl/rtl/sysio_internal.h"

namespace qbl {
namespace {

// The block size for CopyFrom and LoadFromStream.
constexpr int64_t kCopyBlock = 64 * 1024;

[[noreturn]] void RaiseCannotSeek() {
  throw EStreamError(u"Stream does not support seeking");
}

[[noreturn]] void RaiseSeekBeforeStart() {
  throw EStreamError(u"Cannot seek before the start of the stream");
}

String SysMessage(int Code) {
  // Turns an errno code into the system's text.
  return FromUtf8(std::strerror(Code));
}

// The new position of a stream of the given size that stands at Pos.
int64_t SeekTarget(int64_t Pos, int64_t Size, int64_t Offset, TSeekOrigin Origin) {
  int64_t Base = 0;
  if (Origin == soCurrent) Base = Pos;
  if (Origin == soEnd) Base = Size;
  const int64_t Target = Base + Offset;
  // Positions past the end are allowed; only a negative target is refused. For example, Pos 10,
  // Size 20, Offset -5 from soEnd gives 15.
  if (Target < 0) RaiseSeekBeforeStart();
  return Target;
}

// True when Buffer reports a position for Which; a buffer that raises cannot.
bool CanTell(std::streambuf* Buffer, std::ios::openmode Which) noexcept {
  if (Buffer == nullptr) return false;
  try {
    // Asking for the current position moves nothing. -1 means no position, and a buffer may throw,
    // which noexcept must not let out.
    return Buffer->pubseekoff(0, std::ios::cur, Which) != std::streampos(-1);
  } catch (...) {
    return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TStream
// ---------------------------------------------------------------------------------------------

int64_t TStream::Size() {
  const int64_t Pos = Seek(0, soCurrent);
  const int64_t End = Seek(0, soEnd);
  // The size comes from a seek to the end and back, so a stream that cannot seek raises here.
  Seek(Pos, soBeginning);
  return End;
}

bool TStream::CanSeek() const noexcept {
  // A seek by 0 from the current position moves nothing, so asking through it leaves the stream
  // as it was.
  try {
    // Seek is not const, so the const check casts it away.
    const_cast<TStream*>(this)->Seek(0, soCurrent);
    return true;
  } catch (...) {
    return false;
  }
}

void TStream::SetSize(int64_t) {
  throw EStreamError(u"Stream does not support resizing");
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  auto* P = static_cast<uint8_t*>(Buffer);
  int64_t Done = 0;
  while (Done < Count) {
    const int64_t N = Read(P + Done, Count - Done);
    // Short reads are repeated. A read of 0 or less before Count is reached raises, with the bytes
    // already read left in Buffer.
    if (N <= 0) throw EReadError(u"Stream read error");
    Done += N;
  }
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  const auto* P = static_cast<const uint8_t*>(Buffer);
  int64_t Done = 0;
  while (Done < Count) {
    const int64_t N = Write(P + Done, Count - Done);
    // Short writes are repeated; a write of 0 or less raises.
    if (N <= 0) throw EWriteError(u"Stream write error");
    Done += N;
  }
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    // A Count of 0 means the whole source, read from its start.
    Source.SetPosition(0);
    Count = Source.Size();
  }
  // The block is at most 64 KiB, and smaller for a small copy.
  std::vector<uint8_t> Block(static_cast<std::size_t>(std::min(Count, kCopyBlock)));
  int64_t Done = 0;
  while (Done < Count) {
    const int64_t N = std::min(Count - Done, kCopyBlock);
    // ReadBuffer raises when the source ends early, so either Count bytes are copied or an
    // exception leaves.
    Source.ReadBuffer(Block.data(), N);
    WriteBuffer(Block.data(), N);
    Done += N;
  }
  return Done;
}

// ---------------------------------------------------------------------------------------------
// TMemoryStream
// ---------------------------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  const int64_t Size = static_cast<int64_t>(FData.size());
  // A position at or past the end reads nothing.
  if (Count <= 0 || FPosition >= Size) return 0;
  const int64_t N = std::min(Count, Size - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(N));
  FPosition += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  const auto End = static_cast<std::size_t>(FPosition + Count);
  // Writing past the end grows the data; resizing zero-fills any gap between the old end and the
  // position.
  if (End > FData.size()) FData.resize(End);
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // The position may go past the end; Read then returns 0 and Write fills the gap.
  FPosition = SeekTarget(FPosition, Size(), Offset, Origin);
  return FPosition;
}

std::span<const uint8_t> TMemoryStream::UnreadMemory() const noexcept {
  const auto Size = static_cast<int64_t>(FData.size());
  // Empty when the position is at or past the end.
  if (FPosition >= Size) return {};
  return {Memory() + FPosition, static_cast<std::size_t>(Size - FPosition)};
}

void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError(u"Invalid stream size");
  // The position is left as it was, and may now lie past the end.
  FData.resize(static_cast<std::size_t>(NewSize));
}

void TMemoryStream::Clear() noexcept {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  // Clear resets the position to 0. Appending does not move it, so the loaded data is read from
  // the start.
  Clear();
  char Block[kCopyBlock];
  for (;;) {
    // Reading starts at Stream's current position and stops at the first read of 0 or less.
    const int64_t N = Stream.Read(Block, kCopyBlock);
    if (N <= 0) break;
    FData.append(Block, static_cast<std::size_t>(N));
  }
}

void TMemoryStream::SaveToStream(TStream& Stream) const {
  // Writes all of the data, whatever the position.
  Stream.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  // The shared lock keeps other writers' exclusive locks away while the file is read.
  TFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(F);
}

void TMemoryStream::SaveToFile(const String& FileName) const {
  // fmCreate creates the file or empties an existing one.
  TFileStream F(FileName, fmCreate);
  SaveToStream(F);
}

// ---------------------------------------------------------------------------------------------
// THandleStream, TFileStream
// ---------------------------------------------------------------------------------------------

THandleStream::~THandleStream() {
  // A descriptor that was not adopted is left open.
  if (FOwnsHandle) detail::TFd(FHandle).Close();
}

int64_t THandleStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  std::size_t Got = 0;
  const int Code = detail::ReadAll(FHandle, Buffer, static_cast<std::size_t>(Count), Got);
  // A nonzero code raises with the system text; otherwise the count read is returned.
  if (Code != 0) throw EReadError(u"Stream read error: " + SysMessage(Code));
  return static_cast<int64_t>(Got);
}

int64_t THandleStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  std::size_t Done = 0;
  // Only Done reports failure here; WriteBuffer raises EWriteError when it comes back 0.
  detail::WriteAll(FHandle, Buffer, static_cast<std::size_t>(Count), Done);
  return static_cast<int64_t>(Done);
}

int64_t THandleStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t R = ::lseek(FHandle, static_cast<off_t>(Offset), Whence);
  if (R < 0) {
    // Whence is always valid here, so EINVAL means the target lay before the start; other errors,
    // such as a pipe's, mean no seeking at all.
    if (errno == EINVAL) RaiseSeekBeforeStart();
    RaiseCannotSeek();
  }
  return R;
}

bool THandleStream::CanSeek() const noexcept {
  // lseek fails on pipes and sockets, which cannot seek.
  return ::lseek(FHandle, 0, SEEK_CUR) >= 0;
}

void THandleStream::SetSize(int64_t NewSize) {
  if (detail::RetryAfterSignal([&] { return ::ftruncate(FHandle, static_cast<off_t>(NewSize)); }) !=
      0) {
    // The message uses errno from the failed ftruncate.
    throw EStreamError(u"Cannot change the stream size: " + SysMessage(errno));
  }
}

TFileStream::TFileStream(const String& FileName, uint16_t Mode) : FFileName(FileName) {
  // The high byte holds fmCreate, the low two bits the access and bits 4..7 the sharing.
  const bool Create = (Mode & 0xFF00) == fmCreate;
  const int Access = Mode & 0x0003;
  const int Share = Mode & 0x00F0;
  // Creating always counts as writing, so a read-only file is refused before truncation.
  const bool Writing = Create || Access == fmOpenWrite || Access == fmOpenReadWrite;
  const std::string Path = ToHostPath(FileName);

  // The message says "create" or "open" as the mode asked, with the system text for Code.
  auto Fail = [&](int Code) {
    throw EFOpenError(String(Create ? u"Cannot create file \"" : u"Cannot open file \"") +
                      FileName + u"\". " + SysMessage(Code));
  };

  // The descriptor is not inherited by programs started with exec.
  int Flags = O_CLOEXEC;
  if (Create) {
    // Never O_TRUNC here: a read-only file must be refused before it loses its contents.
    Flags |= O_RDWR | O_CREAT;
  } else if (Access == fmOpenWrite) {
    Flags |= O_WRONLY;
  } else if (Access == fmOpenReadWrite) {
    Flags |= O_RDWR;
  } else {
    Flags |= O_RDONLY;
  }
  // The process's umask trims the mode 0666 for a new file.
  const int Fd = detail::OpenFd(Path.c_str(), Flags, 0666);
  if (Fd < 0) Fail(errno);
  Adopt(Fd);

  struct stat St {};
  if (::fstat(Fd, &St) != 0) Fail(errno);
  if (S_ISDIR(St.st_mode)) Fail(EISDIR);
  // A file without the owner's write bit is refused for writing even when open allowed it.
  if (Writing && (St.st_mode & S_IWUSR) == 0) Fail(EACCES);

  int Lock = 0;
  if (Share == fmShareExclusive || Share == fmShareDenyRead) Lock = LOCK_EX;
  if (Share == fmShareDenyWrite) Lock = LOCK_SH;
  // flock is advisory and non-blocking; a lock held elsewhere is reported as EBUSY.
  if (Lock != 0 && ::flock(Fd, Lock | LOCK_NB) != 0) Fail(errno == EWOULDBLOCK ? EBUSY : errno);

  // Only regular files are emptied, and only after every check and the lock passed; devices and
  // pipes are left as they are.
  if (Create && S_ISREG(St.st_mode) &&
      detail::RetryAfterSignal([&] { return ::ftruncate(Fd, 0); }) != 0) {
    Fail(errno);
  }
}

// ---------------------------------------------------------------------------------------------
// std::iostream adapters
// ---------------------------------------------------------------------------------------------

int64_t TIStreamAdapter::Read(void* Buffer, int64_t Count) {
  // Once the stream has failed or reached the end, every read returns 0 until Seek clears the
  // state.
  if (Count <= 0 || !FIn.good()) return 0;
  FIn.read(static_cast<char*>(Buffer), static_cast<std::streamsize>(Count));
  const int64_t N = FIn.gcount();
  // A short read sets eofbit and failbit; clear them so Seek keeps working.
  if (FIn.eof()) FIn.clear(std::ios::eofbit);
  // clear(eofbit) leaves exactly eofbit set, dropping failbit, so the next Read still returns 0.
  return N;
}

int64_t TIStreamAdapter::Seek(int64_t Offset, TSeekOrigin Origin) {
  // seekg fails while failbit is set, so the end-of-file and fail bits are cleared first.
  FIn.clear(FIn.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
  const auto Dir = Origin == soBeginning ? std::ios::beg
                   : Origin == soCurrent ? std::ios::cur
                                         : std::ios::end;
  // A position query uses tellg alone, without seekg.
  if (Origin == soCurrent && Offset == 0) {
    const auto P = FIn.tellg();
    if (P < 0) RaiseCannotSeek();
    return P;
  }
  FIn.seekg(Offset, Dir);
  const auto P = FIn.tellg();
  if (!FIn || P < 0) {
    // Every flag, badbit included, is cleared before raising, so the stream can still be used
    // after a failed seek.
    FIn.clear();
    RaiseCannotSeek();
  }
  return P;
}

bool TIStreamAdapter::CanSeek() const noexcept {
  // What Seek(0, soCurrent) asks, without touching the stream's state.
  return !FIn.bad() && CanTell(FIn.rdbuf(), std::ios::in);
}

int64_t TOStreamAdapter::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0 || !FOut.good()) return 0;
  FOut.write(static_cast<const char*>(Buffer), static_cast<std::streamsize>(Count));
  // A failed or partly failed write counts as no bytes, which makes WriteBuffer raise.
  return FOut.good() ? Count : 0;
}

int64_t TOStreamAdapter::Seek(int64_t Offset, TSeekOrigin Origin) {
  if (Origin == soCurrent && Offset == 0) {
    const auto P = FOut.tellp();
    if (P < 0) RaiseCannotSeek();
    return P;
  }
  const auto Dir = Origin == soBeginning ? std::ios::beg
                   : Origin == soCurrent ? std::ios::cur
                                         : std::ios::end;
  FOut.seekp(Offset, Dir);
  const auto P = FOut.tellp();
  if (!FOut || P < 0) {
    // A failed seek clears the error state before raising, as on the input side.
    FOut.clear();
    RaiseCannotSeek();
  }
  return P;
}

bool TOStreamAdapter::CanSeek() const noexcept {
  // A failed output stream is not seekable, whatever its buffer reports.
  return !FOut.fail() && CanTell(FOut.rdbuf(), std::ios::out);
}

}  // namespace qbl
