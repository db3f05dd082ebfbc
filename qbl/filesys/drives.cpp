// SPDX-License-Identifier: MIT
// The drives of this host (C: is the root) and the write tests with a probe file.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "qbl/filesys/system.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// Drive C:, the root "/".
constexpr uint8_t kRootDrive = 2;
constexpr uint8_t kLastDrive = 25;

// The probe file's name is kProbeStem + kProbeExt; its free variants put a number between.
constexpr const char* kProbeStem = "$%$LO%$";
constexpr const char* kProbeExt = ".$$$";
// A bound on the variants tried, so that a directory full of probe names cannot stall a test.
constexpr int kProbeVariants = 100000;

// What a write test in one directory found.
struct TProbeOutcome {
  bool Created = false;  // a probe file was created
  int CloseError = 0;    // errno of closing it, 0 when that went well
  int DeleteError = 0;   // errno of removing it, 0 when that went well
  std::string Path;      // the probe's host path
};

// Creates a probe file in HostDir (ending with "/") with exclusive creation, never touching an
// entry that exists: when the name is taken, the next variant is tried. The probe is closed and
// removed again at once.
TProbeOutcome ProbeDirectory(const std::string& HostDir) {
  TProbeOutcome R;
  // A name holding a zero character would name another directory to the OS.
  if (HostDir.find('\0') != std::string::npos) return R;
  detail::TFd Fd;
  for (int N = 0; N < kProbeVariants && !Fd.Valid(); ++N) {
    R.Path = HostDir + kProbeStem + (N == 0 ? std::string() : std::to_string(N)) + kProbeExt;
    Fd.Reset(detail::OpenFd(R.Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, 0600));
    if (!Fd.Valid() && errno != EEXIST) break;
  }
  if (!Fd.Valid()) return R;
  R.Created = true;
  R.CloseError = Fd.Close();
  if (::unlink(R.Path.c_str()) != 0) R.DeleteError = errno;
  return R;
}

}  // namespace

void BuildDriveList(TStrings& DriveList) {
  DriveList.Clear();
  DriveList.Add(u"C:");
}

int32_t GetDiskDriveType(uint8_t Drive) {
  if (Drive > kLastDrive) return 0;
  return Drive == kRootDrive ? 3 : 1;
}

int64_t DiskFreeExtended(uint8_t Drive) {
  struct statvfs Fs {};
  if (Drive != kRootDrive || ::statvfs("/", &Fs) != 0) return -1;
  return static_cast<int64_t>(Fs.f_bavail) * static_cast<int64_t>(Fs.f_frsize);
}

bool DiskIsReadOnly(uint8_t Drive) {
  if (Drive != kRootDrive) return true;
  const TProbeOutcome R = ProbeDirectory("/");
  return !R.Created || R.CloseError != 0 || R.DeleteError != 0;
}

bool DirIsReadOnly(const String& Dir) {
  const std::string HostDir = Dir.empty() ? "/" : ToHostPath(EnsureTrailingBkSlash(Dir));
  const TProbeOutcome R = ProbeDirectory(HostDir);
  if (!R.Created) return true;
  if (R.CloseError != 0) RaiseInOutError(R.CloseError, "Cannot close probe file", FromUtf8(R.Path));
  if (R.DeleteError != 0) {
    RaiseInOutError(R.DeleteError, "Cannot delete probe file", FromUtf8(R.Path));
  }
  return false;
}

}  // namespace qbl
