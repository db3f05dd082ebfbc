// SPDX-License-Identifier: MIT
// The grep subcommand: searching text with the TGrep regular-expression matcher.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "qbl/filesys/linegrep_internal.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/stringl/grep_literal_internal.h"
#include "qbl/stringl/stringl.h"

namespace qbl::tool {

const char* const kGrepHelp =
    "usage: qbl grep [-i] [-n] [-o] [-c] [-v] [--dump FILE] PATTERN [FILE...]\n"
    "\n"
    "Prints the lines of the files (of standard input without files) that PATTERN matches.\n"
    "Input is read as UTF-8; a CR before a line's LF is not part of the line.\n"
    "\n"
    "  -i           ignore the case of ASCII letters\n"
    "  -n           put the line number before each line\n"
    "  -o           print only the matched parts, one per line (empty matches are skipped)\n"
    "  -c           print only the number of selected lines of each file\n"
    "  -v           select the lines that PATTERN does not match (not with -o)\n"
    "  --dump FILE  write the compiled token table to FILE (CR LF lines, Windows-1252)\n"
    "\n"
    "Pattern syntax: literal characters, \".\" any character, [a-z0-9] and [^...] sets,\n"
    "(abc) groups of plain text, \"*\" \"+\" \"?\" after a character, set or group, \"^\" at\n"
    "the start, \"$\" at the end, \\c for a literal c, \\#hh for the character with hex code hh.\n"
    "Multipliers inside the pattern take the shortest repetition, the last one the longest.\n"
    "\n"
    "With several files each line (or count) is preceded by its file name. Files are read in\n"
    "blocks, so their size is not limited by memory. A file that cannot be read is reported\n"
    "and the others are searched; lines printed before a read error stay printed. Exit\n"
    "status: 0 when a line was selected, 1 when none was, 2 when a file could not be read, for\n"
    "a pattern error (its code and text are printed) or when the output could not be written.\n";

namespace {

// Reads a file, or standard input, in blocks that end at a line end, so that memory does not
// grow with the input (only with its longest line).
class LineBlocks {
 public:
  // Opens Path ("-": standard input); EFailure "cannot read PATH: REASON" when it cannot.
  explicit LineBlocks(const std::string& Path)
      : FName(Path == "-" ? "standard input" : Path), FBuf(kBlockSize, '\0') {
    if (Path == "-") {
      FFdNumber = STDIN_FILENO;
      return;
    }
    FFd = OpenInputFile(Path);
    FFdNumber = FFd.Get();
  }

