// SPDX-License-Identifier: MIT
// Text files of the runtime layer: buffered line and character I/O in Windows-1252.
//
// A `TextFile` is assigned a name, then opened for reading (`Reset`), for writing from scratch
// (`Rewrite`) or for adding at the end (`Append`). Characters cross the file boundary as
// Windows-1252 bytes: a byte becomes its code page character on reading; a character outside
// the code page is written as "?". `WriteLn` ends lines with CR LF; on reading, CR LF, a lone LF
// and a lone CR each end a line.
//
// Every failure raises `EInOutError` whose `ErrorCode()` is the errno value (EBADF for a file
// that is not open or not open in the needed direction) and whose message names the file. A
// file whose owner-write permission is clear is never opened for writing, erased or renamed, not
// even by root (EACCES).
//
//   TextFile F;
//   F.Assign(u"/tmp/a.txt");
//   F.Rewrite();
//   F.WriteLn(u"x = ", 42);
//   F.Close();
//   F.Reset();
//   String Line;
//   while (!F.Eof()) F.ReadLn(Line);
#ifndef QBL_RTL_TEXTFILE_H
#define QBL_RTL_TEXTFILE_H

#include <concepts>
#include <cstdint>
#include <string>

#include "qbl/rtl/api.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Thread safety: one thread at a time.
class QBL_API TextFile {
 public:
  TextFile() = default;
  // Closes the file if it is open (write errors at that point are lost; call Close to see them).
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Sets the file name for the next open; EInOutError (EBUSY) while the file is open.
  void Assign(const String& FileName);
  // The assigned name.
  const String& FileName() const noexcept { return FFileName; }

  // Opens the assigned file for reading from its start (closing it first if open).
  void Reset();
  // Creates the file, or empties an existing one, and opens it for writing (closing it first if
  // open). A read-only file raises EACCES and keeps its contents.
  void Rewrite();
  // Opens an existing file for writing at its end (closing it first if open); a missing file
  // raises ENOENT, a read-only one EACCES.
  void Append();
  // Writes what is buffered and closes the file; does nothing when it is not open.
  void Close();
  // Writes what is buffered to the OS.
  void Flush();
  // True while the file is open.
  bool IsOpen() const noexcept { return FFd >= 0; }

  // Deletes the assigned file (which must not be open); a read-only file raises EACCES.
  void Erase();
  // Renames the assigned file (which must not be open) to NewName and assigns that name. An
  // existing NewName is never replaced (EEXIST); a read-only file raises EACCES.
  void Rename(const String& NewName);

  // Reading (the file must be open for reading).
  // True when no character is left.
  bool Eof();
  // True at the end of the file or when the next character is CR or LF.
  bool Eoln();
  // The next character, line-end characters included; U+0000 at the end of the file.
  Char ReadChar();
  // Reads up to the next line end and consumes it; the line is in Line (without the line end).
  // At the end of the file Line is empty.
  void ReadLn(String& Line);
  // Skips the rest of the current line.
  void ReadLn();

  // Writing (the file must be open for writing). Write takes strings, characters (a `char` is
  // read as a Windows-1252 byte) and integers, written as decimal text. Booleans and
  // floating-point values are refused at compile time: format them first.
  template <class... Ts>
  void Write(const Ts&... Values) {
    (WriteValue(Values), ...);
  }
  // Write, then CR LF.
  template <class... Ts>
  void WriteLn(const Ts&... Values) {
    (WriteValue(Values), ...);
    WriteBytes("\r\n", 2);
  }

 private:
  enum TMode : uint8_t { tmClosed, tmInput, tmOutput };

  void WriteValue(StringView S);
  void WriteValue(const String& S) { WriteValue(StringView(S)); }
  void WriteValue(const Char* S) { WriteValue(StringView(S)); }
  void WriteValue(Char C) { WriteValue(StringView(&C, 1)); }
  void WriteValue(char C) { WriteValue(AnsiCharToChar(static_cast<uint8_t>(C))); }
  void WriteValue(bool) = delete;
  template <std::floating_point T>
  void WriteValue(T) = delete;
  template <std::integral T>
  requires(!std::same_as<T, Char> && !std::same_as<T, char> &&
           !std::same_as<T, bool>) void WriteValue(T Value) {
    const std::string Digits = std::to_string(Value);
    WriteBytes(Digits.data(), Digits.size());
  }
  void WriteBytes(const char* Bytes, std::size_t Count);

  void OpenFile(int Flags, TMode Mode, const char* Action);
  [[noreturn]] void Fail(int Code, const char* Action) const;
  void CheckMode(TMode Mode) const;
  void CheckClosed(const char* Action) const;
  // Makes sure a byte is buffered for reading; false at the end of the file.
  bool Fill();

  String FFileName;
  int FFd = -1;
  TMode FMode = tmClosed;
  std::string FBuf;
  std::size_t FPos = 0;  // next unread byte of FBuf in input mode
};

}  // namespace qbl

#endif  // QBL_RTL_TEXTFILE_H
