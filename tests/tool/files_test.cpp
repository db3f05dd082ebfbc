// SPDX-License-Identifier: MIT
// Tests of the file subcommands: cp, cptree, ls, count, trash, rmtree and path.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// Wraps S in single quotes so the shell that runs the tool reads a temporary path as one word; S
// must not itself contain a single quote, since nothing here escapes one.
std::string Q(const std::string& S) {
  return "'" + S + "'";
}

// cp into an existing directory keeps the source's name there. Every failed copy exits with status
// 1 and names the path it failed on, while a missing operand is a usage error with status 2.
TEST(FilesTool, CpCopiesAndReportsFailuresWithThePath) {
  test::TempDir T;
  test::WriteFile(T.File("src"), "payload");
  fs::create_directory(T.File("out"));
  EXPECT_EQ(test::RunTool("cp " + Q(T.File("src")) + " " + Q(T.File("out"))).Status, 0);
  EXPECT_EQ(test::ReadFile(T.File("out/src")), "payload");

  ::chmod(T.File("out/src").c_str(), 0444);
  // Because out/src was made read-only just before this run, the copy cannot open it for writing,
  // and the message has to name out/src itself.
  const test::ToolResult RO =
      test::RunTool("cp " + Q(T.File("src")) + " " + Q(T.File("out/src")), true);
  EXPECT_EQ(RO.Status, 1);
  EXPECT_NE(RO.Out.find(T.File("out/src") + ": cannot be created"), std::string::npos) << RO.Out;

  const test::ToolResult Missing =
      test::RunTool("cp " + Q(T.File("none")) + " " + Q(T.File("x")), true);
  EXPECT_EQ(Missing.Status, 1);
  // A missing source is reported under its own path, followed by the system's reason.
  EXPECT_NE(Missing.Out.find(T.File("none")), std::string::npos) << Missing.Out;
  EXPECT_NE(Missing.Out.find("No such file"), std::string::npos) << Missing.Out;

  // /dev/full accepts the open but fails every write with "no space", so this copy has to end in
  // status 1.
  EXPECT_EQ(test::RunTool("cp " + Q(T.File("src")) + " /dev/full").Status, 1);
  // With one operand the command is a usage error (2), which is kept apart from the 1 of a copy
  // that failed.
  EXPECT_EQ(test::RunTool("cp " + Q(T.File("src"))).Status, 2);
}

// The file in sub has an upper-case extension, so the patterns below also show whether matching
// ignores case and how far each command descends.
TEST(FilesTool, CpTreeLsCountAndRmTree) {
  test::TempDir T;
  fs::create_directories(T.File("src/sub"));
  test::WriteFile(T.File("src/a.txt"), "a");
  test::WriteFile(T.File("src/sub/b.TXT"), "b");
  const test::ToolResult Copy =
      test::RunTool("cptree -v " + Q(T.File("src")) + " " + Q(T.File("dst")));
  EXPECT_EQ(Copy.Status, 0);
  // With -v, cptree prints each copied path as well as the total.
  EXPECT_NE(Copy.Out.find("2 files copied"), std::string::npos) << Copy.Out;
  EXPECT_NE(Copy.Out.find(T.File("dst/sub/b.TXT")), std::string::npos) << Copy.Out;

  const test::ToolResult Ls = test::RunTool("ls -r " + Q(T.File("dst/*.txt")));
  // "*.txt" also matches b.TXT, so matching ignores case, and -r is what reaches into sub. The
  // file at the top is listed before the one in sub.
  EXPECT_EQ(Ls.Out, T.File("dst/a.txt") + "\n" + T.File("dst/sub/b.TXT") + "\n");
  // Without -r only dst itself is searched, so a.txt is the one match.
  EXPECT_EQ(test::RunTool("count " + Q(T.File("dst/*.txt"))).Out, "1\n");
  // The result is 2, not 3: dst/sub matches "*" but is not counted, only the two files are.
  EXPECT_EQ(test::RunTool("count -r " + Q(T.File("dst/*"))).Out, "2\n");

  // Without a terminal rmtree does not ask.
  EXPECT_EQ(test::RunTool("rmtree " + Q(T.File("dst")) + " < /dev/null").Status, 0);
  EXPECT_FALSE(fs::exists(T.File("dst")));
  // rmtree given a plain file rather than a directory fails with 1, even with --yes.
  EXPECT_EQ(test::RunTool("rmtree --yes " + Q(T.File("src/a.txt"))).Status, 1);

  ::chmod(T.File("src/sub/b.TXT").c_str(), 0444);
  const test::ToolResult Rm = test::RunTool("rmtree --yes " + Q(T.File("src")), true);
  EXPECT_EQ(Rm.Status, 1);
  // The removal stops at the read-only file, names it, and the run ends in status 1.
  EXPECT_NE(Rm.Out.find(T.File("src/sub/b.TXT") + ": read-only"), std::string::npos) << Rm.Out;
  // A missing source tree is a failure (1), not a usage error.
  EXPECT_EQ(test::RunTool("cptree " + Q(T.File("nothing")) + " " + Q(T.File("d"))).Status, 1);
}

