// SPDX-License-Identifier: MIT
// The grep subcommand: searching text with the TGrep regular-expression matcher.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ios>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "qbl/stringl/stringl.h"

namespace qbl::tool {

const char* const kGrepHelp =
    "usage: qbl grep [-i] [-n] [-o] [--dump FILE] PATTERN [FILE...]\n"
    "\n"
    "Prints the lines of the files (of standard input without files) that PATTERN matches.\n"
    "Input is read as UTF-8; a CR before a line's LF is not part of the line.\n"
    "\n"
    "  -i           ignore the case of ASCII letters\n"
    "  -n           put the line number before each line\n"
    "  -o           print only the matched parts, one per line (empty matches are skipped)\n"
    "  --dump FILE  write the compiled token table to FILE (CR LF lines, Windows-1252)\n"
    "\n"
    "Pattern syntax: literal characters, \".\" any character, [a-z0-9] and [^...] sets,\n"
    "(abc) groups of plain text, \"*\" \"+\" \"?\" after a character, set or group, \"^\" at\n"
    "the start, \"$\" at the end, \\c for a literal c, \\#hh for the character with hex code hh.\n"
    "Multipliers inside the pattern take the shortest repetition, the last one the longest.\n"
    "\n"
    "With several files each line is preceded by its file name. A file that cannot be read is\n"
    "reported and the others are searched. Exit status: 0 when a line matched, 1 when none did,\n"
    "2 when a file could not be read, for a pattern error (its code and text are printed) or\n"
    "when the output could not be written.\n";

namespace {

// Calls Use for each line of Text: split at LF, a CR before the LF dropped; no empty last line
// after a final line end.
template <typename F>
void ForEachLine(std::string_view Text, F Use) {
  while (!Text.empty()) {
    const std::size_t Nl = Text.find('\n');
    std::string_view Line = Text.substr(0, Nl);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    Use(Line);
    if (Nl == std::string_view::npos) break;
    Text.remove_prefix(Nl + 1);
  }
}

// Prints the non-empty matches of G in S, from left to right and without overlap, each on a line
// of its own after Prefix, as they are found.
void PrintMatchedParts(TGrep& G, const String& S, const std::string& Prefix, std::ostream& Out) {
  const auto End = static_cast<int32_t>(S.size()) + 1;
  int32_t Pos = 0;
  G.SetSearchStartPos(1);
  // A single "x*" pattern reports the whole subject from position 1 whatever the start, so a
  // match that begins before the requested start ends the walk.
  while (G.SearchStartPos() <= End && G.MatchString(S, Pos) && Pos >= G.SearchStartPos()) {
    if (G.MatchEndPos() >= Pos) {
      Out << Prefix
          << StringView(S).substr(static_cast<std::size_t>(Pos - 1),
                                  static_cast<std::size_t>(G.MatchEndPos() - Pos + 1))
          << "\n";
    }
    G.SetSearchStartPos(std::max(G.MatchEndPos(), Pos) + 1);
  }
}

}  // namespace

int RunGrep(TArgs& A, std::ostream& Out) {
  const bool Fold = A.Flag("-i");
  const bool Numbers = A.Flag("-n");
  const bool OnlyMatching = A.Flag("-o");
  const std::optional<std::string> Dump = A.Option("--dump");
  std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) throw EUsageError("needs a PATTERN");
  const std::string Pattern = Files.front();
  Files.erase(Files.begin());
  const bool ShowNames = Files.size() > 1;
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

  bool Any = false;
  bool Unreadable = false;
  for (const std::string& File : Files) {
    std::string Text;
    try {
      Text = ReadInput(File);
    } catch (const EFailure& E) {
      // Like grep: say so, search the other files, and end with status 2.
      std::cerr << "qbl grep: " << E.what() << "\n";
      Unreadable = true;
      continue;
    } catch (const std::ios_base::failure&) {
      // A read that fails after the file opened (the stream raises, with errno set).
      const int Error = errno;
      std::cerr << "qbl grep: cannot read " << File
                << (Error != 0 ? ": " + std::string(std::strerror(Error)) : std::string()) << "\n";
      Unreadable = true;
      continue;
    }
    const std::string Name = File == "-" ? "(standard input)" : File;
    int64_t Number = 0;
    ForEachLine(Text, [&](std::string_view Line) {
      ++Number;
      const String S = FromUtf8(Line);
      int32_t Pos = 0;
      G.SetSearchStartPos(1);
      if (!G.MatchString(S, Pos)) return;
      Any = true;
      std::string Prefix = ShowNames ? Name + ":" : std::string();
      if (Numbers) Prefix += std::to_string(Number) + ":";
      if (OnlyMatching) {
        PrintMatchedParts(G, S, Prefix, Out);
      } else {
        Out << Prefix << Line << "\n";
      }
    });
  }
  if (Unreadable) return 2;
  return Any ? 0 : 1;
}

}  // namespace qbl::tool
