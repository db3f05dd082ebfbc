// SPDX-License-Identifier: MIT
// The worker threads of a tree copy: files copied while the walk goes on, reported in walk order.
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "qbl/filesys/copy_pool_internal.h"
#include "qbl/filesys/paths_internal.h"

namespace qbl::detail {
namespace {

// The copies mostly wait on the disk (each file is flushed before it is renamed into place),
// so more workers than cores pay off; beyond this the flushes no longer overlap better.
constexpr unsigned kWorkers = 8;
// A worker holds up to three descriptors at once: the source, the new file, and for a moment a
// third (the process's status read for its umask, the directory flushed). A directory with queued
// files holds two (source and destination).
constexpr unsigned kPerWorker = 3;
constexpr unsigned kPerDir = 2;
// Left to the walk (its cursors and a listing) and to the rest of the process.
constexpr unsigned kReserve = 16;
constexpr unsigned kMaxDirs = 32;
// Entries queued ahead of the reports: enough to keep the workers busy across a directory's
// listing, few enough that a huge tree costs bounded memory.
constexpr std::size_t kMaxQueued = 512;

}  // namespace

TPoolShape PoolShapeForFreeDescriptors() {
  struct rlimit Limit {};
  if (::getrlimit(RLIMIT_NOFILE, &Limit) != 0) return {};
  int Error = 0;
  // Without /proc the files could not be reached by their directories' descriptors either.
  const std::size_t Open = ListEntries(std::string("/proc/self/fd"), u"*", false, &Error).size();
  if (Error != 0) return {};
  const rlim_t Max = Limit.rlim_cur == RLIM_INFINITY ? rlim_t{1} << 20 : Limit.rlim_cur;
  if (Max <= Open + kReserve) return {};
  const rlim_t Free = Max - Open - kReserve;
  TPoolShape Shape;
  Shape.Workers = static_cast<unsigned>(std::min<rlim_t>(kWorkers, Free / (kPerWorker + kPerDir)));
  Shape.Dirs = static_cast<unsigned>(
      std::min<rlim_t>(kMaxDirs, (Free - Shape.Workers * kPerWorker) / kPerDir));
  return Shape;
}

TCopyPool::TCopyPool(TPoolShape Shape, bool CopyAttrib)
    : FCopyAttrib(CopyAttrib), FMaxDirs(Shape.Dirs) {
  if (FMaxDirs == 0) return;
  FThreads.reserve(Shape.Workers);
  try {
    for (unsigned I = 0; I < Shape.Workers; ++I) FThreads.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // The threads the system gave are enough; with none the copy is sequential.
  }
}

TCopyPool::~TCopyPool() {
  {
    std::lock_guard<std::mutex> L(FLock);
    FStop = true;
  }
  FQueued.notify_all();
  for (std::thread& T : FThreads) T.join();
}

bool TCopyPool::QueueFile(int SrcDir, int DstDir, std::string HostName, String SrcName,
                          String DstName, const TPoolReport& Report) {
  if (!FCurrent) {
    ReportUntil(Report, [this] { return FDirs.size() < FMaxDirs; });
    auto Dirs = std::make_unique<TPoolDirs>();
    Dirs->Src.Reset(::fcntl(SrcDir, F_DUPFD_CLOEXEC, 0));
    if (Dirs->Src.Valid()) Dirs->Dst.Reset(::fcntl(DstDir, F_DUPFD_CLOEXEC, 0));
    if (!Dirs->Dst.Valid()) return false;
    Dirs->Users = 1;
    std::lock_guard<std::mutex> L(FLock);
    FDirs.push_back(std::move(Dirs));
    FCurrent = FDirs.back().get();
  }
  ReportUntil(Report, [this] { return FEntries.size() < kMaxQueued; });
  TPoolEntry E;
  E.HostName = std::move(HostName);
  E.SrcName = std::move(SrcName);
  E.Name = std::move(DstName);
  {
    std::lock_guard<std::mutex> L(FLock);
    E.Dirs = FCurrent;
    ++FCurrent->Users;
    FEntries.push_back(std::move(E));
  }
  FQueued.notify_one();
  return true;
}

void TCopyPool::QueueFailure(String Name, int Code) {
  TPoolEntry E;
  E.Name = std::move(Name);
  E.Result = {-1, Code};
  E.State = TPoolEntry::Failure;
  std::lock_guard<std::mutex> L(FLock);
  FEntries.push_back(std::move(E));
}

void TCopyPool::LeaveDir() {
  if (FCurrent == nullptr) return;
  std::lock_guard<std::mutex> L(FLock);
  Release(FCurrent);
  FCurrent = nullptr;
}

void TCopyPool::Release(TPoolDirs* Dirs) {
  if (--Dirs->Users > 0) return;
  FDirs.erase(std::find_if(FDirs.begin(), FDirs.end(), [Dirs](const std::unique_ptr<TPoolDirs>& D) {
    return D.get() == Dirs;
  }));
  FDone.notify_all();
}

void TCopyPool::ReportDone(const TPoolReport& Report) {
  ReportUntil(Report, [] { return true; });
}

void TCopyPool::ReportAll(const TPoolReport& Report) {
  ReportUntil(Report, [this] { return FEntries.empty(); });
}

void TCopyPool::ReportUntil(const TPoolReport& Report, const std::function<bool()>& Enough) {
  std::unique_lock<std::mutex> L(FLock);
  for (;;) {
    while (!FEntries.empty() && FEntries.front().State != TPoolEntry::Queued &&
           FEntries.front().State != TPoolEntry::Running) {
      TPoolEntry E = std::move(FEntries.front());
      FEntries.pop_front();
      ++FFront;
      L.unlock();
      Report(E);
      L.lock();
    }
    if (Enough()) return;
    FDone.wait(L);
  }
}

void TCopyPool::Work() {
  std::unique_lock<std::mutex> L(FLock);
  for (;;) {
    FQueued.wait(L, [this] { return FStop || FNext < FFront + FEntries.size(); });
    if (FNext < FFront) FNext = FFront;  // reported meanwhile: only failures pass unseen
    if (FNext == FFront + FEntries.size()) {
      if (FStop) return;
      continue;
    }
    TPoolEntry& E = FEntries[FNext++ - FFront];
    if (E.State == TPoolEntry::Failure) continue;
    if (FStop || FileCopyAborted()) {
      E.State = TPoolEntry::Dropped;
    } else {
      E.State = TPoolEntry::Running;
      L.unlock();
      Copy(E);
      L.lock();
      E.State = TPoolEntry::Done;
    }
    Release(E.Dirs);
    E.Dirs = nullptr;
    FDone.notify_all();
  }
}

void TCopyPool::Copy(TPoolEntry& E) const {
  try {
    E.Result = CopyTreeFile(E.Dirs->Src.Get(), E.Dirs->Dst.Get(), E.HostName, E.SrcName,
                            FCopyAttrib, nullptr);
  } catch (...) {
    E.Raised = std::current_exception();
  }
}

}  // namespace qbl::detail
