// SPDX-License-Identifier: MIT
// The rmtree subcommand: a directory tree deleted, after a question on a terminal.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"

namespace qbl::tool {

const char* const kRmTreeHelp =
    "usage: qbl rmtree [--yes] DIR\n"
    "\n"
    "Deletes the directory DIR with everything in it. On a terminal it asks first unless\n"
    "--yes is given. Symbolic links are deleted as links; nothing outside DIR is touched. A\n"
    "read-only file stops the deletion: its path is reported and the exit status is 1. A DIR\n"
    "whose last component is \".\" or \"..\" is refused. Trees of any depth are deleted; on a\n"
    "terminal the number of directories walked shows once it passes 2000.\n"
    "Example: qbl rmtree --yes build-old\n";

namespace {

// Asks on the terminal; true for an answer starting with "y".
bool Confirm(const std::string& Dir) {
  // The question goes to standard error, so standard output carries nothing but results. It is
  // flushed so it appears before the read blocks.
  std::cerr << "delete " << Dir << " and everything in it? [y/N] " << std::flush;
  std::string Answer;
  std::getline(std::cin, Answer);
  // End of input or an empty line leaves Answer empty, which counts as no.
  return !Answer.empty() && (Answer[0] == 'y' || Answer[0] == 'Y');
}

}  // namespace

int RunRmTree(TArgs& A, std::ostream& Out) {
  const bool Yes = A.Flag("--yes") || A.Flag("-y");
  const std::vector<std::string> P = A.Exactly(1, "one DIR");
  const String Dir = PathArg(P[0]);
  // Trailing separators are cut before the last component is taken. "build/../" gives Tail "..",
  // "a/b/" gives "b", and "/" gives an empty Tail, which this check lets through.
  const std::string Trimmed = P[0].substr(0, P[0].find_last_not_of("/\\") + 1);
  const std::string Tail = Trimmed.substr(Trimmed.find_last_of("/\\") + 1);
  if (Tail == "." || Tail == "..") {
    throw EFailure(P[0] + ": refusing to delete a path ending in \".\" or \"..\"");
  }
  const int32_t Attr = FileGetAttr(Dir, false);
  // A negative attribute means the path could not be examined. A directory or a symbolic link is
  // accepted.
  if (Attr < 0 || (Attr & (faDirectory | faSymLink)) == 0) {
    throw EFailure(P[0] + ": not a directory");
  }
  // The question is asked only when standard input is a terminal and neither --yes nor -y was
  // given. A refusal throws before anything is touched.
  if (!Yes && ::isatty(STDIN_FILENO) && !Confirm(P[0])) throw EFailure("nothing deleted");
  String Failed;
  int Code = 0;
  {
    TProgressCount Progress("directories");
    Failed = detail::DelDirTree(Dir, [&](int64_t N) { Progress.Update(static_cast<uint64_t>(N)); });
    // errno is saved right after DelDirTree, while still inside the block, so destroying the
    // progress counter cannot change it.
    Code = errno;
  }
  // A non-empty result is the path that stopped the deletion. Its read-only attribute picks the
  // message; otherwise the saved errno supplies the reason.
  if (!Failed.empty()) {
    const int32_t FailedAttr = FileGetAttr(Failed, false);
    const std::string Why = FailedAttr >= 0 && (FailedAttr & faReadOnly) != 0
                                ? std::string("read-only")
                                : "could not be deleted: " + SystemReason(Code);
    throw EFailure(ToHostName(Failed) + ": " + Why + "; the entries before it are deleted");
  }
  FinishOutput(Out);
  return 0;
}

}  // namespace qbl::tool
