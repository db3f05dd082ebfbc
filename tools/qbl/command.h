// SPDX-License-Identifier: MIT
// The qbl tool's command framework: what a subcommand and a demo section are, argument parsing,
// errors, input and output helpers and the progress bar. The subcommands themselves are listed
// in one table (commands.h, commands.cpp).
#ifndef QBL_TOOLS_QBL_COMMAND_H
#define QBL_TOOLS_QBL_COMMAND_H

#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/types.h"

namespace qbl::tool {

// A usage error: the tool prints "qbl <command>: <message>" and a hint, and exits with 2.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure of the work itself: the tool prints "qbl <command>: <message>" and exits with 1.
class EFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard output could not be written (FinishOutput): a EFailure, which ends a command with the
// status its TCommand names for it (1 unless 1 is an answer of that command).
class EOutputFailure : public EFailure {
 public:
  using EFailure::EFailure;
};

// The arguments after the subcommand name, consumed by the command as it parses them.
class TArgs {
 public:
  explicit TArgs(std::vector<std::string> Items) : FItems(std::move(Items)) {}
  // Removes every occurrence of the flag (for example "-i" or "--force-plus"); true if present.
  bool Flag(std::string_view Name);
  // Removes "NAME VALUE" or "NAME=VALUE" and returns VALUE (the last one when repeated);
  // a NAME without value is a usage error.
  std::optional<std::string> Option(std::string_view Name);
  // Removes every "NAME VALUE" / "NAME=VALUE" and returns the values in order.
  std::vector<std::string> Options(std::string_view Name);
  // The remaining arguments; anything still looking like an option ("-x", "--xy", but not "-"
  // alone or a negative number) is a usage error. "--" ends the options.
  std::vector<std::string> Positionals();
  // The remaining arguments as Positionals() gives them, when there are exactly N; otherwise a
  // usage error "expects What".
  std::vector<std::string> Exactly(std::size_t N, std::string_view What);

 private:
  std::vector<std::string> FItems;
};

// Parses the whole of Text as a decimal number of type T (an integer or a floating-point type).
// Anything else, a value out of T's range included, is a usage error naming What: "What must
// be a whole number, not 'Text'" for an integer type, "What must be a number, not 'Text'"
// otherwise.
template <typename T>
T ParseNumber(const std::string& Text, std::string_view What) {
  T Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  if (Text.empty() || Ec != std::errc() || Ptr != End) {
    constexpr const char* kKind =
        std::is_integral_v<T> ? " must be a whole number, not '" : " must be a number, not '";
    throw EUsageError(std::string(What) + kKind + Text + "'");
  }
  return Value;
}

// Raises EUsageError "takes no arguments" when positional arguments are left in A.
void NoArguments(TArgs& A);

// The system's text for an errno value ("unknown error" for 0).
std::string SystemReason(int Code);

// Opens the file Path for reading; EFailure "cannot read PATH: REASON" when it cannot be opened
// or is a directory (which opens, and only fails when read, with a less helpful message).
detail::TFd OpenInputFile(const std::string& Path);

// The bytes of a file, or of standard input when Path is "-"; EFailure when it cannot be read.
std::string ReadInput(const std::string& Path);
// The bytes of a file (standard input for "-") in M, positioned at 0; EFailure when it cannot be
// read.
void ReadInputInto(const std::string& Path, TMemoryStream& M);
// Writes bytes to a file, or to standard output when Path is "-"; EFailure on error. A file is
// written beside its target and renamed over it when complete: a failure leaves the target as
// it was and no temporary file behind. An existing target keeps its permissions.
// With Replace false the file is meant to be new: one that exists under Path by the time it is
// complete is never replaced (EFailure "... File exists").
void WriteOutput(const std::string& Path, std::string_view Bytes, bool Replace = true);
// The tool's standard output, which main() hands to every command: a stream over write(2) that
// writes in large blocks (a line at a time on a terminal), repeats a write a signal interrupted
// and finishes short writes. A failed write sets the stream's badbit; later output is dropped.
std::ostream& StdOut();
// Flushes Out, a command's standard output; EOutputFailure "cannot write to standard output:
// REASON" when it has failed. main() calls it after every command, so a command needs it only where
// it must know before it goes on (a failed write then stops the work).
void FinishOutput(std::ostream& Out);
// Writes the bitmap as a PNG file through WriteOutput ("-": standard output).
void WritePng(const std::string& Path, const TBitmap& Bitmap);

// A file of the system's temporary directory for a command's intermediate data, created empty.
// Remove() deletes it and raises EFailure when that fails (a stray file is a failure of the
// command). A file still there when the object goes (the command failed before Remove) is
// removed then, and a removal that fails is reported on stderr.
class TScratchFile {
 public:
  // Creates "qbl-Prefix-XXXXXX" in the temporary directory; EFailure when it cannot.
  explicit TScratchFile(std::string_view Prefix);
  ~TScratchFile();
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;
  // The file's host path.
  const std::string& Path() const { return FPath; }
  void Remove();

