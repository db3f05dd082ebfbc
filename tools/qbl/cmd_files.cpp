// SPDX-License-Identifier: MIT
// The file subcommands (cp, cptree, ls, count, trash, rmtree) and the demo lines of filesys.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stringlist.h"

namespace qbl::tool {

const char* const kCpHelp =
    "usage: qbl cp [--attrib] SRC DST\n"
    "\n"
    "Copies the file SRC to DST (into it, under SRC's name, when DST is a directory) and gives\n"
    "DST the last-write time of SRC. With --attrib DST also takes SRC's permission bits, with\n"
    "the owner's write permission added. The copy is written beside DST and replaces it only\n"
    "when complete: on any failure DST is left as it was. A read-only DST, a DST that is SRC\n"
    "itself (another spelling, a hard link), a SRC that is not a file (a pipe, a device) or\n"
    "cannot be read, and a time or permission that cannot be set fail with exit status 1 and\n"
    "the system's reason. On a terminal a progress bar shows for large files; Ctrl-C stops\n"
    "the copy after the current block and leaves the part copied so far in DST.\n"
    "Example: qbl cp --attrib data.bin /backup/\n";

const char* const kCpTreeHelp =
    "usage: qbl cptree [--attrib] [-v] SRC DST\n"
    "\n"
    "Copies the directory SRC with all its files and subdirectories into DST (created with\n"
    "its parents). Symbolic links are recreated as links and never followed, in SRC or in DST;\n"
    "devices and pipes are skipped; DST inside SRC is not copied into itself. Each file\n"
    "replaces its copy in DST only when complete. Trees of any depth are copied. -v prints\n"
    "each file as it is copied; the number of files copied is printed at the end. Every entry\n"
    "that could not be copied is named on stderr with the reason, and the exit status is then\n"
    "1. On a terminal a progress bar shows for large trees; Ctrl-C stops the copy.\n"
    "Example: qbl cptree -v project /backup/project\n";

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

const char* const kTrashHelp =
    "usage: qbl trash FILE...\n"
    "\n"
    "Moves each FILE (a name or a mask) to the user's trash ($XDG_DATA_HOME/Trash, by default\n"
    "~/.local/share/Trash) with an info file that records where it came from. Directories,\n"
    "names starting with \".\" and read-only files are not moved. Across file systems a file\n"
    "is copied whole and flushed before the original is removed. A FILE of which not every\n"
    "match could be moved is reported with the reason, and the exit status is 1.\n"
    "Example: qbl trash old.log 'tmp/*.bak'\n";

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

// Ctrl-C during a copy: stop it through the library's abort flag.
std::atomic<bool> gInterrupted{false};

// Sets the flag that RunCp and RunCpTree read after the copy returns, to tell an interruption
// apart from completion, and asks the library to abort the copy in progress.
void OnInterrupt(int) {
  gInterrupted.store(true);
  AbortAnyFileCopying();
}

// Routes Ctrl-C to the abort flag while it lives.
class TInterruptGuard {
 public:
  // Clears the flag so a Ctrl-C from an earlier copy does not count. sa_flags stays zero, so
  // SA_RESTART is not set for the handler. The previous action is saved in FOld.
  TInterruptGuard() {
    gInterrupted.store(false);
    struct sigaction Action {};
    Action.sa_handler = OnInterrupt;
    sigemptyset(&Action.sa_mask);
    ::sigaction(SIGINT, &Action, &FOld);
  }
  // Restores the SIGINT action that was in place before the guard, both on return and when an
  // exception leaves the scope.
  ~TInterruptGuard() { ::sigaction(SIGINT, &FOld, nullptr); }
  // Copying is deleted because each copy would restore FOld again in its destructor.
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct sigaction FOld {};
};

// Exactly N positional arguments, else a usage error.
std::vector<std::string> TakePositionals(TArgs& A, std::size_t N, const char* What) {
  // Any other count, including extra arguments, is a usage error that names what was expected.
  std::vector<std::string> P = A.Positionals();
  if (P.size() != N) throw EUsageError(std::string("expects ") + What);
  return P;
}

// The system's text for an errno value.
std::string Reason(int Code) {
  // An errno of 0 gives "unknown error" rather than the text of strerror(0).
  return Code != 0 ? std::strerror(Code) : "unknown error";
}

// The message for a status of FileCopyFeedBk other than 0, with the reason the library left in
// errno.
std::string CopyFailure(int32_t Status, int Code, const std::string& Src, const std::string& Dst) {
  // -1 is a source that cannot be opened, -2 a destination that cannot be created, and -3 a failed
  // write. Every other status is treated as a failed read. EEXIST at -2 is reported as SRC being
  // DST under another name.
  switch (Status) {
    case -1:
      return Src + ": cannot be read: " +
             (Code == EWOULDBLOCK ? std::string("in use with writers denied")
              : Code == EINVAL    ? std::string("not a regular file")
                                  : Reason(Code));
    case -2:
      return Dst + ": cannot be created: " +
             (Code == EEXIST ? Src + " itself under another name" : Reason(Code));
    case -3:
      return Dst + ": write failed: " + Reason(Code) + " (" + Dst + " is as it was)";
    default:
      return Src + ": read failed: " + Reason(Code) + " (" + Dst + " is as it was)";
  }
}

}  // namespace

