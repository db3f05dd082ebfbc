// SPDX-License-Identifier: MIT
// The file subcommands (cp, cptree, ls, count, trash, rmtree) and the demo lines of filesys.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <memory>
#include <string>

#include "command.h"
#include "qbl/filesys/filesys.h"
#include "qbl/rtl/filesystem.h"
#include "qbl/rtl/stringlist.h"

namespace qbl::tool {
namespace {

constexpr const char* kCpHelp =
    "usage: qbl cp [--attrib] SRC DST\n"
    "\n"
    "Copies the file SRC to DST (into it, under SRC's name, when DST is a directory) and gives\n"
    "DST the last-write time of SRC. With --attrib DST also takes SRC's permission bits, with\n"
    "the owner's write permission added. A read-only DST, a DST that is SRC itself (another\n"
    "spelling, a hard link) and a SRC that cannot be read fail with exit status 1. On a\n"
    "terminal a progress bar shows for large files; Ctrl-C stops the copy after the current\n"
    "block and leaves the part copied so far.\n"
    "Example: qbl cp --attrib data.bin /backup/\n";

constexpr const char* kCpTreeHelp =
    "usage: qbl cptree [--attrib] [-v] SRC DST\n"
    "\n"
    "Copies the directory SRC with all its files and subdirectories into DST (created with\n"
    "its parents). Symbolic links are recreated as links and never followed; devices and\n"
    "pipes are skipped; DST inside SRC is not copied into itself. -v prints each file as it\n"
    "is copied; the number of files copied is printed at the end. Ctrl-C stops the copy.\n"
    "Example: qbl cptree -v project /backup/project\n";

constexpr const char* kLsHelp =
    "usage: qbl ls [-r] MASK\n"
    "\n"
    "Lists the files matching MASK, a directory part and a name mask (\"*\" any run, \"?\" one\n"
    "character, matched without regard to ASCII case), one per line: a directory's own files,\n"
    "then with -r its subdirectories depth first (hidden ones and links not entered).\n"
    "Quote the mask so the shell does not expand it.\n"
    "Example: qbl ls -r 'src/*.cpp'\n";

constexpr const char* kCountHelp =
    "usage: qbl count [-r] MASK\n"
    "\n"
    "Prints how many files `qbl ls` would list for MASK.\n"
    "Example: qbl count -r '/var/log/*.log'\n";

constexpr const char* kTrashHelp =
    "usage: qbl trash FILE...\n"
    "\n"
    "Moves each FILE (a name or a mask) to the user's trash ($XDG_DATA_HOME/Trash, by default\n"
    "~/.local/share/Trash) with an info file that records where it came from. Directories,\n"
    "names starting with \".\" and read-only files are not moved. A FILE of which nothing\n"
    "could be moved is reported and the exit status is 1.\n"
    "Example: qbl trash old.log 'tmp/*.bak'\n";

constexpr const char* kRmTreeHelp =
    "usage: qbl rmtree [--yes] DIR\n"
    "\n"
    "Deletes the directory DIR with everything in it. On a terminal it asks first unless\n"
    "--yes is given. Symbolic links are deleted as links; nothing outside DIR is touched. A\n"
    "read-only file stops the deletion: its path is reported and the exit status is 1.\n"
    "Example: qbl rmtree --yes build-old\n";

// Ctrl-C during a copy: stop it through the library's abort flag.
std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) {
  gInterrupted.store(true);
  AbortAnyFileCopying();
}

// Routes Ctrl-C to the abort flag while it lives.
class TInterruptGuard {
 public:
  TInterruptGuard() {
    gInterrupted.store(false);
    struct sigaction Action {};
    Action.sa_handler = OnInterrupt;
    sigemptyset(&Action.sa_mask);
    ::sigaction(SIGINT, &Action, &FOld);
  }
  ~TInterruptGuard() { ::sigaction(SIGINT, &FOld, nullptr); }
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct sigaction FOld {};
};

// Exactly N positional arguments, else a usage error.
std::vector<std::string> TakePositionals(Args& A, std::size_t N, const char* What) {
  std::vector<std::string> P = A.Positionals();
  if (P.size() != N) throw UsageError(std::string("expects ") + What);
  return P;
}

int RunCp(Args& A, std::ostream& Out) {
  const bool Attrib = A.Flag("--attrib");
  const std::vector<std::string> P = TakePositionals(A, 2, "SRC and DST");
  const String Src = FromUtf8(P[0]);
  const String Dst = FromUtf8(P[1]);
  TInterruptGuard Guard;
  int32_t Status = 0;
  int64_t Copied = 0, Size = 0;
  if (::isatty(STDERR_FILENO)) {
    std::unique_ptr<ProgressBar> Bar;
    Status = FileCopyFeedBk(Src, Dst, Attrib, [&](int64_t Done, int64_t Total) {
      if (!Bar) Bar = std::make_unique<ProgressBar>(static_cast<uint64_t>(Total));
      Bar->Update(static_cast<uint64_t>(Done));
      Copied = Done;
      Size = Total;
    });
  } else {
    Status = FileCopyFeedBk(Src, Dst, Attrib, nullptr);
  }
  switch (Status) {
    case -1:
      throw Failure(P[0] + ": cannot be opened for reading (in use with writers denied)");
    case -2:
      throw Failure(P[1] + ": cannot be created (read-only, a directory, a missing folder, or " +
                    P[0] + " itself)");
    case -3:
      throw Failure(P[1] + ": write failed (the copy is incomplete)");
    case -4:
      throw Failure(P[0] + ": read failed (a directory, or an input/output error)");
    default:
      break;
  }
  if (gInterrupted.load()) {
    throw Failure(
        "stopped" +
        (Size > 0 ? " after " + std::to_string(Copied) + " of " + std::to_string(Size) + " bytes"
                  : std::string()) +
        "; " + P[1] + " holds the part copied");
  }
  FinishOutput(Out);
  return 0;
}

QBL_TOOL_COMMAND({"cp", "copy a file with its time (progress bar, Ctrl-C stops)", kCpHelp, RunCp});

int RunCpTree(Args& A, std::ostream& Out) {
  const bool Attrib = A.Flag("--attrib");
  const bool Verbose = A.Flag("-v");
  const std::vector<std::string> P = TakePositionals(A, 2, "SRC and DST");
  if (!DirExists(FromUtf8(P[0]))) throw Failure(P[0] + ": not a directory");
  TInterruptGuard Guard;
  int32_t Files = 0;
  CopyFileTree(FromUtf8(P[0]), FromUtf8(P[1]), Attrib,
               [&](int64_t, int64_t, const String& Name, int32_t N) {
                 if (N != Files && Verbose) Out << Name << "\n";
                 Files = N;
               });
  Out << Files << (Files == 1 ? " file" : " files") << " copied\n";
  FinishOutput(Out);
  if (gInterrupted.load()) throw Failure("stopped; " + P[1] + " holds the part copied");
  return 0;
}

QBL_TOOL_COMMAND({"cptree", "copy a directory tree (links kept as links)", kCpTreeHelp, RunCpTree});

int RunLs(Args& A, std::ostream& Out) {
  const bool Recursive = A.Flag("-r");
  const std::vector<std::string> P = TakePositionals(A, 1, "one MASK");
  TStringList List;
  ScanFilesToStrList(FromUtf8(P[0]), Recursive, &List, nullptr);
  for (int I = 0; I < List.Count(); ++I) Out << List[I] << "\n";
  FinishOutput(Out);
  return 0;
}

QBL_TOOL_COMMAND({"ls", "list the files matching a mask, optionally recursive", kLsHelp, RunLs});

int RunCount(Args& A, std::ostream& Out) {
  const bool Recursive = A.Flag("-r");
  const std::vector<std::string> P = TakePositionals(A, 1, "one MASK");
  Out << CountFiles(FromUtf8(P[0]), Recursive, nullptr) << "\n";
  FinishOutput(Out);
  return 0;
}

QBL_TOOL_COMMAND({"count", "count the files matching a mask", kCountHelp, RunCount});

int RunTrash(Args& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.empty()) throw UsageError("expects at least one FILE");
  int Status = 0;
  for (const std::string& File : P) {
    if (MoveToRecycleBin(FromUtf8(File)) == 0) {
      std::cerr << "qbl trash: " << File
                << ": not moved (missing, a directory, read-only, or no trash to move to)\n";
      Status = 1;
    }
  }
  FinishOutput(Out);
  return Status;
}

