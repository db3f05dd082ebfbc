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

bool StartsWith(const std::array<uint8_t, 4>& Head, std::initializer_list<uint8_t> Mark) {
  std::size_t I = 0;
  for (const uint8_t B : Mark) {
    if (Head[I++] != B) return false;
  }
  return true;
}

// The first match of NameMask in the directory (HostDir, written as Dir), or empty.
String DetectIn(const std::string& HostDir, const String& Dir, const String& NameMask) {
  {
    TDirLister Files(HostDir, NameMask, 0);
    if (Files.Next()) return Dir + Files.Name();
  }
  std::vector<std::string> Subdirs;
  {
    TDirLister L(HostDir, u"*.*", faDirectory);
    while (L.Next()) {
      if (L.IsDirectory() && !L.IsDotEntry() && L.Attr() == faDirectory) {
        Subdirs.emplace_back(L.HostName());
      }
    }
  }
  for (const std::string& Sub : Subdirs) {
    String Found = DetectIn(HostDir + Sub + "/", Dir + FromHostName(Sub) + u"/", NameMask);
    if (!Found.empty()) return Found;
  }
  return String();
}

}  // namespace

TTextfileType CheckTextFileType(const String& FileName) {
  std::array<uint8_t, 4> Head{};
  detail::TBlockReader R(FileName, 0);
  R.Read(reinterpret_cast<char*>(Head.data()), Head.size());
  if (StartsWith(Head, {0xEF, 0xBB, 0xBF})) return tftUTF8;
  if (StartsWith(Head, {0xFF, 0xFE, 0x00, 0x00})) return tftUnicode4_le;
  if (StartsWith(Head, {0x00, 0x00, 0xFE, 0xFF})) return tftUnicode4_be;
  if (StartsWith(Head, {0xFF, 0xFE})) return tftUnicode_le;
  if (StartsWith(Head, {0xFE, 0xFF})) return tftUnicode_be;
  if (StartsWith(Head, {0x7B, 0x5C, 0x72})) return tftRTF;
  return tftUnknown;
}

String FileDetect(const String& FileMask) {
  const detail::TMaskParts M = detail::SplitMask(FileMask);
  return DetectIn(M.HostDir, M.Dir, M.Name);
}

int64_t GetFileSize(const String& FileName) {
  if (FileName.empty()) return -1;
  return FileGetSize(ToHostPath(FileName));
}

}  // namespace qbl