int RunCp(TArgs& A, std::ostream& Out) {
  const bool Attrib = A.Flag("--attrib");
  const std::vector<std::string> P = TakePositionals(A, 2, "SRC and DST");
  const String Src = PathArg(P[0]);
  const String Dst = PathArg(P[1]);
  // The guard is installed before the copy starts, so Ctrl-C only stops the copy and does not end
  // the process.
  TInterruptGuard Guard;
  int32_t Status = 0;
  int64_t Copied = 0, Size = 0;
  // Progress is shown only when stderr is a terminal. The bar is created on the first callback,
  // because only then is the total known.
  if (::isatty(STDERR_FILENO)) {
    std::unique_ptr<TProgressBar> Bar;
    Status = FileCopyFeedBk(Src, Dst, Attrib, [&](int64_t Done, int64_t Total) {
      if (!Bar) Bar = std::make_unique<TProgressBar>(static_cast<uint64_t>(Total));
      Bar->Update(static_cast<uint64_t>(Done));
      // Copied and Size are kept for the "stopped after" message.
      Copied = Done;
      Size = Total;
    });
  } else {
    Status = FileCopyFeedBk(Src, Dst, Attrib, nullptr);
  }
  // errno is read right after the copy call, before the strings built below can change it.
  const int Code = errno;
  // A failure status wins over an interruption.
  if (Status != 0) throw EFailure(CopyFailure(Status, Code, P[0], P[1]));
  if (gInterrupted.load()) {
    // The byte counts appear only when a size was reported, e.g. "stopped after 1048576 of 5000000
    // bytes; DST holds the part copied". Otherwise only "stopped; DST holds the part copied" is
    // shown.
    throw EFailure(
        "stopped" +
        (Size > 0 ? " after " + std::to_string(Copied) + " of " + std::to_string(Size) + " bytes"
                  : std::string()) +
        "; " + P[1] + " holds the part copied");
  }
  FinishOutput(Out);
  return 0;
}

namespace {

// Sums the sizes of the regular files of a tree, links not followed.
class TTreeBytes final : public detail::TTreeVisitor {
 public:
  // Grows across every directory WalkTree enters.
  uint64_t Total = 0;

  // Lists every entry of the directory the cursor is at. Subdirectories other than the dot entries
  // are returned for WalkTree to descend into. Entries with none of the directory, symlink or
  // faSysFile bits add their size to Total.
  std::vector<detail::TListedEntry> Entered(const detail::TDirCursor& At, const String&) override {
    std::vector<detail::TListedEntry> Subdirs;
    TDirLister L(At.Fd(), u"*", faAnyFile);
    while (L.Next()) {
      if (L.IsDirectory() && !L.IsDotEntry()) {
        Subdirs.push_back({L.HostName(), String(), L.KindAttr()});
      } else if ((L.KindAttr() & (faDirectory | faSymLink | faSysFile)) == 0) {
        Total += static_cast<uint64_t>(L.Size());
      }
    }
    return Subdirs;
  }
  // Every entry is accepted, and leaving or losing a directory is ignored. A directory that cannot
  // be read therefore only makes Total smaller.
  bool Visit(const detail::TDirCursor&, const String&, const detail::TListedEntry&) override {
    return true;
  }
  void Left(const detail::TDirCursor&, const String&, const detail::TListedEntry&, int) override {}
  void Lost(const String&, int) override {}
};

// The bytes of the regular files under HostDir, at any depth; 0 when it cannot be walked.
uint64_t TreeBytes(const std::string& HostDir) {
  // A top directory that cannot be opened gives 0, so the progress bar gets a total of 0.
  detail::TDirCursor Top;
  if (Top.Open(HostDir, false) != 0) return 0;
  TTreeBytes Sum;
  detail::WalkTree(Top, String(), Sum);
  return Sum.Total;
}

}  // namespace

