// SPDX-License-Identifier: MIT
// The block reader of the text-file inspections: large reads straight from the descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/filesystem.h"

namespace qbl::detail {

TBlockReader::TBlockReader(const String& FileName, std::size_t BlockSize)
    : FFileName(FileName), FBuf(BlockSize, '\0') {
  const std::string Path = ToHostPath(FileName);
  const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) RaiseInOutError(errno, "Cannot open file for reading", FileName);
  struct stat St {};
  const int Code = ::fstat(Fd, &St) != 0 ? errno : S_ISDIR(St.st_mode) ? EISDIR : 0;
  if (Code != 0) {
    ::close(Fd);
    RaiseInOutError(Code, "Cannot open file for reading", FileName);
  }
  FFd = Fd;
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(FFd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

TBlockReader::~TBlockReader() {
  ::close(FFd);
}

std::size_t TBlockReader::Read(char* Buf, std::size_t Count) {
  std::size_t Got = 0;
  while (Got < Count) {
    const ssize_t N = ::read(FFd, Buf + Got, Count - Got);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) RaiseInOutError(errno, "Cannot read from file", FFileName);
    if (N == 0) break;
    Got += static_cast<std::size_t>(N);
  }
  return Got;
}

std::string_view TBlockReader::Next() {
  return std::string_view(FBuf.data(), Read(FBuf.data(), FBuf.size()));
}

}  // namespace qbl::detail