// XDG_DATA_HOME points at the temporary directory, so the trash goes to data/Trash there; it is
// unset at the end so that later tests in the same process do not see it.
TEST(FilesTool, TrashMovesIntoTheUsersTrash) {
  test::TempDir T;
  ::setenv("XDG_DATA_HOME", T.File("data").c_str(), 1);
  test::WriteFile(T.File("old.log"), "x");
  EXPECT_EQ(test::RunTool("trash " + Q(T.File("old.log"))).Status, 0);
  // The file keeps its name under Trash/files, and a matching .trashinfo record is made under
  // Trash/info.
  EXPECT_EQ(test::ReadFile(T.File("data/Trash/files/old.log")), "x");
  EXPECT_TRUE(fs::exists(T.File("data/Trash/info/old.log.trashinfo")));
  // old.log is already gone, so the second trash fails with 1.
  EXPECT_EQ(test::RunTool("trash " + Q(T.File("old.log"))).Status, 1);
  ::unsetenv("XDG_DATA_HOME");
}

// Runs the tool through the shell after Prefix (shell text such as "cd DIR &&"), stderr merged.
test::ToolResult RunAfter(const std::string& Prefix, const std::string& ArgsText) {
  // ArgsText is pasted into the shell line as it is, so callers quote paths with Q. Only the
  // tool's own path is quoted here.
  return test::RunCommand(Prefix + " '" + QBL_TOOL_PATH + "' " + ArgsText + " 2>&1");
}

TEST(FilesTool, CpFailuresNameTheSystemsReasonAndLeaveTheDestination) {
  test::TempDir T;
  test::WriteFile(T.File("big"), std::string(300000, 'b'));
  test::WriteFile(T.File("old"), "old");
  // A disk that fills up after 51 200 bytes.
  const test::ToolResult Full =
      RunAfter("trap '' XFSZ; ulimit -f 100;", "cp " + Q(T.File("big")) + " " + Q(T.File("old")));
  // trap '' XFSZ ignores the signal that a write past the ulimit would raise. The write then fails
  // with EFBIG ("File too large") instead of killing the tool.
  EXPECT_EQ(Full.Status, 1);
  EXPECT_NE(Full.Out.find(T.File("old") + ": write failed: File too large"), std::string::npos)
      << Full.Out;
  // The failed copy leaves old as it was, neither emptied nor partly overwritten.
  EXPECT_EQ(test::ReadFile(T.File("old")), "old");

  // The copy must not wait on the FIFO for a writer. It rejects the source as not a regular file
  // and creates no copy.
  ASSERT_EQ(::mkfifo(T.File("fifo").c_str(), 0644), 0);
  const test::ToolResult Fifo =
      test::RunTool("cp " + Q(T.File("fifo")) + " " + Q(T.File("copy")), true);
  EXPECT_EQ(Fifo.Status, 1);
  EXPECT_NE(Fifo.Out.find("not a regular file"), std::string::npos) << Fifo.Out;
  EXPECT_FALSE(fs::exists(T.File("copy")));

  const test::ToolResult NoDir =
      test::RunTool("cp " + Q(T.File("old")) + " " + Q(T.File("none/x")), true);
  EXPECT_EQ(NoDir.Status, 1);
  // The destination's directory does not exist, and the message adds the system's reason after
  // "cannot be created".
  EXPECT_NE(NoDir.Out.find("cannot be created: No such file or directory"), std::string::npos)
      << NoDir.Out;
}

