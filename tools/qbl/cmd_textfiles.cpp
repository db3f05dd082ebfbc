// SPDX-License-Identifier: MIT
// The text-file subcommands: filetype, wc, findtext, detect, append and asc.
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/ascheader.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/stringlist.h"
#include "qbl/rtl/textfile.h"

namespace qbl::tool {

const char* const kFileTypeHelp =
    "usage: qbl filetype FILE...\n"
    "\n"
    "Prints for each FILE the encoding its byte-order mark tells and its size in bytes:\n"
    "UTF-8, UTF-16LE, UTF-16BE, UTF-32LE, UTF-32BE, RTF (the file starts with \"{\\r\"), or\n"
    "unknown (no mark: plain text of any encoding). Only the first four bytes are read, the\n"
    "missing ones of a shorter file counting as zero (so a file of just FF FE is UTF-32LE).\n"
    "A FILE that cannot be read is reported and the exit status is 1.\n"
    "Example: qbl filetype notes.txt report.rtf\n";

const char* const kWcHelp =
    "usage: qbl wc [-w] FILE...\n"
    "\n"
    "Prints the number of lines of each FILE, as the library's text files read them: CR LF,\n"
    "a lone LF and a lone CR each end a line, and a last line without a line end counts\n"
    "(so it can differ from `wc -l`, which counts LF bytes). With -w it prints the number of\n"
    "words instead: runs of characters above the blank, separated by blanks, control\n"
    "characters and line ends. With several files a total follows.\n"
    "Example: qbl wc data.csv log.txt\n";

const char* const kFindTextHelp =
    "usage: qbl findtext [-i] [--max-chars N] FILE TEXT\n"
    "       qbl findtext --line [-i] FILE TEXT\n"
    "\n"
    "Prints the position of the first occurrence of TEXT in FILE, counted in characters of\n"
    "the file's lines joined without their line ends (1 for the first character), and exits\n"
    "with 0; prints 0 and exits with 1 when TEXT does not occur within the first N\n"
    "characters (default: all). An occurrence never spans a line end. -i ignores the case of\n"
    "ASCII letters. With --line it prints the position within the first line that holds\n"
    "TEXT and that line; -i then ignores the case of every letter. The file is read as\n"
    "Windows-1252; positions go beyond 2^31. On a terminal a progress bar shows for files of\n"
    "64 MiB and more. Exit status 2 when the output could not be written.\n"
    "Example: qbl findtext -i --max-chars 100000 server.log 'timeout'\n";

const char* const kDetectHelp =
    "usage: qbl detect MASK\n"
    "\n"
    "Prints the first file matching MASK (a directory part and a name mask, \"*\" and \"?\"\n"
    "matched without regard to ASCII case): in the directory itself, else in its\n"
    "subdirectories, depth first; hidden and read-only directories and links are not\n"
    "entered, at any depth; on a terminal the number of directories walked shows once it\n"
    "passes 2000. Exits with 1 when there is none, 2 when the output could not be written.\n"
    "Quote the mask so the shell does not expand it.\n"
    "Example: qbl detect 'measurements/*.csv'\n";

const char* const kAppendHelp =
    "usage: qbl append FILE LINE...\n"
    "\n"
    "Appends each LINE to FILE, followed by CR LF, creating FILE when it does not exist.\n"
    "Characters outside Windows-1252 are written as \"?\". An existing FILE is never replaced:\n"
    "one that cannot be appended to (read-only, a directory) fails with exit status 1.\n"
    "Example: qbl append journal.txt 'run 12 done'\n";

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

// Blocks of the line count: large enough that a read costs little beside the counting.
constexpr std::size_t kWcBlockSize = std::size_t{1} << 20;

// A file with no byte-order mark and any type not named here are both shown as "unknown".
const char* TypeName(TTextfileType T) {
  switch (T) {
    case tftUnicode_le:
      return "UTF-16LE";
    case tftUnicode_be:
      return "UTF-16BE";
    case tftUnicode4_le:
      return "UTF-32LE";
    case tftUnicode4_be:
      return "UTF-32BE";
    case tftRTF:
      return "RTF";
    case tftUTF8:
      return "UTF-8";
    default:
      return "unknown";
  }
}

// Runs Work for each file; a failure is reported on stderr and makes the status 1.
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

}  // namespace

int RunFileType(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) throw EUsageError("expects at least one FILE");
  const int Status = ForEachFile("filetype", Files, [&](const std::string& File) {
    const String Name = PathArg(File);
    // The type and size are looked up separately for the same path.
    const TTextfileType Type = CheckTextFileType(Name);
    Out << Shown(File, IsTerminal(Out)) << ": " << TypeName(Type) << ", " << GetFileSize(Name)
        << " bytes\n";
  });
  FinishOutput(Out);
  return Status;
}

namespace {

int64_t CountWords(const String& FileName) {
  TextFile F;
  F.Assign(FileName);
  F.Reset();
  int64_t Words = 0;
  while (!ReadNextWordInTextFile(F).empty()) ++Words;
  return Words;
}

// CountLinesInTextFile with progress: the same blocks and kernel, Done advanced by each block.
int64_t CountLines(const String& FileName, TProgressBar& Progress, uint64_t& Done) {
  detail::TBlockReader R(FileName, kWcBlockSize);
  uint64_t Count = 0;
  bool Empty = true;
  char Last = 0;
  for (std::string_view Block = R.Next(); !Block.empty(); Block = R.Next()) {
    // Last is the final byte of the previous block, passed so the kernel can judge a line end
    // split across two blocks.
    Count += detail::CountLineEnds(Block, Last);
    Last = Block.back();
    Empty = false;
    Done += Block.size();
    Progress.Update(Done);
  }
  // A last line without a line end counts as well.
  if (!Empty && Last != '\r' && Last != '\n') ++Count;
  return static_cast<int64_t>(Count);
}

}  // namespace

