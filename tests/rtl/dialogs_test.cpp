// SPDX-License-Identifier: MIT
// Tests of TFileSaveDialog, the backend choice and the terminal dialog on a pseudo-terminal.
#include "qbl/rtl/dialogs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/terminal.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// A pseudo-terminal: the dialog opens its terminal side by name, the test plays the user on the
// other side.
class Pty {
 public:
  Pty() {
    FMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (FMaster < 0 || ::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0) return;
    FName = ::ptsname(FMaster);
    FUser.SetMaster(FMaster);
    // Held open so that the terminal stays alive between the dialog's openings.
    FSlave = ::open(FName.c_str(), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    if (FSlave >= 0) ::close(FSlave);
    if (FMaster >= 0) ::close(FMaster);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool Ok() const { return FSlave >= 0; }
  const std::string& Name() const { return FName; }
  int Slave() const { return FSlave; }

  bool WaitFor(const std::string& Text) { return FUser.WaitFor(Text); }
  void Type(const std::string& Keys) const { FUser.Type(Keys); }
  // Everything the dialog wrote so far, with what is still waiting to be read.
  const std::string& Output() {
    while (FUser.ReadSome(0)) {
    }
    return FUser.Output();
  }

 private:
  int FMaster = -1;
  int FSlave = -1;
  std::string FName;
  test::TerminalUser FUser;
};

// One step of the user: wait for a text of the dialog, then type keys.
struct Step {
  std::string WaitFor;
  std::string Keys;
};

// Runs Dialog on the terminal of T while a second thread plays Steps.
bool RunOnPty(Pty& T, TFileSaveDialog& Dialog, const std::vector<Step>& Steps) {
  const std::string Name = T.Name();
  SetSaveDialogBackend([Name] { return NewTerminalSaveDialog(Name); });
  std::thread User([&] {
    for (const auto& S : Steps) {
      if (!T.WaitFor(S.WaitFor)) {
        ADD_FAILURE() << "the dialog never showed \"" << S.WaitFor << "\" in:\n" << T.Output();
        return;
      }
      T.Type(S.Keys);
    }
  });
  bool Result = false;
  try {
    Result = Dialog.Execute();
  } catch (...) {
    User.join();
    SetSaveDialogBackend({});
    throw;
  }
  User.join();
  SetSaveDialogBackend({});
  return Result;
}

bool IsCanonical(int Fd) {
  termios Mode{};
  return ::tcgetattr(Fd, &Mode) == 0 && (Mode.c_lflag & ICANON) != 0 && (Mode.c_lflag & ECHO) != 0;
}

const char* const kLeft = "\x1b[D";
const char* const kHome = "\x1b[H";
const char* const kEnd = "\x1b[F";
const char* const kDelete = "\x1b[3~";

TEST(FileSaveDialog, Defaults) {
  TComponent Owner;
  auto* D = new TFileSaveDialog(&Owner);
  EXPECT_TRUE(D->FileTypes().empty());
  EXPECT_EQ(D->FileTypeIndex(), 1);
  EXPECT_EQ(D->Title(), u"");
  EXPECT_EQ(D->FileName(), u"");
  EXPECT_EQ(D->ErrorCode(), 0u);
  D->SetFileNameText(u"x");  // not shown: the file name itself
  EXPECT_EQ(D->FileName(), u"x");
  EXPECT_EQ(D->FileNameText(), u"x");
}

TEST(FileSaveDialog, NoBackendIsErrorFFFF) {
  TFileSaveDialog D;
  SetSaveDialogBackend([] { return std::unique_ptr<TSaveDialogBackend>(); });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.ErrorCode(), kDialogUnavailable);
  SetSaveDialogBackend([] { return NewTerminalSaveDialog("/nonexistent/qbl-tty"); });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.ErrorCode(), 0xFFFFu);
  // A device that is not a terminal cannot carry the dialog either.
  SetSaveDialogBackend([] { return NewTerminalSaveDialog("/dev/null"); });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.ErrorCode(), 0xFFFFu);
  SetSaveDialogBackend({});
}

