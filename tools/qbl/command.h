// SPDX-License-Identifier: MIT
// The qbl tool's command framework: subcommand and demo registration, argument parsing, errors,
// input helpers and the progress bar. Each cmd_*.cpp file registers its own subcommands.
#ifndef QBL_TOOLS_QBL_COMMAND_H
#define QBL_TOOLS_QBL_COMMAND_H

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/types.h"

namespace qbl::tool {

// A usage error: the tool prints "qbl <command>: <message>" and a hint, and exits with 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure of the work itself: the tool prints "qbl <command>: <message>" and exits with 1.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard output could not be written (FinishOutput): a Failure, which ends a command with the
// status its Command names for it (1 unless 1 is an answer of that command).
class OutputFailure : public Failure {
 public:
  using Failure::Failure;
};

// The arguments after the subcommand name, consumed by the command as it parses them.
class Args {
 public:
  explicit Args(std::vector<std::string> Items) : FItems(std::move(Items)) {}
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
    throw UsageError(std::string(What) + kKind + Text + "'");
  }
  return Value;
}

// The bytes of a file, or of standard input when Path is "-"; Failure when it cannot be read.
std::string ReadInput(const std::string& Path);
// Writes bytes to a file, or to standard output when Path is "-"; Failure on error. A file is
// written beside its target and renamed over it when complete: a failure leaves the target as
// it was and no temporary file behind. An existing target keeps its permissions.
// With Replace false the file is meant to be new: one that exists under Path by the time it is
// complete is never replaced (Failure "... File exists").
void WriteOutput(const std::string& Path, std::string_view Bytes, bool Replace = true);
// The tool's standard output, which main() hands to every command: a stream over write(2) that
// writes in large blocks (a line at a time on a terminal), repeats a write a signal interrupted
// and finishes short writes. A failed write sets the stream's badbit; later output is dropped.
std::ostream& StdOut();
// Flushes Out, a command's standard output; OutputFailure "cannot write to standard output: REASON"
// when it has failed. main() calls it after every command, so a command needs it only where it
// must know before it goes on (a failed write then stops the work).
void FinishOutput(std::ostream& Out);
// Writes the bitmap as a PNG file through WriteOutput ("-": standard output).
void WritePng(const std::string& Path, const TBitmap& Bitmap);

// A file of the system's temporary directory for a command's intermediate data, created empty.
// Remove() deletes it and raises Failure when that fails (a stray file is a failure of the
// command). A file still there when the object goes (the command failed before Remove) is
// removed then, and a removal that fails is reported on stderr.
class ScratchFile {
 public:
  // Creates "qbl-Prefix-XXXXXX" in the temporary directory; Failure when it cannot.
  explicit ScratchFile(std::string_view Prefix);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  // The file's host path.
  const std::string& Path() const { return FPath; }
  void Remove();

 private:
  std::string FPath;
};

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
class ProgressBar {
 public:
  explicit ProgressBar(uint64_t Total, uint64_t Threshold = uint64_t{64} << 20);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  void Update(uint64_t Done);

 private:
  uint64_t FTotal;
  bool FEnabled;
  int FLastPercent = -1;
};

// A running count on stderr for long work whose size is not known before it ends (the
// directories of a tree): "<count> <What>", shown only when stderr is a terminal and from the
// Threshold-th item on, redrawn every Step items.
class ProgressCount {
 public:
  explicit ProgressCount(const char* What, uint64_t Threshold = 2000, uint64_t Step = 100);
  ~ProgressCount();
  ProgressCount(const ProgressCount&) = delete;
  ProgressCount& operator=(const ProgressCount&) = delete;
  void Update(uint64_t Done);

 private:
  const char* FWhat;
  uint64_t FThreshold;
  uint64_t FStep;
  bool FEnabled;
  bool FShown = false;
};

// One subcommand: its name, a one-line summary for `qbl --help`, the text of `qbl NAME --help`,
// the function that runs it (returns the exit status) and the status when its output could not
// be written: 1, or another value for a command whose 1 is an answer ("no match", "absent").
struct Command {
  const char* Name;
  const char* Summary;
  const char* Help;
  int (*Run)(Args& A, std::ostream& Out);
  int OutputFailureStatus = 1;
};

// One section of `qbl demo`, shown in ascending Order (module order: 100 per module).
struct DemoSection {
  int Order;
  const char* Title;
  void (*Run)(std::ostream& Out);
};

bool RegisterCommand(const Command& C);
bool RegisterDemo(const DemoSection& D);
const std::vector<Command>& Commands();
const std::vector<DemoSection>& DemoSections();

}  // namespace qbl::tool

#define QBL_CONCAT_INNER(a, b) a##b
#define QBL_CONCAT(a, b) QBL_CONCAT_INNER(a, b)
// Registers a subcommand from a cmd_*.cpp file: QBL_TOOL_COMMAND({"name", "summary", kHelp, Run});
#define QBL_TOOL_COMMAND(...)                                             \
  [[maybe_unused]] static const bool QBL_CONCAT(qbl_command_, __LINE__) = \
      ::qbl::tool::RegisterCommand(::qbl::tool::Command __VA_ARGS__)
// Registers a demo section: QBL_TOOL_DEMO({order, "title", Run});
#define QBL_TOOL_DEMO(...)                                             \
  [[maybe_unused]] static const bool QBL_CONCAT(qbl_demo_, __LINE__) = \
      ::qbl::tool::RegisterDemo(::qbl::tool::DemoSection __VA_ARGS__)

#endif  // QBL_TOOLS_QBL_COMMAND_H
