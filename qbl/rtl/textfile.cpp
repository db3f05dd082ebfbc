// SPDX-License-Identifier: MIT
// TextFile: buffered Windows-1252 text files over POSIX descriptors.
#include "qbl/rtl/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

TextFile::~TextFile() {
  if (!IsOpen()) return;
  try {
    Close();
  } catch (const EInOutError&) {
    // A destructor cannot report it; Close() is the way to see write errors.
  }
}

void TextFile::Fail(int Code, const char* Action) const {
  RaiseInOutError(Code, Action, FFileName);
}

void TextFile::CheckClosed(const char* Action) const {
  if (IsOpen()) Fail(EBUSY, Action);
}

void TextFile::CheckMode(TMode Mode) const {
  if (FMode == Mode) return;
  if (FMode == tmClosed) Fail(EBADF, "File not open");
  Fail(EBADF, Mode == tmInput ? "File not open for input" : "File not open for output");
}

void TextFile::Assign(const String& FileName) {
  CheckClosed("Cannot assign a new name to the open file");
  FFileName = FileName;
}

// Any file already open is closed first, so a flush or close failure there raises before the new
// file is touched. A directory is refused (EISDIR). For output, a file without the owner write bit
// is refused (EACCES), and only a regular file opened without O_APPEND is truncated, so writing to
// a device or pipe leaves it as it is.
void TextFile::OpenFile(int Flags, TMode Mode, const char* Action) {
  Close();
  const std::string Path = ToHostPath(FFileName);
  const bool Writing = Mode == tmOutput;
  // O_TRUNC is applied by hand below, after the read-only test, so a refused Rewrite leaves
  // the file intact.
  const int Fd = detail::OpenFd(Path.c_str(), Flags, 0666);
  if (Fd < 0) Fail(errno, Action);
  struct stat St {};
  int Code = 0;
  if (::fstat(Fd, &St) != 0) {
    Code = errno;
  } else if (S_ISDIR(St.st_mode)) {
    Code = EISDIR;
  } else if (Writing && (St.st_mode & S_IWUSR) == 0) {
    Code = EACCES;
  } else if (Writing && (Flags & O_APPEND) == 0 && S_ISREG(St.st_mode) &&
             detail::RetryAfterSignal([&] { return ::ftruncate(Fd, 0); }) != 0) {
    Code = errno;
  }
  if (Code != 0) {
    // The descriptor is closed before raising so a refused open does not leak it; the close result
    // is ignored because the open's own error is the one reported.
    detail::TFd(Fd).Close();
    Fail(Code, Action);
  }
  // The object's state changes only after every check passed, so a failed open leaves it closed.
  FFd = Fd;
  FMode = Mode;
  FBuf.clear();
  FPos = 0;
}

void TextFile::Reset() {
  OpenFile(O_RDONLY, tmInput, "Cannot open file for reading");
}

void TextFile::Rewrite() {
  OpenFile(O_WRONLY | O_CREAT, tmOutput, "Cannot create file");
}

void TextFile::Append() {
  OpenFile(O_WRONLY | O_APPEND, tmOutput, "Cannot open file for appending");
}

// Only the bytes written are erased from the buffer, so after a failure the unwritten rest stays
// queued and a later Flush resumes from there.
void TextFile::Flush() {
  if (FMode != tmOutput) return;
  std::size_t Done = 0;
  const int Code = detail::WriteAll(FFd, FBuf.data(), FBuf.size(), Done);
  FBuf.erase(0, Done);
  if (Code != 0) Fail(Code, "Cannot write to file");
}

// A flush error wins over a close error. The object is marked closed and its buffer dropped before
// raising, so after a failed Close the file counts as closed and the unwritten bytes are lost.
void TextFile::Close() {
  if (!IsOpen()) return;
  int Code = 0;
  try {
    Flush();
  } catch (const EInOutError& E) {
    Code = E.ErrorCode();
  }
  const int Closed = detail::TFd(FFd).Close();
  if (Code == 0) Code = Closed;
  FFd = -1;
  FMode = tmClosed;
  FBuf.clear();
  FPos = 0;
  if (Code != 0) Fail(Code, "Cannot close file");
}

