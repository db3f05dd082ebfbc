// SPDX-License-Identifier: MIT
// The path subcommand: the path functions of filesys on one path.
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/paths.h"

namespace qbl::tool {

const char* const kPathHelp =
    "usage: qbl path abridge PATH MAXLEN\n"
    "       qbl path parent|strip-ext|dos83|drive|long PATH\n"
    "\n"
    "  abridge    PATH with leading directories replaced by \"..\" until shorter than MAXLEN\n"
    "  parent     the parent directory, ending with its separator (empty for a root)\n"
    "  strip-ext  PATH without the extension (cut at the first \".\" of the name)\n"
    "  dos83      \"yes\" when PATH has the short 8.3 form, else \"no\"\n"
    "  drive      the drive number of a leading \"X:\" (A = 0), -1 without one\n"
    "  long       the absolute path with each component as the file system stores it\n"
    "             (letter case resolved; the rest kept from the first missing component)\n"
    "\"\\\" and \"/\" are both separators.\n"
    "Example: qbl path abridge 'C:\\Program Files\\Vendor\\App\\file.txt' 20\n";

// The operation is checked before the argument count, so an unknown word gets its own message.
// "abridge" needs three positionals (operation, PATH, MAXLEN) and every other operation needs two,
// so "qbl path parent /a/b" gives P = {"parent", "/a/b"}.
int RunPath(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.empty()) throw EUsageError("expects an operation and a PATH");
  const std::string& Op = P[0];
  const std::size_t Want = Op == "abridge" ? 3 : 2;
  const bool Known = Op == "abridge" || Op == "parent" || Op == "strip-ext" || Op == "dos83" ||
                     Op == "drive" || Op == "long";
  if (!Known) throw EUsageError("unknown operation '" + Op + "'");
  if (P.size() != Want) {
    throw EUsageError(Op + (Want == 3 ? " expects PATH and MAXLEN" : " expects one PATH"));
  }
  // Each operation works on the path after PathArg converts it. MAXLEN is parsed only in the
  // abridge branch, because only that branch has a third argument.
  const String Path = PathArg(P[1]);
  if (Op == "abridge") {
    Out << AbridgeFilePath(Path, ParseNumber<int32_t>(P[2], "MAXLEN")) << "\n";
  } else if (Op == "parent") {
    Out << ParentDir(Path) << "\n";
  } else if (Op == "strip-ext") {
    Out << StripExtension(Path) << "\n";
  } else if (Op == "dos83") {
    Out << (IsDOS83Path(Path) ? "yes" : "no") << "\n";
  } else if (Op == "drive") {
    Out << ExtractDrive(Path) << "\n";
  } else {
    Out << DOSToWinPath(Path) << "\n";
  }
  FinishOutput(Out);
  return 0;
}

}  // namespace qbl::tool
