// SPDX-License-Identifier: MIT
// Tests of drives, write tests, system folders, the environment and file associations.
#include "qbl/filesys/system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/stringlist.h"
#include "support/testutil.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// The probe file name the write test is expected to use. The tests check that an existing file of
// that name is never overwritten, and that the probe is removed again unless removal fails.
const std::string kProbe = "$%$LO%$.$$$";

using test::U;

// Sorted so listings taken before and after a call compare equal regardless of directory order.
std::vector<std::string> Entries(const std::string& Dir) {
  std::vector<std::string> R;
  for (const auto& E : fs::directory_iterator(Dir)) R.push_back(E.path().filename().string());
  std::sort(R.begin(), R.end());
  return R;
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  // Remembers the old value, if there is one, before setting the variable, or removing it when
  // Value is null.
  ScopedEnv(const char* Name, const char* Value) : FName(Name) {
    if (const char* Old = std::getenv(Name)) FOld = Old;
    if (Value != nullptr) {
      ::setenv(Name, Value, 1);
    } else {
      ::unsetenv(Name);
    }
  }
  // Restores the old value, or removes the variable when it was not set before.
  ~ScopedEnv() {
    if (FOld) {
      ::setenv(FName.c_str(), FOld->c_str(), 1);
    } else {
      ::unsetenv(FName.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string FName;
  // Empty when the variable did not exist, which tells the destructor to unset it rather than
  // restore it.
  std::optional<std::string> FOld;
};

// Runs Work in a child process and returns what it wrote to its pipe, or nullopt when the
// child did not exit with status 0 (Status receives the exit status, -1 for a signal).
template <typename F>
std::optional<std::string> InChild(F Work, int* Status = nullptr) {
  // The child closes the read end and leaves through _exit with Work's result, so it never returns
  // into the test framework or runs the parent's exit handlers.
  int Pipe[2];
  if (::pipe(Pipe) != 0) return std::nullopt;
  const pid_t Pid = ::fork();
  if (Pid == 0) {
    ::close(Pipe[0]);
    const int Code = Work(Pipe[1]);
    ::_exit(Code);
  }
  ::close(Pipe[1]);
  // The parent closes its write end before reading, so read returns 0 once the child exits instead
  // of waiting on an end this process still holds.
  std::string Out;
  char Buf[512];
  ssize_t N;
  while ((N = ::read(Pipe[0], Buf, sizeof Buf)) > 0) Out.append(Buf, static_cast<size_t>(N));
  ::close(Pipe[0]);
  int Raw = 0;
  ::waitpid(Pid, &Raw, 0);
  // A child ended by a signal reports -1. Status lets callers tell a chosen exit code such as 77
  // apart from other failures.
  const int Code = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  if (Status != nullptr) *Status = Code;
  if (Code != 0) return std::nullopt;
  return Out;
}

void WriteAll(int Fd, const std::string& S) {
  // A single write call; the count is discarded.
  const ssize_t N = ::write(Fd, S.data(), S.size());
  (void)N;
}

// ---------------------------------------------------------------------------------------------
// Drives
// ---------------------------------------------------------------------------------------------

TEST(Drives, TheOneDriveIsC) {
  // The "old" entry must be gone afterwards: the list is replaced rather than appended to, and it
  // holds only C:.
  TStringList L;
  L.Add(u"old");
  BuildDriveList(L);
  ASSERT_EQ(L.Count(), 1);
  EXPECT_EQ(L[0], u"C:");
}

TEST(Drives, TypeCodes) {
  const struct {
    int Drive;
    int32_t Want;
  } kCases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 1}, {25, 1}, {26, 0}, {200, 0}, {255, 0}};
  for (const auto& C : kCases) {
    EXPECT_EQ(GetDiskDriveType(static_cast<uint8_t>(C.Drive)), C.Want) << C.Drive;
  }
}

TEST(Drives, FreeBytesOfTheRoot) {
  struct statvfs Fs {};
  ASSERT_EQ(::statvfs("/", &Fs), 0);
  // Drive 2 reports the root file system, and the value is a whole number of fragments.
  const int64_t Free = DiskFreeExtended(2);
  EXPECT_GE(Free, 0);
  EXPECT_EQ(Free % static_cast<int64_t>(Fs.f_frsize), 0);
  // The figure is the space available to the caller, not counting the reserve for root.
  EXPECT_LE(Free, static_cast<int64_t>(Fs.f_bfree) * static_cast<int64_t>(Fs.f_frsize));
  // Every drive number other than 2 reports -1.
  for (int Drive : {0, 1, 3, 25, 26, 255}) {
    EXPECT_EQ(DiskFreeExtended(static_cast<uint8_t>(Drive)), -1) << Drive;
  }
}

TEST(Drives, ReadOnlyTestOfTheRootLeavesNothingBehind) {
  // The root listing is taken before and after to show the write test leaves no probe behind. The
  // answer must match what access reports for writing to /.
  const std::vector<std::string> Before = Entries("/");
  EXPECT_EQ(DiskIsReadOnly(2), ::access("/", W_OK) != 0);
  EXPECT_EQ(Entries("/"), Before);
  // Drives other than 2 all count as read-only.
  for (int Drive : {0, 3, 25, 26}) EXPECT_TRUE(DiskIsReadOnly(static_cast<uint8_t>(Drive)));
}

// ---------------------------------------------------------------------------------------------
// DirIsReadOnly
// ---------------------------------------------------------------------------------------------

TEST(DirIsReadOnly, AWritableDirectoryKeepsNoProbe) {
  test::TempDir T;
  const std::string D = T.Path().string();
  // Plain, trailing slash, trailing backslash and doubled slash all name the same directory, and
  // each call leaves it empty.
  for (const std::string& Form : {D, D + "/", D + "\\", D + "//"}) {
    EXPECT_FALSE(DirIsReadOnly(U(Form))) << Form;
    EXPECT_TRUE(fs::is_empty(D)) << Form;
  }
}

TEST(DirIsReadOnly, MissingDirectoriesAndFilesAreReadOnly) {
  test::TempDir T;
  test::WriteFile(T.File("file"), "x");
  // Missing paths and a regular file count as read-only, and none of these calls leaves anything
  // in the directory.
  EXPECT_TRUE(DirIsReadOnly(U(T.File("missing"))));
  EXPECT_TRUE(DirIsReadOnly(U(T.File("missing/deeper/"))));
  EXPECT_TRUE(DirIsReadOnly(U(T.File("file"))));
  // A zero character must not cut the name short: the part before it is writable.
  EXPECT_TRUE(DirIsReadOnly(U(T.Path().string()) + String(1, u'\0') + u"x"));
  EXPECT_EQ(Entries(T.Path().string()), std::vector<std::string>{"file"});
}

TEST(DirIsReadOnly, AnExistingProbeNameIsNeverTouched) {
  test::TempDir T;
  const std::string D = T.Path().string();
  test::WriteFile(T.File(kProbe), "precious");
  ::chmod(T.File(kProbe).c_str(), 0444);
  // The first variant is taken too, by a dangling symbolic link pointing out of the directory.
  const std::string Outside = T.File("../qbl-probe-target-" + std::to_string(::getpid()));
  // The probe name is held by a read-only file and the next variant by a dangling link, so the
  // test must move on to a further name. The link must not be followed, so its target outside
  // stays missing.
  fs::create_symlink(Outside, T.File("$%$LO%$1.$$$"));
  EXPECT_FALSE(DirIsReadOnly(U(D)));
  EXPECT_EQ(test::ReadFile(T.File(kProbe)), "precious");
  EXPECT_TRUE(fs::is_symlink(T.File("$%$LO%$1.$$$")));
  EXPECT_FALSE(fs::exists(Outside));
  // Only the two prepared entries remain, so the name the test used was removed again.
  EXPECT_EQ(Entries(D), (std::vector<std::string>{"$%$LO%$.$$$", "$%$LO%$1.$$$"}));
}

TEST(DirIsReadOnly, ADirectoryWithoutWritePermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write a directory without write permission";
  test::TempDir T;
  fs::create_directory(T.File("ro"));
  ::chmod(T.File("ro").c_str(), 0555);
  EXPECT_TRUE(DirIsReadOnly(U(T.File("ro"))));
  ::chmod(T.File("ro").c_str(), 0755);
  EXPECT_TRUE(fs::is_empty(T.File("ro")));
}

TEST(DirIsReadOnly, AFileSystemMountedReadOnly) {
  test::TempDir T;
  fs::create_directory(T.File("mnt"));
  const std::string Mnt = T.File("mnt");
  // A private mount namespace in a child keeps the mount away from everything else.
  int Status = 0;
  const auto Out = InChild(
      [&](int Fd) {
        // Creates a new mount namespace and makes it recursively private, so the mount does not
        // spread to other namespaces. It then mounts a read-only tmpfs over Mnt. Exit code 77
        // marks that this was not permitted.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", Mnt.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0) {
          return 77;
        }
        WriteAll(Fd, DirIsReadOnly(U(Mnt)) ? "read-only" : "writable");
        return 0;
      },
      &Status);
  if (Status == 77) GTEST_SKIP() << "no permission to mount a file system here";
  ASSERT_TRUE(Out.has_value());
  EXPECT_EQ(*Out, "read-only");
}

