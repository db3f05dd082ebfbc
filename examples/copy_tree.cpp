// SPDX-License-Identifier: MIT
// Example: copying a directory tree with a progress report per file.
//   copy_tree DIR   builds DIR/src and copies it to DIR/dst
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "qbl/qbl.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path Dir = argv[1];
  std::filesystem::remove_all(Dir / "dst");
  std::filesystem::create_directories(Dir / "src/sub");
  std::ofstream(Dir / "src/a.txt") << "alpha\n";
  std::ofstream(Dir / "src/sub/b.txt") << std::string(20000, 'b');
  const qbl::String Source = qbl::FromUtf8((Dir / "src").string());
  const qbl::String Dest = qbl::FromUtf8((Dir / "dst").string());

  // [readme]
  int32_t LastFile = 0;
  qbl::CopyFileTree(Source, Dest, /*CopyAttrib=*/false,
                    [&](int64_t Copied, int64_t Size, const qbl::String& Name, int32_t Files) {
                      if (Copied < Size || Files == LastFile) return;  // one line per file
                      LastFile = Files;
                      std::printf("%d: %s (%lld bytes)\n", Files,
                                  qbl::ToUtf8(qbl::StripPath(Name)).c_str(),
                                  static_cast<long long>(Size));
                    });
  // [readme end]
  return std::filesystem::file_size(Dir / "dst/sub/b.txt") == 20000 ? 0 : 1;
}
