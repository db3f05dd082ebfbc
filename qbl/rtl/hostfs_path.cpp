// SPDX-License-Identifier: MIT
// Host paths and name masks: mapping library paths into the OS, the absolute form, mask matching.
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "qbl/rtl/hostfs.h"

namespace qbl {
namespace {

bool IsAsciiLetter(Char C) {
  return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

// The current directory in host form ("/" when it cannot be read).
std::string CurrentHostDir() {
  std::vector<char> Buf(256);
  for (;;) {
    if (::getcwd(Buf.data(), Buf.size()) != nullptr) return Buf.data();
    if (errno != ERANGE) return "/";
    Buf.resize(Buf.size() * 2);
  }
}

// Glob matching of "*" and "?" without regard to ASCII case; backtracks only to the last "*",
// so the time stays proportional to the product of the lengths at worst.
bool GlobMatch(StringView Name, StringView Mask) {
  std::size_t N = 0, M = 0;
  std::size_t StarM = StringView::npos, StarN = 0;
  while (N < Name.size()) {
    if (M < Mask.size() && Mask[M] == u'*') {
      StarM = M++;
      StarN = N;
    } else if (M < Mask.size() &&
               (Mask[M] == u'?' || AsciiUpCase(Mask[M]) == AsciiUpCase(Name[N]))) {
      ++M;
      ++N;
    } else if (StarM != StringView::npos) {
      M = StarM + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  while (M < Mask.size() && Mask[M] == u'*') ++M;
  return M == Mask.size();
}

}  // namespace

std::string ToHostPath(StringView FileName) {
  String P(FileName);
  for (Char& C : P) {
    if (C == u'\\') C = u'/';
  }
  if (P.size() >= 2 && P[1] == u':' && IsAsciiLetter(P[0])) {
    P.erase(0, 2);
    if (P.empty() || P[0] != u'/') P.insert(P.begin(), u'/');
  }
  return ToHostName(P);
}

String ExpandFileName(const String& FileName) {
  return FromHostName(ExpandHostPath(ToHostPath(FileName)));
}

std::string ExpandHostPath(const std::string& HostPath) {
  std::string Path = HostPath;
  if (Path.empty() || Path[0] != '/') Path = CurrentHostDir() + "/" + Path;
  const bool Trailing = Path.size() > 1 && Path.back() == '/';
  std::vector<std::string> Parts;
  std::size_t I = 0;
  while (I < Path.size()) {
    std::size_t J = Path.find('/', I);
    if (J == std::string::npos) J = Path.size();
    const std::string Part = Path.substr(I, J - I);
    if (Part == "..") {
      if (!Parts.empty()) Parts.pop_back();
    } else if (!Part.empty() && Part != ".") {
      Parts.push_back(Part);
    }
    I = J + 1;
  }
  std::string Result;
  for (const std::string& Part : Parts) Result += "/" + Part;
  if (Result.empty() || Trailing) Result += "/";
  return Result;
}

bool MatchesFileMask(StringView Name, StringView Mask) {
  if (Mask.empty()) return false;
  if (Mask == u"*.*" || Mask == u"*") return true;
  return GlobMatch(Name, Mask);
}

}  // namespace qbl