QBL_TOOL_COMMAND({"trash", "move files to the user's trash", kTrashHelp, RunTrash});

// Asks on the terminal; true for an answer starting with "y".
bool Confirm(const std::string& Dir) {
  std::cerr << "delete " << Dir << " and everything in it? [y/N] " << std::flush;
  std::string Answer;
  std::getline(std::cin, Answer);
  return !Answer.empty() && (Answer[0] == 'y' || Answer[0] == 'Y');
}

int RunRmTree(Args& A, std::ostream& Out) {
  const bool Yes = A.Flag("--yes") || A.Flag("-y");
  const std::vector<std::string> P = TakePositionals(A, 1, "one DIR");
  const String Dir = FromUtf8(P[0]);
  const int32_t Attr = FileGetAttr(ToHostPath(Dir), false);
  if (Attr < 0 || (Attr & (faDirectory | faSymLink)) == 0) {
    throw Failure(P[0] + ": not a directory");
  }
  if (!Yes && ::isatty(STDIN_FILENO) && !Confirm(P[0])) throw Failure("nothing deleted");
  const String Failed = DelDirTree(Dir);
  if (!Failed.empty()) {
    const int32_t FailedAttr = FileGetAttr(ToHostPath(Failed), false);
    const char* Why = FailedAttr >= 0 && (FailedAttr & faReadOnly) != 0
                          ? "read-only"
                          : "could not be deleted (permission or in use)";
    throw Failure(ToUtf8(Failed) + ": " + Why + "; the entries before it are deleted");
  }
  FinishOutput(Out);
  return 0;
}

QBL_TOOL_COMMAND({"rmtree", "delete a directory tree (asks on a terminal)", kRmTreeHelp,
                  RunRmTree});

void DemoFiles(std::ostream& Out) {
  const String P = u"C:\\Program Files\\Vendor\\App\\data\\file.txt";
  Out << "AbridgeFilePath(" << P << ", 30) = " << AbridgeFilePath(P, 30) << "\n";
  Out << "StripPath(\"/tmp/12:30.log\") = " << StripPath(u"/tmp/12:30.log") << "\n";
  Out << "InsertBeforeFileExt(\"_old\", \"data.tar.gz\") = "
      << InsertBeforeFileExt(u"_old", u"data.tar.gz") << "\n";
  Out << "EnsureDefaultFileExt(\"report\", \"txt\") = " << EnsureDefaultFileExt(u"report", u"txt")
      << "\n";
}

QBL_TOOL_DEMO({900, "filesys: paths", DemoFiles});

}  // namespace
}  // namespace qbl::tool
