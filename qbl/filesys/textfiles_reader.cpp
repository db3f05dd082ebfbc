// SPDX-License-Identifier: MIT
// The block reader of the text-file inspections: large reads straight from the descriptor.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/hostfs.h"

namespace qbl::detail {

// Opens the file and fails on a directory here, with EISDIR, rather than on the first read. FBuf
// is sized once to BlockSize and then reused by every call to Next.
TBlockReader::TBlockReader(const String& FileName, std::size_t BlockSize)
    : FFileName(FileName), FBuf(BlockSize, '\0') {
  const std::string Path = ToHostPath(FileName);
  FFd.Reset(OpenFd(Path.c_str(), O_RDONLY));
  if (!FFd.Valid()) RaiseInOutError(errno, "Cannot open file for reading", FileName);
  struct stat St {};
  // Code is the errno of a failed fstat, or EISDIR when the descriptor is a directory, or 0 when
  // the file can be read.
  const int Code = ::fstat(FFd.Get(), &St) != 0 ? errno : S_ISDIR(St.st_mode) ? EISDIR : 0;
  if (Code != 0) RaiseInOutError(Code, "Cannot open file for reading", FileName);
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(FFd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

std::size_t TBlockReader::Read(char* Buf, std::size_t Count) {
  std::size_t Got = 0;
  // A nonzero result from ReadAll is an errno value. It is raised with the file name, so a failed
  // read never returns a count.
  if (const int Code = ReadAll(FFd.Get(), Buf, Count, Got); Code != 0)
    RaiseInOutError(Code, "Cannot read from file", FFileName);
  return Got;
}

std::string_view TBlockReader::Next() {
  // The view points into FBuf, so the next call overwrites it. Its length is the byte count from
  // Read, which can be less than the block size.
  return std::string_view(FBuf.data(), Read(FBuf.data(), FBuf.size()));
}

}  // namespace qbl::detail
