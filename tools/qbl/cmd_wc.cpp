// SPDX-License-Identifier: MIT
// The wc subcommand: the lines (or words) of text files, counted in large blocks.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/textfile.h"

namespace qbl::tool {

const char* const kWcHelp =
    "usage: qbl wc [-w] FILE...\n"
    "\n"
    "Prints the number of lines of each FILE, as the library's text files read them: CR LF,\n"
    "a lone LF and a lone CR each end a line, and a last line without a line end counts\n"
    "(so it can differ from `wc -l`, which counts LF bytes). With -w it prints the number of\n"
    "words instead: runs of characters above the blank, separated by blanks, control\n"
    "characters and line ends. With several files a total follows.\n"
    "Example: qbl wc data.csv log.txt\n";

namespace {

// Words are read through TextFile one at a time, and counting stops at the first empty word
// returned. Unlike line counting, this path has no progress callback.
int64_t CountWords(const String& FileName) {
  TextFile F;
  F.Assign(FileName);
  F.Reset();
  int64_t Words = 0;
  while (!ReadNextWordInTextFile(F).empty()) ++Words;
  return Words;
}

}  // namespace

int RunWc(TArgs& A, std::ostream& Out) {
  const bool Words = A.Flag("-w");
  const std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) throw EUsageError("expects at least one FILE");
  // The sizes of all files are summed up front, so one progress bar spans the whole run. A size of
  // zero or below adds nothing.
  uint64_t Size = 0;
  for (const std::string& File : Files) {
    const int64_t Bytes = GetFileSize(PathArg(File));
    if (Bytes > 0) Size += static_cast<uint64_t>(Bytes);
  }
  TProgressBar Progress(Size);
  uint64_t Done = 0;
  int64_t Total = 0;
  // A file whose count throws is reported by ForEachFile and makes the status 1. Its line is not
  // printed and nothing is added to Total.
  const int Status = ForEachFile("wc", Files, [&](const std::string& File) {
    const String Name = PathArg(File);
    // Before holds the bytes of earlier files, and the callback's Bytes counts within this file.
    // For example, 100 MiB done before plus 5 MiB here gives Done = 105 MiB.
    const uint64_t Before = Done;
    const int64_t N =
        Words ? CountWords(Name) : detail::CountLinesInTextFile(Name, [&](uint64_t Bytes) {
          Done = Before + Bytes;
          Progress.Update(Done);
        });
    Out << N << " " << File << "\n";
    Total += N;
  });
  // The total is printed whenever more than one FILE was given, even if some of them failed.
  if (Files.size() > 1) Out << Total << " total\n";
  FinishOutput(Out);
  return Status;
}

}  // namespace qbl::tool
