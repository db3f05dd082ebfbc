// SPDX-License-Identifier: MIT
// The system folders of this host and the process environment.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "qbl/filesys/system.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/hostfs_internal.h"
#include "qbl/rtl/text.h"

namespace qbl {

String GetSystemDir() {
  return u"/usr/lib";
}

String GetWindowsDir() {
  return u"/usr";
}

String GetTempDir() {
  const char* Env = std::getenv("TMPDIR");
  std::string Dir = "/tmp";
  if (Env != nullptr && Env[0] != '\0') {
    const int32_t Attr = detail::HostFileGetAttr(Env);
    if (Attr >= 0 && (Attr & faDirectory) != 0) Dir = Env;
  }
  const std::unique_ptr<char, decltype(&std::free)> Real(::realpath(Dir.c_str(), nullptr),
                                                         &std::free);
  if (Real == nullptr) return String();
  std::string Path(Real.get());
  if (Path.back() != '/') Path += '/';
  return FromHostName(Path);
}

String GetEnviroVar(const String& VarName) {
  // No variable has an empty name or one holding "=" (it would end the name).
  if (VarName.empty() || VarName.find(u'=') != String::npos) return String();
  const std::size_t N = VarName.size();
  String Result;
  for (char** Entry = environ; Entry != nullptr && *Entry != nullptr; ++Entry) {
    const String Text = FromUtf8(*Entry);
    if (Text.size() > N && Text[N] == u'=' &&
        LocaleCompareText(StringView(Text).substr(0, N), VarName) == 0) {
      Result = Text.substr(N + 1);
    }
  }
  return Result;
}

}  // namespace qbl