void TextFile::Erase() {
  CheckClosed("Cannot erase the open file");
  const std::string Path = ToHostPath(FFileName);
  if (IsReadOnlyFile(FFileName)) Fail(EACCES, "Cannot erase file");
  if (::unlink(Path.c_str()) != 0) Fail(errno, "Cannot erase file");
}

void TextFile::Rename(const String& NewName) {
  CheckClosed("Cannot rename the open file");
  const std::string From = ToHostPath(FFileName);
  const std::string To = ToHostPath(NewName);
  if (IsReadOnlyFile(FFileName)) Fail(EACCES, "Cannot rename file");
  // Never replaces an existing file.
  const int Code = RenameEntry(From, To);
  if (Code != 0) Fail(Code, "Cannot rename file");
  FFileName = NewName;
}

// True while unread bytes remain; otherwise reads one chunk of at most kBufferSize bytes into a
// buffer cut to what arrived, and a read of 0 bytes means end of file.
bool TextFile::Fill() {
  if (FPos < FBuf.size()) return true;
  FBuf.resize(kBufferSize);
  FPos = 0;
  const ssize_t N = detail::RetryAfterSignal([&] { return ::read(FFd, FBuf.data(), kBufferSize); });
  if (N < 0) {
    const int Code = errno;
    FBuf.clear();
    Fail(Code, "Cannot read from file");
  }
  FBuf.resize(static_cast<std::size_t>(N));
  return N > 0;
}

bool TextFile::Eof() {
  CheckMode(tmInput);
  return !Fill();
}

bool TextFile::Eoln() {
  CheckMode(tmInput);
  if (!Fill()) return true;
  // Fill returning true guarantees FPos < FBuf.size() here.
  const char C = FBuf[FPos];
  return C == '\r' || C == '\n';
}

Char TextFile::ReadChar() {
  CheckMode(tmInput);
  // At end of file this gives character 0, not an error.
  if (!Fill()) return 0;
  return AnsiCharToChar(static_cast<uint8_t>(FBuf[FPos++]));
}

// A line ends at CR, LF or CRLF. For "ab\r\ncd", Line becomes "ab" and reading resumes at 'c'. A
// line running past the buffer's end refills and keeps appending.
void TextFile::ReadLn(String& Line) {
  CheckMode(tmInput);
  Line.clear();
  while (Fill()) {
    // Take the run of ordinary bytes up to the next line end in one step.
    std::size_t End = FPos;
    while (End < FBuf.size() && FBuf[End] != '\r' && FBuf[End] != '\n') ++End;
    for (std::size_t I = FPos; I < End; ++I) Line += AnsiCharToChar(static_cast<uint8_t>(FBuf[I]));
    FPos = End;
    if (End == FBuf.size()) continue;
    const char Ender = FBuf[FPos++];
    // Fill may load a new chunk here (FPos then 0), so a CRLF split across two reads is still
    // taken as one line end.
    if (Ender == '\r' && Fill() && FBuf[FPos] == '\n') ++FPos;
    return;
  }
}

void TextFile::ReadLn() {
  String Discard;
  ReadLn(Discard);
}

void TextFile::WriteValue(StringView S) {
  CheckMode(tmOutput);
  const std::string Bytes = StringToAnsi(S);
  WriteBytes(Bytes.data(), Bytes.size());
}

void TextFile::WriteBytes(const char* Bytes, std::size_t Count) {
  CheckMode(tmOutput);
  FBuf.append(Bytes, Count);
  // The whole buffer, not just the part beyond kBufferSize, is written when it reaches the limit.
  if (FBuf.size() >= kBufferSize) Flush();
}

}  // namespace qbl