int RunCpTree(TArgs& A, std::ostream& Out) {
  const bool Attrib = A.Flag("--attrib");
  const bool Verbose = A.Flag("-v");
  const std::vector<std::string> P = TakePositionals(A, 2, "SRC and DST");
  // The source is checked first, so a missing or non-directory SRC fails before any copying or
  // size walk.
  if (!DirExists(PathArg(P[0]))) throw EFailure(P[0] + ": not a directory");
  TInterruptGuard Guard;
  std::unique_ptr<TProgressBar> Bar;
  // Only for a terminal is the source walked once beforehand, to size the bar with TreeBytes.
  if (::isatty(STDERR_FILENO))
    Bar = std::make_unique<TProgressBar>(TreeBytes(ToHostPath(PathArg(P[0]))));
  int32_t Files = 0, FailedFiles = 0;
  uint64_t Finished = 0;    // bytes of the files before the current one
  int64_t CurrentSize = 0;  // size of the current file
  String Current;           // destination name of the current file
  std::vector<std::string> Failed;
  // The progress callback gets the bytes done in the current file, its size, its destination name
  // and its number N. The failure callback gets a name and an errno value.
  const int32_t FailedCount = CopyFileTree(
      PathArg(P[0]), PathArg(P[1]), Attrib,
      [&](int64_t Bytes, int64_t Size, const String& Name, int32_t N) {
        // A change of N marks a new file, and the previous file's size is then added to Finished.
        // With a first file of 100 bytes and the second at 30 bytes, the bar gets 130.
        if (N != Files) {
          if (Files > 0) Finished += static_cast<uint64_t>(CurrentSize);
          if (Verbose) Out << Name << "\n";
        }
        Files = N;
        Current = Name;
        CurrentSize = Size;
        if (Bar) Bar->Update(Finished + static_cast<uint64_t>(Bytes));
      },
      [&](const String& Name, int Code) {
        // A file that failed is reported right after its last progress report.
        if (Name == Current) ++FailedFiles;
        // Failures are collected here and printed only after the count, once Out has been
        // finished.
        Failed.push_back(ToUtf8(Name) + ": not copied: " + Reason(Code));
      });
  // The bar is destroyed before the count and the failure lines are written.
  Bar.reset();
  // Files is the number of the last file reached. FailedFiles removes those whose failure matched
  // the current name. FailedCount from CopyFileTree may also count entries that are not files.
  const int32_t Copied = Files - FailedFiles;
  Out << Copied << (Copied == 1 ? " file" : " files") << " copied\n";
  FinishOutput(Out);
  for (const std::string& F : Failed) std::cerr << "qbl cptree: " << F << "\n";
  // An interruption is reported before the count of failed entries.
  if (gInterrupted.load()) throw EFailure("stopped; " + P[1] + " holds the part copied");
  if (FailedCount > 0) {
    throw EFailure(std::to_string(FailedCount) + (FailedCount == 1 ? " entry" : " entries") +
                   " not copied");
  }
  return 0;
}

int RunLs(TArgs& A, std::ostream& Out) {
  const bool Recursive = A.Flag("-r");
  const std::vector<std::string> P = TakePositionals(A, 1, "one MASK");
  TStringList List;
  {
    // Progress lives in its own block, so it is destroyed before the list is printed.
    TProgressCount Progress("directories");
    uint64_t Directories = 0;
    // The callback runs once per directory walked, and the running count drives the progress
    // display.
    ScanFilesToStrList(PathArg(P[0]), Recursive, &List,
                       [&](const String&, int32_t) { Progress.Update(++Directories); });
  }
  for (int I = 0; I < List.Count(); ++I) Out << List[I] << "\n";
  FinishOutput(Out);
  return 0;
}

