// SPDX-License-Identifier: MIT
// Tests of what the qbl tool loads: it starts without ICU's collation, the font and image
// libraries, Cairo, GIO and GTK, and loads each when a command first calls into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl::test {
namespace {

#ifdef QBL_TOOL_LAZY_IMPORTS

bool Loads(const std::string& Report, const std::string& Library) {
  return Report.find("file=" + Library) != std::string::npos;
}

TEST(ToolStartUp, LoadsALibraryWhenACommandFirstCallsIt) {
  TempDir T;
  struct Case {
    std::string Args;
    std::vector<std::string> Loaded;
    std::vector<std::string> NotLoaded;
  };
  const std::vector<std::string> All = {"libicui18n", "libfreetype", "libfontconfig", "libpng16",
                                        "libcairo",   "libgio",      "libglib",       "libgtk"};
  const std::vector<Case> Cases = {
      {"version", {}, All},
      {"marks -o '" + T.File("marks.png") + "'",
       {"libfreetype", "libfontconfig", "libpng16"},
       {"libgio", "libglib", "libgtk"}},
      {"assoc .txt", {"libgio", "libglib"}, {"libfreetype", "libpng16", "libgtk"}},
  };
  for (const auto& C : Cases) {
    const std::string Report = LoadedFiles(C.Args);
    for (const auto& Library : C.Loaded)
      EXPECT_TRUE(Loads(Report, Library)) << C.Args << ": " << Library;
    for (const auto& Library : C.NotLoaded) {
      EXPECT_FALSE(Loads(Report, Library)) << C.Args << ": " << Library;
    }
  }
  // What was drawn after loading them is a picture.
  EXPECT_EQ(ReadFile(T.File("marks.png")).substr(1, 3), "PNG");
}

// A library that cannot be loaded ends the command that needs it as the dynamic loader ends a
// program whose library is missing, with status 127 and the reason; other commands still run.
TEST(ToolStartUp, ALibraryThatCannotBeLoadedEndsOnlyTheCommandThatNeedsIt) {
  TempDir T;
  WriteFile(T.File("libpng16.so.16"), "not a library\n");
  const std::string Env = "LD_LIBRARY_PATH='" + T.Path().string() + "' ";
  auto R = RunCommand(Env + "'" + QBL_TOOL_PATH + "' marks -o '" + T.File("marks.png") + "' 2>&1");
  EXPECT_EQ(R.Status, 127) << R.Out;
  EXPECT_NE(R.Out.find("qbl: error while loading shared libraries: " + T.File("libpng16.so.16")),
            std::string::npos)
      << R.Out;
  R = RunCommand(Env + "'" + QBL_TOOL_PATH + "' version");
  EXPECT_EQ(R.Status, 0) << R.Out;
}

#endif

}  // namespace
}  // namespace qbl::test
