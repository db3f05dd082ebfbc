// SPDX-License-Identifier: MIT
// The lines subcommand: the lines that the stream line reader reads from a file.
#include <limits>
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/streams/streams.h"

namespace qbl::tool {

const char* const kLinesHelp =
    "usage: qbl lines FILE [--mode M]\n"
    "\n"
    "Prints the lines that the stream line reader reads from FILE (\"-\" for standard\n"
    "input), one per output line. Control bytes other than TAB never reach a line; M picks\n"
    "what ends a line:\n"
    "  0  LF (default; a CR before it vanishes)   3  the pair LF CR\n"
    "  1  CR                                     4  the pair CR LF\n"
    "  2  CR or LF (CR LF gives an empty line)   other  nothing: one single line\n"
    "An empty piece after the last line end is not printed.\n"
    "\n"
    "Bytes are shown as the characters U+0000..U+00FF.\n"
    "Example: qbl lines data.asc --mode 4\n";

namespace {

// Reads --mode as a 64-bit number first, so a value outside the 32-bit range becomes a usage error
// instead of being cut down. Any 32-bit value is accepted, because every mode other than 0 to 4
// means "no line end". Without the option the mode is 0.
int32_t ModeOption(TArgs& A) {
  const auto Text = A.Option("--mode");
  if (!Text) return 0;
  const int64_t Mode = ParseNumber<int64_t>(*Text, "--mode");
  if (Mode < std::numeric_limits<int32_t>::min() || Mode > std::numeric_limits<int32_t>::max())
    throw EUsageError("--mode is out of range: " + *Text);
  return static_cast<int32_t>(Mode);
}

}  // namespace

int RunLines(TArgs& A, std::ostream& Out) {
  const int32_t Mode = ModeOption(A);
  const std::string File = A.Exactly(1, "one FILE")[0];
  TMemoryStream M;
  ReadInputInto(File, M);
  // The bar's total is the whole input size. Before each line it is given the read position, so it
  // moves as lines are consumed.
  TProgressBar Bar(static_cast<uint64_t>(M.Size()));
  bool EndOfStream = false;
  while (!EndOfStream) {
    Bar.Update(static_cast<uint64_t>(M.Position()));
    const String Line = ReadLnStream(M, EndOfStream, Mode);
    // The piece returned together with the end of the stream is printed only when it holds text. A
    // final line end therefore does not add a blank output line.
    if (!EndOfStream || !Line.empty()) Out << Line << "\n";
  }
  return 0;
}

}  // namespace qbl::tool
