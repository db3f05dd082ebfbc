// SPDX-License-Identifier: MIT
// The worker threads that copy the files of a tree while its walk goes on.
//
// The walk (on the caller's thread) queues each file with the directories it lies in; a few
// workers copy the queued files, each through `CopyTreeFile` as a sequential copy would. What
// became of every entry comes back to the caller's thread in the order the entries were queued,
// so that the reports read as those of a sequential copy. Failures the walk meets itself are
// queued too, to keep their place among the files.
#ifndef QBL_FILESYS_COPY_POOL_INTERNAL_H
#define QBL_FILESYS_COPY_POOL_INTERNAL_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qbl/filesys/copy_internal.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/rtl/text.h"

namespace qbl::detail {

// How many workers a pool gets and how many directories it may hold open, from the descriptors
// the process has left (RLIMIT_NOFILE less those open): Workers is 0 when too few are left for
// a pool to be worth it, and the copy is then sequential.
struct TPoolShape {
  unsigned Workers = 0;
  unsigned Dirs = 0;
};
TPoolShape PoolShapeForFreeDescriptors();

// Duplicates of the walk's descriptors of a source directory and its destination, which the
// walk may close or reuse meanwhile: held while files queued in them are not done or the walk
// is still there.
struct TPoolDirs {
  TFd Src;
  TFd Dst;
  unsigned Users = 0;  // under the pool's lock
};

// An entry of the pool: a file to copy, or a failure the walk met.
struct TPoolEntry {
  // Failure: an entry the walk could not copy, settled when queued. Dropped: a file the abort
  // reached before it was begun; it is not copied and not a failure.
  enum TState : uint8_t { Queued, Running, Done, Dropped, Failure };
  // The directories of a file until it is done (a failure has none).
  TPoolDirs* Dirs = nullptr;
  std::string HostName;
  String SrcName;
  // The destination name of a file, or the name of the failed entry.
  String Name;
  TCopyResult Result;
  // What the copy raised other than EInOutError (std::bad_alloc), raised again on the
  // caller's thread when the entry's turn comes.
  std::exception_ptr Raised;
  TState State = Queued;
};

// Hands an entry back on the caller's thread; may throw (the pool stays usable).
using TPoolReport = std::function<void(TPoolEntry&)>;

// Copies queued files with worker threads. Every member is called from the caller's thread;
// the workers only copy. The abort flag (FileCopyAborted) drops the files not yet begun.
class TCopyPool {
 public:
  // Starts Shape.Workers threads (fewer when the system gives fewer: see Workers) copying with
  // CopyAttrib; at most Shape.Dirs directories are held open for queued files.
  TCopyPool(TPoolShape Shape, bool CopyAttrib);
  // Lets the copies under way finish and drops the files not yet begun.
  ~TCopyPool();
  TCopyPool(const TCopyPool&) = delete;
  TCopyPool& operator=(const TCopyPool&) = delete;

  // The threads running (0: the copy must be sequential).
  unsigned Workers() const noexcept { return static_cast<unsigned>(FThreads.size()); }

  // Queues the file HostName of the directory open as SrcDir for the same name in DstDir.
  // The directories are duplicated once for all the files queued until `LeaveDir`. Waits
  // (reporting what is done meanwhile) while the queue or the directories are full. False when
  // no descriptor is left to duplicate them: nothing was queued.
  bool QueueFile(int SrcDir, int DstDir, std::string HostName, String SrcName, String DstName,
                 const TPoolReport& Report);
  // Queues a failure, reported in its turn with Result {-1, Code}.
  void QueueFailure(String Name, int Code);
  // The walk moves to another directory: the next file queued duplicates its directories anew.
  void LeaveDir();

  // Reports the entries at the front that are done, in order.
  void ReportDone(const TPoolReport& Report);
  // Reports every entry, waiting for the copies.
  void ReportAll(const TPoolReport& Report);

 private:
  void Work();
  // One user fewer for Dirs, closed with the last (under the lock).
  void Release(TPoolDirs* Dirs);
  void Copy(TPoolEntry& E) const;
  // Reports the done entries at the front, waiting for more until Enough() (under the lock).
  void ReportUntil(const TPoolReport& Report, const std::function<bool()>& Enough);

  bool FCopyAttrib;
  unsigned FMaxDirs;
  TPoolDirs* FCurrent = nullptr;  // the directories the walk is in, once a file was queued there

  std::mutex FLock;
  std::condition_variable FQueued;                // an entry was queued, or the pool stops
  std::condition_variable FDone;                  // an entry is done
  std::vector<std::unique_ptr<TPoolDirs>> FDirs;  // held open
  std::deque<TPoolEntry> FEntries;  // in walk order; workers keep references (stable in a deque)
  std::size_t FFront = 0;           // the number of entries reported and removed
  std::size_t FNext = 0;            // the number of the next entry for a worker
  bool FStop = false;
  std::vector<std::thread> FThreads;
};

}  // namespace qbl::detail

#endif  // QBL_FILESYS_COPY_POOL_INTERNAL_H