TEST(TerminalSaveDialog, EditsTheNameAndChangesTheType) {
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  D.SetTitle(u"Save results");
  D.SetDefaultFolder(u"/tmp/out");
  D.AddFileType(u"Data", u"*.dat");
  D.AddFileType(u"Text", u"*.txt");
  D.SetFileTypeIndex(2);
  D.SetFileName(u"draft.txt");
  String SeenByHandler;
  D.SetOnTypeChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, &D);
    EXPECT_EQ(D.FileTypeIndex(), 1);
    SeenByHandler = D.FileNameText();
    D.SetFileNameText(u"result.v2.dat");
  });
  const std::string Name = std::string("\x15") + "old words\x17" + "\x15" + "reslt" + kLeft +
                           kLeft + "u" + kEnd + ".dax\x7f" + "t" + kHome + kDelete + "r\r";
  EXPECT_TRUE(RunOnPty(T, D,
                       {{"File name: draft.txt", Name},
                        {"File type (1-2, Enter keeps 2): ", "1\r"},
                        {"File name: result.v2.dat", "\r"}}));
  EXPECT_EQ(SeenByHandler, u"result.dat");
  EXPECT_EQ(D.FileName(), u"/tmp/out/result.v2.dat");
  EXPECT_EQ(D.FileTypeIndex(), 1);
  EXPECT_EQ(D.ErrorCode(), 0u);
  const std::string& Out = T.Output();
  EXPECT_NE(Out.find("Save results\r"), std::string::npos);
  EXPECT_NE(Out.find("Folder: /tmp/out\r"), std::string::npos);
  EXPECT_NE(Out.find("  1  Data (*.dat)\r"), std::string::npos);
  EXPECT_NE(Out.find("  2  Text (*.txt)\r"), std::string::npos);
  EXPECT_TRUE(IsCanonical(T.Slave()));
}

TEST(TerminalSaveDialog, RejectsABadTypeNumberAndKeepsAName) {
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  D.AddFileType(u"Data", u"*.dat");
  D.AddFileType(u"Text", u"*.txt");
  D.SetFileTypeIndex(7);  // outside the list: the first is offered
  bool Changed = false;
  D.SetOnTypeChange([&](TObject*) { Changed = true; });
  EXPECT_TRUE(RunOnPty(T, D,
                       {{"File name: ",
                         "Gr\xc3\xb6\xc3\x9f"
                         "e.dat\r"},
                        {"File type (1-2, Enter keeps 1): ", "9\r"},
                        {"Enter a number from 1 to 2.", ""},
                        {"File type (1-2, Enter keeps 1): ", "\r"}}));
  EXPECT_FALSE(Changed);
  EXPECT_EQ(D.FileName(), u"Gr\u00f6\u00dfe.dat");  // no folder given: the name as typed
  EXPECT_EQ(D.FileTypeIndex(), 1);
  EXPECT_NE(T.Output().find("Save as\r"), std::string::npos);
  EXPECT_TRUE(IsCanonical(T.Slave()));
}

TEST(TerminalSaveDialog, TheTypeLineStartsEmpty) {
  // Typing a number gives that number, not the current one with it appended. (A changed type
  // shows the name again: the last Enter takes it.)
  const struct {
    int32_t Current;
    const char* Keys;
    int32_t Expected;
  } Cases[] = {{1, "2\r\r", 2}, {2, "\r", 2}, {2, "1\r\r", 1}, {1, "12\r\r", 1}};
  for (const auto& C : Cases) {
    Pty T;
    ASSERT_TRUE(T.Ok());
    TFileSaveDialog D;
    for (const char16_t* Type : {u"*.a", u"*.b", u"*.c"}) D.AddFileType(u"Type", Type);
    D.SetFileTypeIndex(C.Current);
    const std::string Prompt = "File type (1-3, Enter keeps " + std::to_string(C.Current) + "): ";
    EXPECT_TRUE(RunOnPty(T, D, {{"File name: ", "x\r"}, {Prompt, C.Keys}})) << C.Keys;
    EXPECT_EQ(D.FileTypeIndex(), C.Expected) << C.Keys;
  }
}

TEST(TerminalSaveDialog, TabCompletesNamesAsAShellDoes) {
  test::TempDir Dir;
  for (const char* Name : {"alpha.dat", "alps.txt", ".hidden", "sub/inner.dat",
                           "u/\xc3\xa9t\xc3\xa9", "u/\xc3\xa8re"}) {
    std::filesystem::create_directories(std::filesystem::path(Dir.File(Name)).parent_path());
    test::WriteFile(Dir.File(Name), "");
  }
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  D.SetDefaultFolder(FromUtf8(Dir.Path().string()));
  EXPECT_TRUE(RunOnPty(T, D,
                       {{"File name: ", "s\t"},
                        // A name without a folder is completed in the dialog's folder, and a
                        // folder gets its "/".
                        {"File name: sub/",
                         "\x15"
                         "al\t"},
                        // Two candidates: taken as far as they agree, the second Tab lists them.
                        {"File name: alp", "\t"},
                        {"alpha.dat  alps.txt\r", "h\t"},
                        {"File name: alpha.dat", "\r"}}));
  EXPECT_EQ(D.FileName(), FromUtf8(Dir.File("alpha.dat")));
  // Names whose first characters differ in their second byte: nothing is added, a second Tab
  // lists both.
  D.SetFileName(u"");
  EXPECT_TRUE(RunOnPty(
      T, D,
      {{"File name: ", Dir.File("u/") + "\t\t"}, {"\xc3\xa8re  \xc3\xa9t\xc3\xa9\r", "x\r"}}));
  EXPECT_EQ(D.FileName(), FromUtf8(Dir.File("u/x")));
  // A name with a folder is completed in that folder, whatever the dialog's folder; a single
  // candidate is taken whole.
  D.SetDefaultFolder(u"/nonexistent");
  D.SetFileName(u"");
  EXPECT_TRUE(RunOnPty(T, D,
                       {{"File name: ", Dir.File("su") + "\t"},
                        {Dir.File("sub/"), "\t"},
                        {Dir.File("sub/inner.dat"), "\r"}}));
  EXPECT_EQ(D.FileName(), FromUtf8(Dir.File("sub/inner.dat")));
}