TEST(DirIsReadOnly, RaisesWhenTheProbeCannotBeRemoved) {
  test::TempDir T;
  const std::string D = T.File("append-only");
  fs::create_directory(D);
  const int Fd = ::open(D.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(Fd, 0);
  int Flags = 0;
  // The comma operator adds the append-only flag to the flags just read and then writes them back.
  // A failure of either ioctl skips the test.
  const bool Set = ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0 &&
                   (Flags |= FS_APPEND_FL, ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0);
  if (!Set) {
    ::close(Fd);
    GTEST_SKIP() << "cannot make a directory append-only here";
  }
  // Files can be created in an append-only directory, but not removed.
  try {
    DirIsReadOnly(U(D));
    ADD_FAILURE() << "no EInOutError";
  } catch (const EInOutError& E) {
    // The probe could be created but not removed, so the error carries EPERM and the message names
    // the probe file.
    EXPECT_EQ(E.ErrorCode(), EPERM);
    EXPECT_NE(ToUtf8(E.Message()).find("Cannot delete probe file"), std::string::npos) << E.what();
  }
  // The flag is cleared so the leftover probe can be listed and the temporary directory removed.
  Flags &= ~FS_APPEND_FL;
  ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags);
  ::close(Fd);
  // The probe the test could not delete remains as the only entry.
  EXPECT_EQ(Entries(D), std::vector<std::string>{kProbe});
}

