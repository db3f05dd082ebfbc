// SPDX-License-Identifier: MIT
// The cp and cptree subcommands: a file copied with its time, a directory tree copied with its
// links kept as links; Ctrl-C stops either cleanly.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/copy_internal.h"
#include "qbl/filesys/filesys.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"

namespace qbl::tool {

// Copies one file or a directory tree through the library's copy functions, with Ctrl-C routed to
// its abort flag. Each command holds a TInterruptGuard for its whole run, whose SIGINT handler
// sets gInterrupted and calls AbortAnyFileCopying; the flag is read after the copy returns and
// turns a finished call into a "stopped" failure. cp calls FileCopyFeedBk and maps a nonzero
// status and errno to a message through CopyFailure; cptree walks the source once with TTreeBytes
// to size its progress bar, then lets CopyFileTree report each finished file and each failed entry
// through two callbacks. A progress bar is made only when standard error is a terminal.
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

namespace {

// Ctrl-C during a copy: stop it through the library's abort flag.
std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) {
  // The store lets the command tell a stopped copy from a finished one once the copy returns.
  gInterrupted.store(true);
  AbortAnyFileCopying();
}

// Routes Ctrl-C to the abort flag while it lives.
class TInterruptGuard {
 public:
  TInterruptGuard() {
    // Cleared first so an earlier interruption does not mark this copy as stopped.
    gInterrupted.store(false);
    // sa_flags stays 0 from the value initialisation, so SA_RESTART is not set and a blocking call
    // hit by Ctrl-C returns with EINTR instead of resuming.
    struct sigaction Action {};
    Action.sa_handler = OnInterrupt;
    sigemptyset(&Action.sa_mask);
    ::sigaction(SIGINT, &Action, &FOld);
  }
  // Puts back the handler saved in FOld by the constructor.
  ~TInterruptGuard() { ::sigaction(SIGINT, &FOld, nullptr); }
  // Not copyable: each copy would restore the saved handler again in its own destructor.
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct sigaction FOld {};
};

// The message for a status of FileCopyFeedBk other than 0, with the reason the library left in
// errno.
std::string CopyFailure(int32_t Status, int Code, const std::string& Src, const std::string& Dst) {
  // Status selects which path failed and at which step; Code is the errno captured right after the
  // copy, not one changed by later calls.
  switch (Status) {
    case -1:
      return Src + ": cannot be read: " +
             (Code == EWOULDBLOCK ? std::string("in use with writers denied")
              : Code == EINVAL    ? std::string("not a regular file")
                                  : SystemReason(Code));
    case -2:
      return Dst + ": cannot be created: " +
             (Code == EEXIST ? Src + " itself under another name" : SystemReason(Code));
    case -3:
      return Dst + ": write failed: " + SystemReason(Code) + " (" + Dst + " is as it was)";
    default:
      return Src + ": read failed: " + SystemReason(Code) + " (" + Dst + " is as it was)";
  }
}

}  // namespace

int RunCp(TArgs& A, std::ostream& Out) {
  const bool Attrib = A.Flag("--attrib");
  const std::vector<std::string> P = A.Exactly(2, "SRC and DST");
  const String Src = PathArg(P[0]);
  const String Dst = PathArg(P[1]);
  TInterruptGuard Guard;
  int32_t Status = 0;
  int64_t Copied = 0, Size = 0;
  if (::isatty(STDERR_FILENO)) {
    std::unique_ptr<TProgressBar> Bar;
    Status = FileCopyFeedBk(Src, Dst, Attrib, [&](int64_t Done, int64_t Total) {
      // The bar is made at the first report, when the total size is known.
      if (!Bar) Bar = std::make_unique<TProgressBar>(static_cast<uint64_t>(Total));
      Bar->Update(static_cast<uint64_t>(Done));
      Copied = Done;
      Size = Total;
    });
  } else {
    Status = FileCopyFeedBk(Src, Dst, Attrib, nullptr);
  }
  // errno is saved at once, before building any message can change it.
  const int Code = errno;
  // A failure is reported ahead of an interruption.
  if (Status != 0) throw EFailure(CopyFailure(Status, Code, P[0], P[1]));
  // Status 0 with the flag set means the copy stopped early and kept what it had copied.
  if (gInterrupted.load()) {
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
  // Sum of the sizes found so far, in bytes.
  uint64_t Total = 0;

  // Lists the directory At, returns its subdirectories other than the dot entries for the walk to
  // enter, and adds the size of each entry that is neither a directory, a link nor marked
  // faSysFile.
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
  bool Visit(const detail::TDirCursor&, const String&, const detail::TListedEntry&) override {
    return true;
  }
  void Left(const detail::TDirCursor&, const String&, const detail::TListedEntry&, int) override {}
  void Lost(const String&, int) override {}
};

// The bytes of the regular files under HostDir, at any depth; 0 when it cannot be walked.
uint64_t TreeBytes(const std::string& HostDir) {
  detail::TDirCursor Top;
  // A source that cannot be opened gives 0, so the bar then has a total of 0.
  if (Top.Open(HostDir, false) != 0) return 0;
  TTreeBytes Sum;
  detail::WalkTree(Top, String(), Sum);
  return Sum.Total;
}

}  // namespace

int RunCpTree(TArgs& A, std::ostream& Out) {
  const bool Attrib = A.Flag("--attrib");
  const bool Verbose = A.Flag("-v");
  const std::vector<std::string> P = A.Exactly(2, "SRC and DST");
  // Checked before any signal handler or copying is set up.
  if (!DirExists(PathArg(P[0]))) throw EFailure(P[0] + ": not a directory");
  TInterruptGuard Guard;
  std::unique_ptr<TProgressBar> Bar;
  if (::isatty(STDERR_FILENO))
    Bar = std::make_unique<TProgressBar>(TreeBytes(ToHostPath(PathArg(P[0]))));
  int32_t Copied = 0;
  uint64_t Finished = 0;  // bytes of the files done
  std::vector<std::string> Failed;
  // Files are reported when done, which lets the library copy several at once.
  const int32_t FailedCount = detail::CopyFileTree(
      PathArg(P[0]), PathArg(P[1]), Attrib,
      [&](const String& Name, int64_t Bytes, bool Arrived) {
        if (Verbose) Out << Name << "\n";
        // Only files reported as arrived are counted, while their bytes move the bar either way.
        if (Arrived) ++Copied;
        Finished += static_cast<uint64_t>(Bytes);
        if (Bar) Bar->Update(Finished);
      },
      [&](const String& Name, int Code) {
        // Failures are collected here and printed only after the count, once standard output has
        // been finished.
        Failed.push_back(ToUtf8(Name) + ": not copied: " + SystemReason(Code));
      });
  // The bar is ended before the count is written.
  Bar.reset();
  Out << Copied << (Copied == 1 ? " file" : " files") << " copied\n";
  FinishOutput(Out);
  for (const std::string& F : Failed) std::cerr << "qbl cptree: " << F << "\n";
  // An interruption is reported ahead of the number of entries that failed.
  if (gInterrupted.load()) throw EFailure("stopped; " + P[1] + " holds the part copied");
  if (FailedCount > 0) {
    throw EFailure(std::to_string(FailedCount) + (FailedCount == 1 ? " entry" : " entries") +
                   " not copied");
  }
  return 0;
}

}  // namespace qbl::tool