  // The next bytes: complete lines, each with its LF, except at the end of the input, where
  // the last line may lack it. Empty at the end; EFailure "cannot read NAME: REASON" when a
  // read fails.
  std::string_view Next() {
    // The unfinished line of the last block moves to the front.
    std::memmove(FBuf.data(), FBuf.data() + FTail, FHeld - FTail);
    FHeld -= FTail;
    FTail = 0;
    while (!FEnd) {
      if (FHeld == FBuf.size()) FBuf.resize(FBuf.size() * 2);  // a line longer than a block
      const std::size_t Old = FHeld;
      std::size_t Got = 0;
      const int Code = detail::ReadAll(FFdNumber, FBuf.data() + FHeld, FBuf.size() - FHeld, Got);
      if (Code != 0) throw EFailure("cannot read " + FName + ": " + SystemReason(Code));
      FHeld += Got;
      FEnd = FHeld < FBuf.size();
      const void* Lf = memrchr(FBuf.data() + Old, '\n', FHeld - Old);
      if (Lf != nullptr && !FEnd) {
        FTail = static_cast<std::size_t>(static_cast<const char*>(Lf) - FBuf.data()) + 1;
        return std::string_view(FBuf.data(), FTail);
      }
    }
    FTail = FHeld;
    return std::string_view(FBuf.data(), FHeld);
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::string FName;
  detail::TFd FFd;
  int FFdNumber = -1;
  std::string FBuf;
  std::size_t FHeld = 0;  // bytes in FBuf
  std::size_t FTail = 0;  // where the bytes not yet handed out start
  bool FEnd = false;
};

// The total size of the regular files among Files, for the progress bar.
uint64_t InputSize(const std::vector<std::string>& Files) {
  uint64_t Total = 0;
  for (const std::string& File : Files) {
    struct stat Info {};
    if (File != "-" && stat(File.c_str(), &Info) == 0 && S_ISREG(Info.st_mode)) {
      Total += static_cast<uint64_t>(Info.st_size);
    }
  }
  return Total;
}

// The command's output, collected in large blocks (a line at a time on a terminal) and handed to
// the output stream; a failed write ends the command (EOutputFailure) rather than the search going
// on with its results lost.
class BlockOutput {
 public:
  explicit BlockOutput(std::ostream& Out)
      : FOut(Out), FTerminal(IsTerminal(Out)), FLimit(FTerminal ? 0 : kBlockSize) {
    FBuf.reserve(kBlockSize + 4096);
  }
  bool Terminal() const { return FTerminal; }
  std::string& Buf() { return FBuf; }
  // Hands the collected bytes on once there are enough of them.
  void LineDone() {
    if (FBuf.size() > FLimit) Flush();
  }
  void Flush() {
    FOut.write(FBuf.data(), static_cast<std::streamsize>(FBuf.size()));
    FBuf.clear();
    if (!FOut) FinishOutput(FOut);
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;
  std::ostream& FOut;
  bool FTerminal;
  std::size_t FLimit;
  std::string FBuf;
};

// Appends the non-empty matches of G in S, from left to right and without overlap, each on a
// line of its own after Prefix.
void AppendMatchedParts(TGrep& G, const String& S, std::string_view Prefix, bool Terminal,
                        std::string& Out) {
  const auto End = static_cast<int32_t>(S.size()) + 1;
  int32_t Pos = 0;
  G.SetSearchStartPos(1);
  // A single "x*" pattern reports the whole subject from position 1 whatever the start, so a
  // match that begins before the requested start ends the walk.
  while (G.SearchStartPos() <= End && detail::GrepFindMatch(G, S, Pos) &&
         Pos >= G.SearchStartPos()) {
    if (G.MatchEndPos() >= Pos) {
      Out += Prefix;
      Out += Shown(
          ToHostName(StringView(S).substr(static_cast<std::size_t>(Pos - 1),
                                          static_cast<std::size_t>(G.MatchEndPos() - Pos + 1))),
          Terminal);
      Out += '\n';
    }
    G.SetSearchStartPos(std::max(G.MatchEndPos(), Pos) + 1);
  }
}

struct GrepOptions {
  bool Numbers = false;
  bool OnlyMatching = false;
  bool Count = false;
  bool Invert = false;
  bool ShowNames = false;
};

// Searches one input; true when a line was selected. EFailure when it cannot be read.
bool GrepFile(TGrep& G, const std::string& File, const GrepOptions& O, BlockOutput& Out,
              TProgressBar& Progress, uint64_t& Done) {
  LineBlocks In(File);
  const std::string Name = (File == "-" ? "(standard input)" : File) + ":";
  detail::TLineGrep Lines(G, O.Invert, O.Numbers && !O.Count);
  const bool Terminal = Out.Terminal();
  int64_t Selected = 0;
  std::string Prefix;
  std::string& Buf = Out.Buf();
  const auto Use = [&](const detail::TGrepLine& L) {
    ++Selected;
    if (O.Count) return;
    Prefix.clear();
    if (O.ShowNames) Prefix += Name;
    if (O.Numbers) {
      Prefix += std::to_string(L.Number);
      Prefix += ':';
    }
    if (O.OnlyMatching) {
      AppendMatchedParts(G, *L.Decoded, Prefix, Terminal, Buf);
    } else {
      Buf += Prefix;
      Buf += L.Text;
      Buf += '\n';
    }
    Out.LineDone();
  };
  for (std::string_view Block = In.Next(); !Block.empty(); Block = In.Next()) {
    Lines.Scan(Block, Use);
    Done += Block.size();
    Progress.Update(Done);
  }
  if (O.Count) {
    if (O.ShowNames) Buf += Name;
    Buf += std::to_string(Selected);
    Buf += '\n';
    Out.LineDone();
  }
  return Selected > 0;
}

}  // namespace

int RunGrep(TArgs& A, std::ostream& Out) {
  const bool Fold = A.Flag("-i");
  GrepOptions O;
  O.Numbers = A.Flag("-n");
  O.OnlyMatching = A.Flag("-o");
  O.Count = A.Flag("-c");
  O.Invert = A.Flag("-v");
  const std::optional<std::string> Dump = A.Option("--dump");
  std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) throw EUsageError("needs a PATTERN");
  if (O.Invert && O.OnlyMatching) throw EUsageError("-o and -v do not go together");
  const std::string Pattern = Files.front();
  Files.erase(Files.begin());
  O.ShowNames = Files.size() > 1;
  if (Files.empty()) Files.push_back("-");

  TGrep G;
  G.SetStopOnError(false);
  G.SetIgnoreCase(Fold);
  G.SetRegExp(FromUtf8(Pattern));
  if (Dump) G.PrintRegExp(FromUtf8(*Dump));
  if (G.LastError() != kGrepNoError) {
    std::cerr << "qbl grep: error " << G.LastError() << ": " << GrepErrorText(G.LastError())
              << "\n";
    return 2;
  }

  BlockOutput Output(Out);
  TProgressBar Progress(InputSize(Files));
  uint64_t Done = 0;
  bool Any = false;
  bool Unreadable = false;
  for (const std::string& File : Files) {
    try {
      Any = GrepFile(G, File, O, Output, Progress, Done) || Any;
    } catch (const EOutputFailure&) {
      throw;
    } catch (const EFailure& E) {
      // Like grep: say so, search the other files, and end with status 2.
      Output.Flush();
      std::cerr << "qbl grep: " << E.what() << "\n";
      Unreadable = true;
    }
  }
  Output.Flush();
  if (Unreadable) return 2;
  return Any ? 0 : 1;
}

}  // namespace qbl::tool