// ---------------------------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------------------------

TEST(Folders, SystemAndWindowsDirectories) {
  EXPECT_EQ(GetSystemDir(), u"/usr/lib");
  EXPECT_EQ(GetWindowsDir(), u"/usr");
}

TEST(Folders, TempDirIsResolvedWithTrailingSeparator) {
  test::TempDir T;
  fs::create_directory(T.File("real"));
  fs::create_directory_symlink(T.File("real"), T.File("link"));
  test::WriteFile(T.File("file"), "x");
  // Expected values are canonical and end in a slash, so symbolic links and dot segments must be
  // resolved.
  const std::string Real = fs::canonical(T.File("real")).string() + "/";
  const std::string Tmp = fs::canonical("/tmp").string() + "/";
  const std::string File = T.File("file");
  const std::string Link = T.File("link");
  const std::string Dotted = T.File("real/../real/.//");
  // Unset, empty, missing, or naming a file: each falls back to /tmp. A link to a directory and a
  // path with dot segments resolve to the real directory.
  const struct {
    const char* Env;  // null: unset
    std::string Want;
  } kCases[] = {{nullptr, Tmp},
                {"", Tmp},
                {"/nonexistent/qbl", Tmp},
                {File.c_str(), Tmp},
                {Link.c_str(), Real},
                {Dotted.c_str(), Real}};
  for (const auto& C : kCases) {
    // ScopedEnv restores TMPDIR at the end of each iteration.
    ScopedEnv E("TMPDIR", C.Env);
    EXPECT_EQ(ToUtf8(GetTempDir()), C.Want) << (C.Env != nullptr ? C.Env : "(unset)");
  }
}