int RunWc(TArgs& A, std::ostream& Out) {
  const bool Words = A.Flag("-w");
  const std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) throw EUsageError("expects at least one FILE");
  uint64_t Size = 0;
  // The sizes of all files are added up front for one bar across the whole run; files whose size
  // is not positive add nothing.
  for (const std::string& File : Files) {
    const int64_t Bytes = GetFileSize(PathArg(File));
    if (Bytes > 0) Size += static_cast<uint64_t>(Bytes);
  }
  TProgressBar Progress(Size);
  uint64_t Done = 0;
  int64_t Total = 0;
  const int Status = ForEachFile("wc", Files, [&](const std::string& File) {
    const String Name = PathArg(File);
    // Done is shared, so the bar advances across files; counting words does not advance it.
    const int64_t N = Words ? CountWords(Name) : CountLines(Name, Progress, Done);
    Out << N << " " << File << "\n";
    Total += N;
  });
  // The total is printed even when some files failed; it holds only the counts that succeeded.
  if (Files.size() > 1) Out << Total << " total\n";
  FinishOutput(Out);
  return Status;
}

int RunFindText(TArgs& A, std::ostream& Out) {
  const bool IgnoreCase = A.Flag("-i");
  const bool InLine = A.Flag("--line");
  const std::optional<std::string> Max = A.Option("--max-chars");
  const std::vector<std::string> P = A.Positionals();
  if (P.size() != 2) throw EUsageError("expects FILE and TEXT");
  if (InLine && Max) throw EUsageError("--line and --max-chars do not go together");
  const String File = PathArg(P[0]);
  const String Text = FromUtf8(P[1]);
  int64_t Pos = 0;
  if (InLine) {
    String Line;
    Pos = FindFirstMatchInTextFile(File, Text, IgnoreCase, Line);
    // A hit prints its position, a blank and the line; with no hit only the position and whatever
    // Line holds are printed.
    Out << Pos << (Pos > 0 ? " " : "") << Line << "\n";
  } else {
    // Without --max-chars the limit is INT64_MAX, so the whole file is searched.
    const int64_t MaxChars = Max ? ParseNumber<int64_t>(*Max, "--max-chars") : INT64_MAX;
    const int64_t Size = GetFileSize(File);
    // The bar counts bytes read, which the search reports through its callback; a file whose size
    // is not positive gets a bar of 0.
    TProgressBar Bar(Size > 0 ? static_cast<uint64_t>(Size) : 0);
    Pos = detail::FindStringInFile(File, Text, IgnoreCase, MaxChars,
                                   [&](uint64_t Bytes) { Bar.Update(Bytes); });
    Out << Pos << "\n";
  }
  FinishOutput(Out);
  // Position 0 means no match, giving exit status 1.
  return Pos > 0 ? 0 : 1;
}

int RunDetect(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.size() != 1) throw EUsageError("expects one MASK");
  String Found;
  {
    // The counter lives in its own block, so it is ended before the found path is written.
    TProgressCount Progress("directories");
    Found = detail::FileDetect(PathArg(P[0]),
                               [&](int64_t N) { Progress.Update(static_cast<uint64_t>(N)); });
  }
  if (!Found.empty()) Out << Found << "\n";
  FinishOutput(Out);
  return Found.empty() ? 1 : 0;
}

int RunAppend(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.size() < 2) throw EUsageError("expects FILE and at least one LINE");
  TStringList Lines;
  // The arguments after FILE are the lines, in order.
  for (std::size_t I = 1; I < P.size(); ++I) Lines.Add(FromUtf8(P[I]));
  AppendToTextFile(PathArg(P[0]), Lines);
  FinishOutput(Out);
  return 0;
}

namespace {

const char* StatusText(int32_t Status) {
  switch (Status) {
    case 0:
      return "header read";
    case -1:
      return "line 2 holds no valid integer";
    case -2:
      return "line 3 holds no valid integer";
    // Status -3 and any other value fall to this text.
    default:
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
  // "-" is always read as a stream from standard input, with or without --stream; otherwise
  // --stream chooses the stream reader over the file-name reader.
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
  // A field is shown only if the header was read past it: value 1 unless status is -1, value 2
  // also not for -2, and the flags only for 0 or -3.
  if (Status != -1) {
    Out << "value 1: " << Value1 << "\n";
    if (Status != -2) Out << "value 2: " << Value2 << "\n";
  }
  if (Status == 0 || Status == -3) {
    Out << "flags:";
    for (const bool Flag : F) Out << (Flag ? " TRUE" : " FALSE");
    Out << "\n";
  }
  Out << "status: " << Status << " (" << StatusText(Status) << ")\n";
  FinishOutput(Out);
  // Any status other than 0 gives exit status 1.
  return Status == 0 ? 0 : 1;
}

}  // namespace qbl::tool
