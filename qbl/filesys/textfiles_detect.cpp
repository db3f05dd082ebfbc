// SPDX-License-Identifier: MIT
// The encoding of a text file, the first file matching a mask in a tree, and a file's size.
#include <array>
#include <vector>

#include "qbl/filesys/paths_internal.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/text.h"

namespace qbl {
namespace {

// Compares Head with Mark byte by byte from the start; every Mark given has at most four bytes,
// the size of Head, so the index stays in range.
bool StartsWith(const std::array<uint8_t, 4>& Head, std::initializer_list<uint8_t> Mark) {
  std::size_t I = 0;
  for (const uint8_t B : Mark) {
    if (Head[I++] != B) return false;
  }
  return true;
}

// The first match of a name mask in a tree: in a directory itself, else in its subdirectories
// depth first (hidden, read-only and linked ones not entered).
class TDetect final : public detail::TTreeVisitor {
 public:
  TDetect(const String& NameMask, const detail::TWalkProgress& Progress)
      : FNameMask(NameMask), FProgress(Progress) {}

  // When the top directory cannot be opened (Open returns nonzero), no walk happens and the empty
  // result is returned.
  String Run(const std::string& HostDir, const String& Dir) {
    detail::TDirCursor Top;
    if (Top.Open(HostDir, false) == 0) detail::WalkTree(Top, Dir, *this);
    return FFound;
  }

  // The directory's matching files are listed first. A hit stores the full path and returns no
  // subdirectories, and Stopped then ends the walk. Otherwise the qualifying subdirectories are
  // handed back for the walk to enter.
  std::vector<detail::TListedEntry> Entered(const detail::TDirCursor& At,
                                            const String& Path) override {
    if (FProgress) FProgress(++FDirectories);
    std::vector<detail::TListedEntry> Subdirs;
    {
      TDirLister Files(At.Fd(), FNameMask, 0);
      if (Files.Next()) {
        FFound = Path + Files.Name();
        return Subdirs;
      }
    }
    TDirLister L(At.Fd(), u"*.*", faDirectory);
    while (L.Next()) {
      // The exact comparison also drops directories carrying any further attribute bit, such as
      // hidden or read-only.
      if (L.IsDirectory() && !L.IsDotEntry() && L.Attr() == faDirectory) {
        Subdirs.push_back({L.HostName(), L.Name(), L.KindAttr()});
      }
    }
    return Subdirs;
  }

  bool Visit(const detail::TDirCursor&, const String&, const detail::TListedEntry&) override {
    return true;
  }
  void Left(const detail::TDirCursor&, const String&, const detail::TListedEntry&, int) override {}
  void Lost(const String&, int) override {}
  bool Stopped() override { return !FFound.empty(); }

 private:
  String FNameMask;
  // A reference only: the callback passed to FileDetect must stay alive for the whole walk.
  const detail::TWalkProgress& FProgress;
  int64_t FDirectories = 0;
  String FFound;
};

}  // namespace

TTextfileType CheckTextFileType(const String& FileName) {
  std::array<uint8_t, 4> Head{};
  detail::TBlockReader R(FileName, 0);
  R.Read(reinterpret_cast<char*>(Head.data()), Head.size());
  // FF FE 00 00 is tested before FF FE so a four-byte mark wins. Since Head starts zeroed, a file
  // holding just FF FE also matches it.
  if (StartsWith(Head, {0xEF, 0xBB, 0xBF})) return tftUTF8;
  if (StartsWith(Head, {0xFF, 0xFE, 0x00, 0x00})) return tftUnicode4_le;
  if (StartsWith(Head, {0x00, 0x00, 0xFE, 0xFF})) return tftUnicode4_be;
  if (StartsWith(Head, {0xFF, 0xFE})) return tftUnicode_le;
  if (StartsWith(Head, {0xFE, 0xFF})) return tftUnicode_be;
  if (StartsWith(Head, {0x7B, 0x5C, 0x72})) return tftRTF;
  return tftUnknown;
}

String FileDetect(const String& FileMask) {
  return detail::FileDetect(FileMask, nullptr);
}

String detail::FileDetect(const String& FileMask, const TWalkProgress& Progress) {
  // SplitMask gives the host directory to open, the directory as written for the result, and the
  // name mask.
  const TMaskParts M = SplitMask(FileMask);
  return TDetect(M.Name, Progress).Run(M.HostDir, M.Dir);
}

int64_t GetFileSize(const String& FileName) {
  if (FileName.empty()) return -1;
  return FileGetSize(ToHostPath(FileName));
}

}  // namespace qbl
