// SPDX-License-Identifier: MIT
// The asc subcommand: the header of an ASC data file.
#include <unistd.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/ascheader.h"
#include "qbl/rtl/stream.h"

namespace qbl::tool {

// Reads an ASC header through one of three ReadHeaderOfASC overloads and prints the fields the
// status shows were read, then the status and its text. Standard input is read through a
// THandleStream, --stream uses a TFileStream, and otherwise the reader is given the path. The exit
// status is 1 for any status other than 0.
const char* const kAscHelp =
    "usage: qbl asc [--stream] FILE\n"
    "\n"
    "Reads the four-line header of an ASC data file (a text line, two integers, four TRUE or\n"
    "FALSE words) and prints its fields and the status: 0 read, -1 no integer on line 2,\n"
    "-2 none on line 3, -3 a bad word on line 4. The exit status is 1 when the status is not\n"
    "0. --stream reads FILE as a byte stream instead, with the stream reader's rules (text\n"
    "without a number reads as 0, TABs do not separate the words); FILE \"-\" is standard\n"
    "input, read that way.\n"
    "Example: qbl asc spectra.asc\n";

namespace {

const char* StatusText(int32_t Status) {
  switch (Status) {
    case 0:
      return "header read";
    case -1:
      return "line 2 holds no valid integer";
    case -2:
      return "line 3 holds no valid integer";
    default:
      // -3 and any other value end up here.
      return "a word of line 4 is neither TRUE nor FALSE";
  }
}

}  // namespace

int RunAsc(TArgs& A, std::ostream& Out) {
  const bool AsStream = A.Flag("--stream");
  const std::vector<std::string> P = A.Positionals();
  if (P.size() != 1) throw EUsageError("expects one FILE");
  String FirstLine;
  int32_t Value1 = 0, Value2 = 0;
  bool F[4] = {false, false, false, false};
  int32_t Status = 0;
  // "-" is tested first, so standard input is read as a stream whether --stream is given or not.
  if (P[0] == "-") {
    THandleStream In(STDIN_FILENO);
    Status = ReadHeaderOfASC(In, FirstLine, Value1, Value2, F[0], F[1], F[2], F[3]);
  } else if (AsStream) {
    TFileStream In(PathArg(P[0]), fmOpenRead);
    Status = ReadHeaderOfASC(In, FirstLine, Value1, Value2, F[0], F[1], F[2], F[3]);
  } else {
    Status = ReadHeaderOfASC(PathArg(P[0]), FirstLine, Value1, Value2, F[0], F[1], F[2], F[3]);
  }
  Out << "first line: " << FirstLine << "\n";
  if (Status != -1) {
    Out << "value 1: " << Value1 << "\n";
    if (Status != -2) Out << "value 2: " << Value2 << "\n";
  }
  // F starts all false, so a word the reader did not set prints FALSE.
  if (Status == 0 || Status == -3) {
    Out << "flags:";
    for (const bool Flag : F) Out << (Flag ? " TRUE" : " FALSE");
    Out << "\n";
  }
  Out << "status: " << Status << " (" << StatusText(Status) << ")\n";
  FinishOutput(Out);
  return Status == 0 ? 0 : 1;
}

}  // namespace qbl::tool
