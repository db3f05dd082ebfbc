// SPDX-License-Identifier: MIT
// The ls and count subcommands: the files that match a mask, optionally in every subdirectory.
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/rtl/stringlist.h"

namespace qbl::tool {

const char* const kLsHelp =
    "usage: qbl ls [-r] MASK\n"
    "\n"
    "Lists the files matching MASK, a directory part and a name mask (\"*\" any run, \"?\" one\n"
    "character, matched without regard to ASCII case), one per line: a directory's own files,\n"
    "then with -r its subdirectories depth first (hidden ones and links not entered), at any\n"
    "depth. On a terminal the number of directories walked shows once it passes 2000.\n"
    "Quote the mask so the shell does not expand it.\n"
    "Example: qbl ls -r 'src/*.cpp'\n";

const char* const kCountHelp =
    "usage: qbl count [-r] MASK\n"
    "\n"
    "Prints how many files `qbl ls` would list for MASK. On a terminal the number of\n"
    "directories walked shows once it passes 2000.\n"
    "Example: qbl count -r '/var/log/*.log'\n";

int RunLs(TArgs& A, std::ostream& Out) {
  const bool Recursive = A.Flag("-r");
  const std::vector<std::string> P = A.Exactly(1, "one MASK");
  TStringList List;
  {
    TProgressCount Progress("directories");
    uint64_t Directories = 0;
    // The callback runs once for each directory walked and ignores both of its arguments. The
    // pre-increment makes the first report 1.
    ScanFilesToStrList(PathArg(P[0]), Recursive, &List,
                       [&](const String&, int32_t) { Progress.Update(++Directories); });
  }
  // The whole list is collected first and written only after the walk, one name per line in the
  // order ScanFilesToStrList stored them.
  for (int I = 0; I < List.Count(); ++I) Out << List[I] << "\n";
  FinishOutput(Out);
  return 0;
}

int RunCount(TArgs& A, std::ostream& Out) {
  const bool Recursive = A.Flag("-r");
  const std::vector<std::string> P = A.Exactly(1, "one MASK");
  // The result is taken from the walk's return value. No list is built, so only the number is held
  // while the walk runs.
  int32_t Count = 0;
  {
    TProgressCount Progress("directories");
    uint64_t Directories = 0;
    // The walk and its progress callback are the same as in RunLs, so both commands count the same
    // files for the same mask and -r setting.
    Count = CountFiles(PathArg(P[0]), Recursive,
                       [&](const String&, int32_t) { Progress.Update(++Directories); });
  }
  Out << Count << "\n";
  FinishOutput(Out);
  return 0;
}

}  // namespace qbl::tool