 private:
  std::string FPath;
};

// The shortest decimal text that reads back as V ("0.1", "1e+300").
std::string DoubleText(double V);
// An extended value with all its significant digits.
std::string ExtendedText(Extended V);
// The low Digits hexadecimal digits of Value, lower case, with leading zeros ("00ff").
std::string LowerHex(uint64_t Value, int Digits);

// A color given as #RRGGBB (the "#" may be left out, since the shell takes a word that starts
// with it for a comment); anything else is a usage error.
TColor ParseRGB(const std::string& Text);

// "#RRGGBB" of a color's RGB part (the top byte is not shown).
std::string RGBText(TColor Color);

// A file name or path from the command line as a string, without loss: bytes that are not
// UTF-8 are carried as FromHostName carries them, so the name reaches exactly that file.
String PathArg(const std::string& Arg);

// True when Out is the tool's standard output or std::cerr and that goes to a terminal.
bool IsTerminal(const std::ostream& Out);

// Bytes as they may be shown: for a terminal (Terminal set), control characters other than tab,
// line feed and the CR of a CR LF, and bytes that are not valid UTF-8 are written as \xHH (C1
// controls as \u00HH), so that a file's content or a name cannot move the cursor or reprogram the
// terminal; otherwise the bytes unchanged.
std::string Shown(std::string_view Bytes, bool Terminal);

// Prints a string: names as the host's bytes (ToHostName), text as UTF-8, escaped by Shown
// when Out goes to a terminal.
std::ostream& operator<<(std::ostream& Out, StringView S);

// A progress bar on stderr for long work. It shows only when stderr is a terminal and Total is
// at least Threshold bytes; otherwise it stays silent.
class TProgressBar {
 public:
  explicit TProgressBar(uint64_t Total, uint64_t Threshold = uint64_t{64} << 20);
  ~TProgressBar();
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;
  void Update(uint64_t Done);

 private:
  uint64_t FTotal;
  bool FEnabled;
  int FLastPercent = -1;
};

// An input stream that drives a progress bar (shown for large inputs on a terminal) as it is
// read.
class TProgressStream : public TStream {
 public:
  TProgressStream(std::unique_ptr<TStream> Inner, uint64_t Total)
      : FInner(std::move(Inner)), FBar(Total) {}
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FInner->Seek(Offset, Origin); }
  bool CanSeek() const noexcept override { return FInner->CanSeek(); }

 private:
  std::unique_ptr<TStream> FInner;
  TProgressBar FBar;
  uint64_t FDone = 0;
};

// FILE, or standard input for "-", with a progress bar over its size (none for a pipe); raises
// EFOpenError when the file cannot be opened.
std::unique_ptr<TProgressStream> OpenInput(const std::string& Path);

// Feeds In to Consume in blocks of 1 MiB, as std::span<const uint8_t>, to its end.
template <typename F>
void ForEachBlock(TStream& In, F&& Consume) {
  std::vector<uint8_t> Block(std::size_t{1} << 20);
  while (const int64_t n = In.Read(Block.data(), static_cast<int64_t>(Block.size()))) {
    Consume(std::span<const uint8_t>(Block.data(), static_cast<std::size_t>(n)));
  }
}

// A running count on stderr for long work whose size is not known before it ends (the
// directories of a tree): "<count> <What>", shown only when stderr is a terminal and from the
// Threshold-th item on, redrawn every Step items.
class TProgressCount {
 public:
  explicit TProgressCount(const char* What, uint64_t Threshold = 2000, uint64_t Step = 100);
  ~TProgressCount();
  TProgressCount(const TProgressCount&) = delete;
  TProgressCount& operator=(const TProgressCount&) = delete;
  void Update(uint64_t Done);

 private:
  const char* FWhat;
  uint64_t FThreshold;
  uint64_t FStep;
  bool FEnabled;
  bool FShown = false;
};

// Runs Work(File) for each of Files; a file whose work raises is reported on stderr as
// "qbl Command: MESSAGE" and makes the result 1 (0 when every file went through).
template <class TWork>
int ForEachFile(const char* Command, const std::vector<std::string>& Files, TWork Work) {
  int Status = 0;
  for (const std::string& File : Files) {
    try {
      Work(File);
    } catch (const std::exception& E) {
      std::cerr << "qbl " << Command << ": " << E.what() << "\n";
      Status = 1;
    }
  }
  return Status;
}

// One subcommand: its name, a one-line summary for `qbl --help`, the text of `qbl NAME --help`,
// the function that runs it (returns the exit status) and the status when its output could not
// be written: 1, or another value for a command whose 1 is an answer ("no match", "absent").
struct TCommand {
  const char* Name;
  const char* Summary;
  const char* Help;
  int (*Run)(TArgs& A, std::ostream& Out);
  int OutputFailureStatus = 1;
};

// One section of `qbl demo`: its title and the function that writes it.
struct TDemoSection {
  const char* Title;
  void (*Run)(std::ostream& Out);
};

}  // namespace qbl::tool

#endif  // QBL_TOOLS_QBL_COMMAND_H