// ---------------------------------------------------------------------------------------------
// Environment
// ---------------------------------------------------------------------------------------------

TEST(GetEnviroVar, NamesIgnoreCaseAndTheLastMatchWins) {
  ScopedEnv A("QBL_TEST_Mixed", "one");
  ScopedEnv B("QBL_TEST_MIXEDX", "longer name");
  // Matched below by the lower-case letter, so case folding is not limited to ASCII.
  ScopedEnv C("QBL_TEST_\xC3\x84RGER", "umlaut");  // QBL_TEST_ÄRGER
  ScopedEnv D("QBL_TEST_EMPTY", "");
  ScopedEnv E("QBL_TEST_EQ", "a=b");
  EXPECT_EQ(GetEnviroVar(u"qbl_test_mixed"), u"one");
  EXPECT_EQ(GetEnviroVar(u"QBL_TEST_MIXED"), u"one");
  EXPECT_EQ(GetEnviroVar(u"qbl_test_mixedx"), u"longer name");
  EXPECT_EQ(GetEnviroVar(u"qbl_test_\u00e4rger"), u"umlaut");
  EXPECT_EQ(GetEnviroVar(u"qbl_test_eq"), u"a=b");
  EXPECT_EQ(GetEnviroVar(u"QBL_TEST_EMPTY"), u"");
  // A prefix of a name does not match. Neither does an empty name, nor a name containing "=" that
  // would line up with NAME=VALUE text.
  EXPECT_EQ(GetEnviroVar(u"QBL_TEST_MIXE"), u"");
  EXPECT_EQ(GetEnviroVar(u"QBL_TEST_NOT_SET"), u"");
  EXPECT_EQ(GetEnviroVar(u""), u"");
  EXPECT_EQ(GetEnviroVar(u"QBL_TEST_EQ=a"), u"");
  {
    // A second variable that differs only in case comes later in the environment.
    ScopedEnv Later("qbl_test_mixed", "two");
    // Both spellings are now set, and the one placed later in the environment wins.
    EXPECT_EQ(GetEnviroVar(u"Qbl_Test_Mixed"), u"two");
  }
}

// ---------------------------------------------------------------------------------------------
// File associations, each case in a child process of its own: GIO reads the XDG directories
// once per process.
// ---------------------------------------------------------------------------------------------