// dst has two conflicts: a file named sub where a directory has to go, and linked, a symlink to a
// directory outside the tree.
TEST(FilesTool, CpTreeNamesEveryEntryNotCopiedAndFails) {
  test::TempDir T;
  fs::create_directories(T.File("src/sub"));
  fs::create_directories(T.File("src/linked"));
  fs::create_directories(T.File("outside"));
  test::WriteFile(T.File("src/a"), "a");
  test::WriteFile(T.File("src/sub/b"), "b");
  test::WriteFile(T.File("src/linked/c"), "c");
  fs::create_directories(T.File("dst"));
  test::WriteFile(T.File("dst/sub"), "a file where a directory goes");
  fs::create_directory_symlink(T.File("outside"), T.File("dst/linked"));
  const test::ToolResult R =
      test::RunTool("cptree " + Q(T.File("src")) + " " + Q(T.File("dst")), true);
  EXPECT_EQ(R.Status, 1);
  // Directory entries are reported with a trailing slash.
  EXPECT_NE(R.Out.find(T.File("dst/sub") + "/: not copied: File exists"), std::string::npos)
      << R.Out;
  EXPECT_NE(R.Out.find(T.File("dst/linked") + "/: not copied"), std::string::npos) << R.Out;
  // Only src/a arrives. b and c sit under the two refused directories, and the summary counts
  // those 2 directories, not the files inside them.
  EXPECT_NE(R.Out.find("1 file copied"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("2 entries not copied"), std::string::npos) << R.Out;
  // outside stays empty, so cptree did not follow dst/linked to put c there.
  EXPECT_TRUE(fs::is_empty(T.File("outside")));

  // A file that does not arrive (the disk fills up) is not counted as copied.
  fs::create_directories(T.File("src2"));
  test::WriteFile(T.File("src2/big"), std::string(300000, 'b'));
  const test::ToolResult Full = RunAfter("trap '' XFSZ; ulimit -f 100;",
                                         "cptree " + Q(T.File("src2")) + " " + Q(T.File("dst2")));
  EXPECT_EQ(Full.Status, 1);
  EXPECT_NE(Full.Out.find(T.File("dst2/big") + ": not copied: File too large"), std::string::npos)
      << Full.Out;
  EXPECT_NE(Full.Out.find("0 files copied"), std::string::npos) << Full.Out;
  // The file cut short by the size limit counts as not copied, and no partial dst2/big is left.
  EXPECT_FALSE(fs::exists(T.File("dst2/big")));
}

TEST(FilesTool, RmTreeRefusesDotAndDotDot) {
  test::TempDir T;
  fs::create_directories(T.File("a/b"));
  test::WriteFile(T.File("a/b/f"), "f");
  // Seen from a/b, "." and "../b/." both name b itself, while "..", "../" and "../b/.." name a.
  // Every spelling has to be refused with status 1.
  for (const char* Dir : {".", "..", "./", "../", "../b/.", "../b/.."}) {
    const test::ToolResult R =
        RunAfter("cd " + Q(T.File("a/b")) + " &&", std::string("rmtree --yes ") + Q(Dir));
    EXPECT_EQ(R.Status, 1) << Dir;
    EXPECT_NE(R.Out.find("refusing"), std::string::npos) << Dir << ": " << R.Out;
  }
  // The file is still there, so none of the refused runs removed anything.
  EXPECT_EQ(test::ReadFile(T.File("a/b/f")), "f");
}

// Each failure of trash exits with 1 and puts the system's reason after "not moved".
TEST(FilesTool, TrashNamesTheReason) {
  test::TempDir T;
  ::setenv("XDG_DATA_HOME", T.File("data").c_str(), 1);
  const test::ToolResult Missing = test::RunTool("trash " + Q(T.File("none")), true);
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_NE(Missing.Out.find("not moved: No such file or directory"), std::string::npos)
      << Missing.Out;
  test::WriteFile(T.File("ro"), "ro");
  ::chmod(T.File("ro").c_str(), 0444);
  const test::ToolResult RO = test::RunTool("trash " + Q(T.File("ro")), true);
  EXPECT_EQ(RO.Status, 1);
  // The read-only file is not moved, and the reason given is Permission denied.
  EXPECT_NE(RO.Out.find("not moved: Permission denied"), std::string::npos) << RO.Out;
  ::unsetenv("XDG_DATA_HOME");
}

// path works on Windows-style paths with drive letters and backslashes.
TEST(FilesTool, PathOperations) {
  // Two leading directories each become "..", which takes the 41-character path down to 26
  // characters, under the limit of 30.
  EXPECT_EQ(test::RunTool("path abridge 'C:\\Program Files\\Vendor\\App\\data\\file.txt' 30").Out,
            "C:\\..\\..\\App\\data\\file.txt\n");
  // parent keeps the trailing backslash.
  EXPECT_EQ(test::RunTool("path parent 'C:\\a\\b'").Out, "C:\\a\\\n");
  // The dot in the directory a.b is left alone, while c.tar.gz loses both .tar and .gz.
  EXPECT_EQ(test::RunTool("path strip-ext a.b/c.tar.gz").Out, "a.b/c\n");
  EXPECT_EQ(test::RunTool("path dos83 'C:\\LONGFILENAME.TXT'").Out, "no\n");
  // The drive letter comes out as a number that does not depend on case: d gives 3, so a would
  // give 0.
  EXPECT_EQ(test::RunTool("path drive d:/x").Out, "3\n");
  EXPECT_EQ(test::RunTool("path long C:/").Out, "/\n");
  // A missing width, a width that is not a number, and an unknown operation are all usage errors
  // (2).
  EXPECT_EQ(test::RunTool("path abridge x").Status, 2);
  EXPECT_EQ(test::RunTool("path abridge x y").Status, 2);
  EXPECT_EQ(test::RunTool("path split x").Status, 2);
}

}  // namespace
}  // namespace qbl