int RunCount(TArgs& A, std::ostream& Out) {
  const bool Recursive = A.Flag("-r");
  const std::vector<std::string> P = TakePositionals(A, 1, "one MASK");
  int32_t Count = 0;
  {
    TProgressCount Progress("directories");
    uint64_t Directories = 0;
    Count = CountFiles(PathArg(P[0]), Recursive,
                       [&](const String&, int32_t) { Progress.Update(++Directories); });
  }
  Out << Count << "\n";
  FinishOutput(Out);
  return 0;
}

int RunTrash(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.empty()) throw EUsageError("expects at least one FILE");
  int Status = 0;
  for (const std::string& File : P) {
    // errno is cleared so that a nonzero value afterwards can only come from this call. A nonzero
    // count with errno set means some matches were moved and others were not.
    errno = 0;
    const int32_t Moved = MoveToRecycleBin(PathArg(File));
    const int Code = errno;
    // When Moved is 0 and errno is 0, the reason shows as "unknown error".
    if (Moved == 0 || Code != 0) {
      std::cerr << "qbl trash: " << File << ": " << (Moved == 0 ? "not moved: " : "not all moved: ")
                << Reason(Code) << "\n";
      Status = 1;
    }
  }
  FinishOutput(Out);
  return Status;
}

namespace {

// Asks on the terminal; true for an answer starting with "y".
bool Confirm(const std::string& Dir) {
  // The prompt goes to stderr and is flushed so it appears before the read from standard input.
  std::cerr << "delete " << Dir << " and everything in it? [y/N] " << std::flush;
  std::string Answer;
  std::getline(std::cin, Answer);
  // An empty answer, whether a bare Enter or end of input, counts as no.
  return !Answer.empty() && (Answer[0] == 'y' || Answer[0] == 'Y');
}

}  // namespace

int RunRmTree(TArgs& A, std::ostream& Out) {
  // -y is accepted as well as --yes.
  const bool Yes = A.Flag("--yes") || A.Flag("-y");
  const std::vector<std::string> P = TakePositionals(A, 1, "one DIR");
  const String Dir = PathArg(P[0]);
  // Trailing slashes and backslashes are stripped first, so "a/..//" becomes "a/.." with tail
  // "..". When no separator is left, find_last_of gives npos and npos + 1 = 0, so the whole string
  // is the tail.
  const std::string Trimmed = P[0].substr(0, P[0].find_last_not_of("/\\") + 1);
  const std::string Tail = Trimmed.substr(Trimmed.find_last_of("/\\") + 1);
  if (Tail == "." || Tail == "..") {
    throw EFailure(P[0] + ": refusing to delete a path ending in \".\" or \"..\"");
  }
  // A negative result is taken as a missing path. A symbolic link passes this check as well as a
  // directory.
  const int32_t Attr = FileGetAttr(Dir, false);
  if (Attr < 0 || (Attr & (faDirectory | faSymLink)) == 0) {
    throw EFailure(P[0] + ": not a directory");
  }
  // The question is asked only when standard input is a terminal. Otherwise the deletion goes
  // ahead without asking.
  if (!Yes && ::isatty(STDIN_FILENO) && !Confirm(P[0])) throw EFailure("nothing deleted");
  String Failed;
  int Code = 0;
  {
    TProgressCount Progress("directories");
    // DelDirTree returns the path at which it stopped, or an empty String when everything was
    // deleted. Its callback receives the number of directories walked.
    Failed = detail::DelDirTree(Dir, [&](int64_t N) { Progress.Update(static_cast<uint64_t>(N)); });
    // errno is read inside the block, right after the call and before Progress is destroyed.
    Code = errno;
  }
  if (!Failed.empty()) {
    // The read-only attribute of the path where deletion stopped decides between the two messages.
    const int32_t FailedAttr = FileGetAttr(Failed, false);
    const std::string Why = FailedAttr >= 0 && (FailedAttr & faReadOnly) != 0
                                ? std::string("read-only")
                                : "could not be deleted: " + Reason(Code);
    throw EFailure(ToHostName(Failed) + ": " + Why + "; the entries before it are deleted");
  }
  FinishOutput(Out);
  return 0;
}

}  // namespace qbl::tool