// A made-up freedesktop setup: a MIME package, three applications, the MIME cache of the
// applications and a mimeapps.list.
class Associations : public ::testing::Test {
 protected:
  // Builds the setup under T: the MIME package and its compiled database, three desktop entries
  // with their cache, a default for the viewed type, and stub programs in bin so the entries' Exec
  // programs can be found on PATH.
  void SetUp() override {
    const std::string Data = T.File("data");
    fs::create_directories(Data + "/mime/packages");
    fs::create_directories(Data + "/applications");
    fs::create_directories(T.File("config"));
    fs::create_directories(T.File("bin"));
    test::WriteFile(Data + "/mime/packages/qbl-test.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                    "  <mime-type type=\"application/x-qbl-viewed\">\n"
                    "    <comment>Viewed test file</comment><glob pattern=\"*.qblview\"/>\n"
                    "  </mime-type>\n"
                    "  <mime-type type=\"application/x-qbl-listed\">\n"
                    "    <comment>Listed test file</comment><glob pattern=\"*.qbllist\"/>\n"
                    "  </mime-type>\n"
                    "  <mime-type type=\"application/x-qbl-plain\">\n"
                    "    <comment>Test file without application</comment>\n"
                    "    <glob pattern=\"*.qblplain\"/>\n"
                    "  </mime-type>\n"
                    "  <mime-type type=\"application/octet-stream\">\n"
                    "    <glob pattern=\"*.qblraw\"/>\n"
                    "  </mime-type>\n"
                    "</mime-info>\n");
    const std::string Update = "update-mime-database '" + Data + "/mime' >/dev/null 2>&1";
    // The setup needs both database tools, and fails here when they are missing.
    ASSERT_EQ(std::system(Update.c_str()), 0) << "update-mime-database (shared-mime-info)";
    test::WriteFile(Data + "/applications/myviewer.desktop",
                    "[Desktop Entry]\nType=Application\nName=My Viewer\nExec=myviewer %f\n"
                    "MimeType=application/x-qbl-viewed;\n");
    test::WriteFile(Data + "/applications/another.desktop",
                    "[Desktop Entry]\nType=Application\nName=Another\nExec=another --open %U\n"
                    "MimeType=application/x-qbl-viewed;\n");
    // No default for this type: the application that lists it is the one.
    test::WriteFile(Data + "/applications/lister.desktop",
                    "[Desktop Entry]\nType=Application\nName=Lister\nExec=lister %u\n"
                    "MimeType=application/x-qbl-listed;\n");
    const std::string Index = "update-desktop-database '" + Data + "/applications' >/dev/null 2>&1";
    ASSERT_EQ(std::system(Index.c_str()), 0) << "update-desktop-database (desktop-file-utils)";
    // Only the viewed type has a default; the listed type has one application and the plain type
    // none.
    test::WriteFile(T.File("config/mimeapps.list"),
                    "[Default Applications]\napplication/x-qbl-viewed=myviewer.desktop\n");
    // Executable stubs so a PATH lookup of each program name succeeds.
    for (const char* Program : {"myviewer", "another", "lister"}) {
      test::WriteFile(T.File(std::string("bin/") + Program), "#!/bin/sh\n");
      ::chmod(T.File(std::string("bin/") + Program).c_str(), 0755);
    }
  }

  // GetProgAssoc(Ext) in a child whose XDG directories lie in the setup; PATH is Path.
  std::string Assoc(const std::string& Ext, const std::string& Path) {
    // In the child, every XDG directory points into the setup, the desktop name is removed and
    // PATH is set to Path. These settings, and anything read once per process, stay out of the
    // test process.
    const auto Out = InChild([&](int Fd) {
      ::setenv("XDG_DATA_HOME", T.File("data").c_str(), 1);
      ::setenv("XDG_DATA_DIRS", T.File("data").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", T.File("config").c_str(), 1);
      ::setenv("XDG_CONFIG_DIRS", T.File("config").c_str(), 1);
      ::unsetenv("XDG_CURRENT_DESKTOP");
      ::setenv("PATH", Path.c_str(), 1);
      WriteAll(Fd, ToUtf8(GetProgAssoc(U(Ext))));
      return 0;
    });
    EXPECT_TRUE(Out.has_value()) << Ext;
    // A failed child yields a marker string, so the case's comparison still fails visibly.
    return Out.value_or("(child failed)");
  }

  test::TempDir T;
};

// A command comes first, then the MIME type, then an empty string. An empty extension or one with
// a slash gives nothing.
TEST_F(Associations, FallBackFromCommandToTypeToNothing) {
  const std::string Path = T.File("bin");
  const struct {
    const char* Ext;
    const char* Want;
  } kCases[] = {
      {"qblview", "myviewer %f"},  // the default application, field code kept
      {"QBLVIEW", "myviewer %f"},  // globs ignore case unless the database says otherwise
      {"qbllist", "lister %u"},    // the one application for the type
      {"qblplain", "application/x-qbl-plain"},
      {"qblraw", "application/octet-stream"},  // mapped by the database, so a type
      {"qblunknown", ""},
      {"", ""},
      {"x/qblview", ""},
  };
  for (const auto& C : kCases) EXPECT_EQ(Assoc(C.Ext, Path), C.Want) << C.Ext;
}

TEST_F(Associations, AnApplicationWhoseProgramIsMissingIsNotOffered) {
  // PATH points at a directory without the programs, so the default application is not offered and
  // the result falls back to the MIME type.
  EXPECT_EQ(Assoc("qblview", T.File("nothing-here")), "application/x-qbl-viewed");
}

}  // namespace
}  // namespace qbl