TEST(TerminalSaveDialog, UpAndDownRecallEarlierNames) {
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  for (const char* Name : {"first.dat", "second.dat"}) {
    D.SetFileName(u"");
    ASSERT_TRUE(RunOnPty(T, D, {{"File name: ", std::string(Name) + "\r"}}));
  }
  D.SetFileName(u"draft");
  const char* const kUp = "\x1b[A";
  const char* const kDown = "\x1b[B";
  EXPECT_TRUE(RunOnPty(T, D,
                       {{"File name: draft", kUp},
                        {"File name: second.dat", kUp},
                        {"File name: first.dat", kDown},
                        {"File name: second.dat", kDown},
                        {"File name: draft", std::string(kUp) + "\r"}}));
  EXPECT_EQ(D.FileName(), u"second.dat");
}

TEST(TerminalSaveDialog, OneTypeAsksOnlyTheName) {
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  D.AddFileType(u"Data", u"*.dat");
  D.SetDefaultFolder(u"/srv/");
  EXPECT_TRUE(RunOnPty(T, D, {{"File name: ", "sub/x.dat\r"}}));
  EXPECT_EQ(D.FileName(), u"sub/x.dat");  // a name with a folder of its own stays as it is
  EXPECT_EQ(T.Output().find("File type ("), std::string::npos);
}

TEST(TerminalSaveDialog, ShowsControlCharactersAsQuestionMarks) {
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  D.SetTitle(u"Save\x1b]0;owned\x07");
  D.AddFileType(u"Data\u009b2J", u"*.dat");
  D.SetFileName(u"a\x1b[2Jb.dat");
  EXPECT_TRUE(RunOnPty(T, D, {{"File name: a?[2Jb.dat", "\r"}}));
  EXPECT_EQ(D.FileName(), u"a\x1b[2Jb.dat");
  const std::string& Out = T.Output();
  EXPECT_NE(Out.find("Save?]0;owned?"), std::string::npos);
  EXPECT_NE(Out.find("Data?2J (*.dat)"), std::string::npos);
  EXPECT_EQ(Out.find('\x07'), std::string::npos);
  EXPECT_EQ(Out.find("\xc2\x9b"), std::string::npos);
}

TEST(TerminalSaveDialog, Cancels) {
  const struct {
    const char* What;
    std::vector<Step> Steps;
  } Cases[] = {
      {"Ctrl-C", {{"File name: ", "abc\x03"}}},
      {"Ctrl-D on an empty line", {{"File name: ", "\x15\x04"}}},
      {"empty name", {{"File name: ", "\x15\r"}}},
      {"Ctrl-C at the type", {{"File name: ", "\r"}, {"File type", "\x03"}}},
      {"Ctrl-D at the type", {{"File name: ", "\r"}, {"File type", "\x04"}}},
  };
  for (const auto& C : Cases) {
    Pty T;
    ASSERT_TRUE(T.Ok());
    TFileSaveDialog D;
    D.AddFileType(u"Data", u"*.dat");
    D.AddFileType(u"Text", u"*.txt");
    D.SetFileName(u"keep.dat");
    EXPECT_FALSE(RunOnPty(T, D, C.Steps)) << C.What;
    EXPECT_EQ(D.ErrorCode(), 0u) << C.What;
    EXPECT_EQ(D.FileName(), u"keep.dat") << C.What;
    EXPECT_TRUE(IsCanonical(T.Slave())) << C.What;
  }
}

TEST(TerminalSaveDialog, RestoresTheTerminalWhenTheHandlerRaises) {
  Pty T;
  ASSERT_TRUE(T.Ok());
  TFileSaveDialog D;
  D.AddFileType(u"Data", u"*.dat");
  D.AddFileType(u"Text", u"*.txt");
  D.SetOnTypeChange([](TObject*) { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(RunOnPty(T, D, {{"File name: ", "a\r"}, {"File type", "2\r"}}), std::runtime_error);
  EXPECT_TRUE(IsCanonical(T.Slave()));
  EXPECT_EQ(D.FileNameText(), u"");  // no longer shown
}

}  // namespace
}  // namespace qbl
