// SPDX-License-Identifier: MIT
// Tests of TUnivSaveDialog through a scripted standard dialog and through its events.
#include "qbl/filesys/savedialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qbl/filesys/filesys.h"
#include "support/testutil.h"

namespace qbl {
namespace {

using test::U;

// A standard dialog played by a script: the script sees the dialog being shown and the backend
// (whose name box it may read and write) and answers for the user.
class TScriptedBackend : public TSaveDialogBackend {
 public:
  using TScript =
      std::function<bool(TFileSaveDialog& Dialog, TScriptedBackend& Box, uint32_t& ErrorCode)>;
  explicit TScriptedBackend(TScript Script) : FScript(std::move(Script)) {}
  // Copies the dialog's file name into Text before the script runs, so the name box starts with
  // the name Execute handed the dialog. The script's return value becomes the dialog's answer:
  // true to accept, false to cancel. The script may also set ErrorCode.
  bool Show(TFileSaveDialog& Dialog, uint32_t& ErrorCode) override {
    Text = Dialog.FileName();
    return FScript(Dialog, *this, ErrorCode);
  }
  // Text plays the name box. The code under test reads and writes it through these two overrides,
  // and the type-change test sets it directly before calling TypeChanged and reads it back
  // afterwards.
  String EditText() const override { return Text; }
  void SetEditText(const String& Value) override { Text = Value; }

  // Public so a script can play what the user typed without going through the dialog.
  String Text;

 private:
  TScript FScript;
};

// Installs a scripted standard dialog for one test and counts its showings.
class ScopedScript {
 public:
  // Installs a factory that counts each request in Shown and builds a new backend around a copy of
  // Script. Every Execute that reaches the standard dialog therefore gets a fresh backend running
  // the same script.
  explicit ScopedScript(TScriptedBackend::TScript Script) {
    // The factory captures this, so the object must stay in place while the factory is installed.
    // With the copy operations deleted, neither copying nor moving is available.
    SetSaveDialogBackend([this, Script]() {
      ++Shown;
      return std::make_unique<TScriptedBackend>(Script);
    });
  }
  // Installs an empty function so no later test calls a factory that points at this object or at
  // locals the script captured by reference.
  ~ScopedScript() { SetSaveDialogBackend({}); }
  ScopedScript(const ScopedScript&) = delete;
  ScopedScript& operator=(const ScopedScript&) = delete;

  // Number of backends requested. Each mrNo overwrite reply shows the dialog again, so three No
  // replies and one Yes make four.
  int Shown = 0;
};

// The user types Name (into the name box) and accepts.
TScriptedBackend::TScript Accept(const String& Name) {
  // Sets the dialog's file name rather than the name box; the accept tests then expect exactly
  // this name in FileName.
  return [Name](TFileSaveDialog& D, TScriptedBackend&, uint32_t&) {
    D.SetFileName(Name);
    return true;
  };
}

// Only EQBLFileSysError is caught, so any other exception escapes and fails the test. A call that
// returns normally yields "(nothing raised)", so the comparison fails with a readable message.
std::string MessageOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const EQBLFileSysError& E) {
    return E.what();
  }
  return "(nothing raised)";
}

TEST(UnivSaveDialog, Defaults) {
  TComponent Owner;
  // Allocated with new and not deleted here: the single component counted on Owner shows that the
  // owner holds it.
  auto* D = new TUnivSaveDialog(&Owner);
  EXPECT_TRUE(D->UseStandardDialog());
  EXPECT_EQ(D->FilterIndex(), 1);
  EXPECT_EQ(D->ForbiddenDir(), u"");
  EXPECT_EQ(D->Parameters(), u"");
  EXPECT_EQ(D->FileName(), u"");
  EXPECT_FALSE(D->OnFileSelect());
  EXPECT_FALSE(D->OnFileCheck());
  EXPECT_FALSE(D->OnOverwrite());
  EXPECT_FALSE(D->OnForbiddenDir());
  EXPECT_EQ(Owner.ComponentCount(), 1);  // the owner frees it
}

TEST(UnivSaveDialog, SetsUpTheStandardDialogFromParameters) {
  TUnivSaveDialog D;
  // The filter ends in an unpaired entry "Odd", and only two file types are expected, so that
  // entry is dropped. ext="" forces no extension, so first.dat keeps its ending.
  D.SetParameters(
      uR"(filter="Data|*.dat|All files|*.*|Odd" caption="Save results" )"
      uR"(initialdir="/data/in" ext="")");
  D.SetFilterIndex(2);
  D.SetFileName(u"first.dat");
  ScopedScript Script([&](TFileSaveDialog& S, TScriptedBackend&, uint32_t&) {
    // While shown, the standard dialog is owned by D and is its only component.
    EXPECT_EQ(S.Owner(), &D);
    EXPECT_EQ(D.ComponentCount(), 1);
    EXPECT_EQ(S.FileTypes().size(), 2u);
    EXPECT_EQ(S.FileTypes()[0].DisplayName, u"Data");
    EXPECT_EQ(S.FileTypes()[0].FileMask, u"*.dat");
    EXPECT_EQ(S.FileTypes()[1].DisplayName, u"All files");
    EXPECT_EQ(S.FileTypes()[1].FileMask, u"*.*");
    EXPECT_EQ(S.Title(), u"Save results");
    EXPECT_EQ(S.DefaultFolder(), u"/data/in");
    // FilterIndex 2 arrives unchanged as the dialog's file type index.
    EXPECT_EQ(S.FileTypeIndex(), 2);
    EXPECT_EQ(S.FileName(), u"first.dat");
    return false;
  });
  // The script cancels without changing anything, so Execute returns false and D keeps its name.
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Script.Shown, 1);
  EXPECT_EQ(D.ComponentCount(), 0);  // the dialog exists only while it is shown
  EXPECT_EQ(D.FileName(), u"first.dat");
}

// With ext="dat" the accepted name result.old.txt becomes result.dat: the directory is kept, and
// everything in the file name from its first dot on is replaced.
TEST(UnivSaveDialog, ForcedExtensionReplacesEverythingFromTheFirstDot) {
  test::TempDir T;
  TUnivSaveDialog D;
  D.SetParameters(uR"(filter="Data|*.dat|All|*.*" ext="dat")");
  ScopedScript Script(Accept(U(T.File("result.old.txt"))));
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), U(T.File("result.dat")));
}

TEST(UnivSaveDialog, CancelTakesBackNameAndTypeFromTheDialog) {
  TUnivSaveDialog D;
  D.SetParameters(uR"(filter="Data|*.dat|Text|*.txt")");
  D.SetFileName(u"old.dat");
  ScopedScript Script([](TFileSaveDialog& S, TScriptedBackend&, uint32_t&) {
    // The type changes before the name is set, so the name checked below does not depend on how a
    // type change adapts the name box.
    S.TypeChanged(2);
    S.SetFileName(u"returned.txt");
    return false;
  });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), u"returned.txt");
  EXPECT_EQ(D.FilterIndex(), 2);
}

// On cancel the forced extension applies only to a non-empty name: an empty name stays empty, and
// dir/kept.txt becomes dir/kept.dat.
TEST(UnivSaveDialog, CancelAppliesTheForcedExtensionToANameOnly) {
  TUnivSaveDialog D;
  D.SetParameters(u"ext=dat");
  ScopedScript Script([](TFileSaveDialog&, TScriptedBackend&, uint32_t&) { return false; });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), u"");  // not ".dat"
  D.SetFileName(u"dir/kept.txt");
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), u"dir/kept.dat");
}

TEST(UnivSaveDialog, SecondCallStartsFromThePreviousChoice) {
  test::TempDir T;
  TUnivSaveDialog D;
  D.SetParameters(uR"(filter="A|*.a|B|*.b")");
  std::vector<std::pair<String, int32_t>> Seen;
  // Records the name and type index the dialog opened with. The first call sees an empty name and
  // index 1; the second sees the name and index 2 chosen by the first.
  ScopedScript Script([&](TFileSaveDialog& S, TScriptedBackend&, uint32_t&) {
    Seen.emplace_back(S.FileName(), S.FileTypeIndex());
    S.TypeChanged(2);
    S.SetFileName(U(T.File("x.b")));
    return true;
  });
  EXPECT_TRUE(D.Execute());
  EXPECT_TRUE(D.Execute());
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], std::make_pair(String(), 1));
  EXPECT_EQ(Seen[1], std::make_pair(U(T.File("x.b")), 2));
}

// errnum is printed as $ plus four hex digits, so 0x12345 shows as $2345. In each case D keeps its
// old name although the script changed the dialog's, and the dialog is freed even though Execute
// raised.
TEST(UnivSaveDialog, StandardDialogErrorsRaiseWithTheirCode) {
  const struct {
    uint32_t Code;
    const char* Message;
  } Cases[] = {
      {0xFFFF, "Component \"SaveDlg\": Error in standard dialog (errnum = $FFFF)."},
      {0x3002, "Component \"SaveDlg\": Error in standard dialog (errnum = $3002)."},
      {0x12345, "Component \"SaveDlg\": Error in standard dialog (errnum = $2345)."},
  };
  for (const auto& C : Cases) {
    TUnivSaveDialog D;
    D.SetName(u"SaveDlg");
    D.SetFileName(u"kept.txt");
    // Copied into a local so the stored script captures the code by value.
    const uint32_t Code = C.Code;
    ScopedScript Script([Code](TFileSaveDialog& S, TScriptedBackend&, uint32_t& ErrorCode) {
      S.SetFileName(u"other.txt");
      ErrorCode = Code;
      return false;
    });
    EXPECT_EQ(MessageOf([&] { D.Execute(); }), C.Message);
    EXPECT_EQ(D.FileName(), u"kept.txt");
    EXPECT_EQ(D.ComponentCount(), 0);
  }
}

// Two setups both make Execute fail with $FFFF: a factory that returns no backend, and a terminal
// backend on a device path that does not exist.
TEST(UnivSaveDialog, NoUsableBackendFailsWithFFFF) {
  TUnivSaveDialog D;
  D.SetName(u"SaveDlg");
  const std::string Expected = "Component \"SaveDlg\": Error in standard dialog (errnum = $FFFF).";
  SetSaveDialogBackend([] { return std::unique_ptr<TSaveDialogBackend>(); });
  EXPECT_EQ(MessageOf([&] { D.Execute(); }), Expected);
  SetSaveDialogBackend([] { return NewTerminalSaveDialog("/nonexistent/qbl-tty"); });
  EXPECT_EQ(MessageOf([&] { D.Execute(); }), Expected);
  // No ScopedScript resets the factory in this test, so it is reset by hand.
  SetSaveDialogBackend({});
}

// The index starts at 2 (Text) and changes to NewIndex, and the typed name takes the first mask's
// extension. report.txt and report both become report.dat. /a/b/report.old.txt loses its directory
// and only its last extension, giving report.old.dat. An empty box falls back to the dialog's name
// without its directory, so /x/from.name gives from.dat. Masks *.* and * leave the name alone,
// *.htm;*.html uses the first mask, and index 3, beyond the two types, changes nothing.
TEST(UnivSaveDialog, TypeChangeAdaptsTheNameInTheDialog) {
  const struct {
    const char16_t* Filter;
    int32_t NewIndex;
    const char16_t* Typed;  // in the name box
    const char16_t* Name;   // the dialog's file name
    const char16_t* Expected;
  } Cases[] = {
      {u"Data|*.dat|Text|*.txt", 1, u"report.txt", u"", u"report.dat"},
      {u"Data|*.dat|Text|*.txt", 1, u"report", u"", u"report.dat"},
      {u"Data|*.dat|Text|*.txt", 1, u"/a/b/report.old.txt", u"", u"report.old.dat"},
      {u"Data|*.dat|Text|*.txt", 1, u"", u"/x/from.name", u"from.dat"},
      {u"Data|*.dat|Text|*.txt", 1, u"", u"", u""},
      {u"All|*.*|Text|*.txt", 1, u"report.txt", u"", u"report.txt"},
      {u"All|*|Text|*.txt", 1, u"report.txt", u"", u"report.txt"},
      {u"Web|*.htm;*.html|Text|*.txt", 1, u"page.txt", u"", u"page.htm"},
      {u"Data|*.dat|Text|*.txt", 3, u"report.txt", u"", u"report.txt"},
  };
  for (const auto& C : Cases) {
    TUnivSaveDialog D;
    D.SetParameters(u"filter=\"" + String(C.Filter) + u"\"");
    D.SetFilterIndex(2);
    // Starts as "(not run)" so a script that never runs shows up as a mismatch.
    String After = u"(not run)";
    const String Typed = C.Typed;
    const String Name = C.Name;
    const int32_t NewIndex = C.NewIndex;
    // Captures the loop locals by reference; they outlive both Execute and the ScopedScript, which
    // end with this iteration.
    ScopedScript Script([&](TFileSaveDialog& S, TScriptedBackend& Box, uint32_t&) {
      S.SetFileName(Name);
      Box.Text = Typed;
      // The dialog's name and the box text are set first because the type change reads them.
      S.TypeChanged(NewIndex);
      After = Box.Text;
      return false;
    });
    // The script cancels, so the result of Execute is not checked here.
    D.Execute();
    EXPECT_EQ(After, C.Expected) << ToUtf8(C.Filter) << " " << ToUtf8(C.Typed);
  }
}

TEST(UnivSaveDialog, TypeChangeOutsideExecuteDoesNothing) {
  TUnivSaveDialog D;
  D.SetFileName(u"a.txt");
  // No dialog is being shown, so there is nothing to adapt and the name stays as set.
  D.SaveDiagTypeChange(&D);
  EXPECT_EQ(D.FileName(), u"a.txt");
}

TEST(UnivSaveDialog, ExistingFileNeedsAnOverwriteHandler) {
  test::TempDir T;
  test::WriteFile(T.File("there.dat"), "x");
  TUnivSaveDialog D;
  D.SetName(u"SaveDlg");
  ScopedScript Script(Accept(U(T.File("there.dat"))));
  // An existing file with no OnOverwrite handler raises, but only after D has taken the chosen
  // name.
  EXPECT_EQ(MessageOf([&] { D.Execute(); }),
            "Component \"SaveDlg\": Overwrite dialog is not assigned");
  EXPECT_EQ(D.FileName(), U(T.File("there.dat")));  // already chosen when it raised
}

TEST(UnivSaveDialog, OverwriteAnsweredNoThreeTimesThenYes) {
  test::TempDir T;
  test::WriteFile(T.File("there.dat"), "x");
  TUnivSaveDialog D;
  ScopedScript Script(Accept(U(T.File("there.dat"))));
  int Asked = 0;
  D.SetOnOverwrite([&](TObject* Sender, const String& FileName, TModalResult& Reply) {
    EXPECT_EQ(Sender, &D);
    EXPECT_EQ(FileName, U(T.File("there.dat")));
    // Reply arrives as mrNo on every call. The first three calls keep No, which shows the dialog
    // again; the fourth answers Yes.
    EXPECT_EQ(Reply, mrNo);
    Reply = ++Asked < 4 ? mrNo : mrYes;
  });
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(Script.Shown, 4);
  EXPECT_EQ(Asked, 4);
}

// A regular file, a dangling symbolic link and a link to a file count as existing; a directory and
// a new name do not. The handler answers mrCancel, so Execute returns true exactly when nobody was
// asked.
TEST(UnivSaveDialog, WhatCountsAsAnExistingFileWithTheStandardDialog) {
  test::TempDir T;
  test::WriteFile(T.File("file"), "x");
  std::filesystem::create_directory(T.File("dir"));
  ASSERT_EQ(::symlink(T.File("missing").c_str(), T.File("dangling").c_str()), 0);
  ASSERT_EQ(::symlink(T.File("file").c_str(), T.File("tofile").c_str()), 0);
  const struct {
    const char* Name;
    bool Exists;
  } Cases[] = {
      {"file", true}, {"dir", false}, {"dangling", true}, {"tofile", true}, {"new", false}};
  for (const auto& C : Cases) {
    TUnivSaveDialog D;
    ScopedScript Script(Accept(U(T.File(C.Name))));
    bool Asked = false;
    D.SetOnOverwrite([&](TObject*, const String&, TModalResult& Reply) {
      Asked = true;
      Reply = mrCancel;
    });
    EXPECT_EQ(D.Execute(), !C.Exists) << C.Name;
    EXPECT_EQ(Asked, C.Exists) << C.Name;
  }
}

TEST(UnivSaveDialog, EventModeNeedsOnFileSelect) {
  TUnivSaveDialog D;
  D.SetName(u"SaveDlg");
  D.SetUseStandardDialog(false);
  EXPECT_EQ(MessageOf([&] { D.Execute(); }),
            "Component \"SaveDlg\": File select dialog is not assigned");
}

TEST(UnivSaveDialog, EventModeSelectsWithTheHandler) {
  TUnivSaveDialog D;
  D.SetUseStandardDialog(false);
  D.SetParameters(u"mode=batch");
  // Action arrives as mrCancel and Params is the Parameters text as set. The handler must set both
  // Name and Action.
  D.SetOnFileSelect([&](TObject* Sender, const String& Params, TModalResult& Action, String& Name) {
    EXPECT_EQ(Sender, &D);
    EXPECT_EQ(Params, u"mode=batch");
    EXPECT_EQ(Action, mrCancel);
    Name = u"/nowhere/picked.txt";
    Action = mrOk;
  });
  // Without OnFileCheck nothing exists: the file system is not asked.
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), u"/nowhere/picked.txt");

  // This handler sets only Name, so Action stays mrCancel and Execute returns false, yet D still
  // takes the name.
  D.SetOnFileSelect([](TObject*, const String&, TModalResult&, String& Name) { Name = u"x"; });
  EXPECT_FALSE(D.Execute());  // the action stays cancel
  EXPECT_EQ(D.FileName(), u"x");
}

// mrYes accepts, mrCancel declines, and any other reply raises. Every case selects exactly once,
// since no reply here leads to a new selection.
TEST(UnivSaveDialog, EventModeOverwriteReplies) {
  const struct {
    TModalResult Reply;
    bool Result;
    const char* Message;  // when it raises
  } Cases[] = {
      {mrYes, true, nullptr},
      {mrCancel, false, nullptr},
      {mrOk, false, "Component \"SaveDlg\": Invalid reply argument from overwrite dialog"},
      {mrIgnore, false, "Component \"SaveDlg\": Invalid reply argument from overwrite dialog"},
      {mrNone, false, "Component \"SaveDlg\": Invalid reply argument from overwrite dialog"},
  };
  for (const auto& C : Cases) {
    TUnivSaveDialog D;
    D.SetName(u"SaveDlg");
    D.SetUseStandardDialog(false);
    int Selected = 0;
    D.SetOnFileSelect([&](TObject*, const String&, TModalResult& Action, String& Name) {
      ++Selected;
      Name = u"a.txt";
      Action = mrOk;
    });
    D.SetOnFileCheck([&](TObject* Sender, const String& Name, bool& Exists) {
      EXPECT_EQ(Sender, &D);
      EXPECT_EQ(Name, u"a.txt");
      // Exists arrives as false. The handler marks every name as existing, so the overwrite
      // question is always asked.
      EXPECT_FALSE(Exists);
      Exists = true;
    });
    const TModalResult Reply = C.Reply;
    D.SetOnOverwrite([Reply](TObject*, const String&, TModalResult& R) { R = Reply; });
    if (C.Message != nullptr) {
      EXPECT_EQ(MessageOf([&] { D.Execute(); }), C.Message);
    } else {
      EXPECT_EQ(D.Execute(), C.Result) << C.Reply;
    }
    EXPECT_EQ(Selected, 1);
  }
}

TEST(UnivSaveDialog, EventModeRepeatsTheSelectionOnNo) {
  TUnivSaveDialog D;
  D.SetUseStandardDialog(false);
  std::vector<String> Names = {u"one", u"two", u"three"};
  std::size_t Next = 0;
  D.SetOnFileSelect([&](TObject*, const String&, TModalResult& Action, String& Name) {
    Name = Names[Next++];
    Action = mrOk;
  });
  // one and two exist and are answered No, which starts a new selection each time. The third
  // selection names a file that does not exist and ends the loop.
  D.SetOnFileCheck([](TObject*, const String& Name, bool& Exists) { Exists = Name != u"three"; });
  D.SetOnOverwrite([](TObject*, const String&, TModalResult& R) { R = mrNo; });
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(Next, 3u);
  EXPECT_EQ(D.FileName(), u"three");
}

// The handler gets the chosen name's directory with its trailing separator, and a reply preset to
// mrYes. mrCancel ends Execute with false. mrYes keeps the forbidden name and goes on to the
// existence check. mrNo or mrOk select again, which here yields a name outside the forbidden
// directory.
TEST(UnivSaveDialog, ForbiddenDirectoryReplies) {
  const struct {
    TModalResult Reply;
    bool Result;
    int Selections;
    bool Checked;  // whether the overwrite check ran for the forbidden name
  } Cases[] = {
      {mrCancel, false, 1, false},
      {mrYes, true, 1, true},
      {mrNo, true, 2, false},
      {mrOk, true, 2, false},
  };
  for (const auto& C : Cases) {
    TUnivSaveDialog D;
    D.SetUseStandardDialog(false);
    D.SetForbiddenDir(u"C:\\Windows");
    int Selected = 0;
    D.SetOnFileSelect([&](TObject*, const String&, TModalResult& Action, String& Name) {
      // The first selection lies under the forbidden directory in different letter case; every
      // later one lies elsewhere.
      Name = ++Selected == 1 ? u"c:\\windows\\system32\\x.dat" : u"d:\\data\\x.dat";
      Action = mrOk;
    });
    String Asked;
    const TModalResult Reply = C.Reply;
    D.SetOnForbiddenDir([&](TObject* Sender, const String& Path, TModalResult& R) {
      EXPECT_EQ(Sender, &D);
      EXPECT_EQ(R, mrYes);
      Asked = Path;
      R = Reply;
    });
    bool Checked = false;
    // Exists is left as it came in, so no name counts as existing and OnOverwrite is never needed.
    D.SetOnFileCheck([&](TObject*, const String& Name, bool&) {
      if (Name == u"c:\\windows\\system32\\x.dat") Checked = true;
    });
    EXPECT_EQ(D.Execute(), C.Result) << C.Reply;
    EXPECT_EQ(Asked, u"c:\\windows\\system32\\");
    EXPECT_EQ(Selected, C.Selections) << C.Reply;
    EXPECT_EQ(Checked, C.Checked) << C.Reply;
  }
}

// A name under ForbiddenDir is accepted when OnForbiddenDir is not assigned.
TEST(UnivSaveDialog, ForbiddenDirectoryWithoutHandlerHasNoEffect) {
  TUnivSaveDialog D;
  D.SetUseStandardDialog(false);
  D.SetForbiddenDir(u"/etc");
  D.SetOnFileSelect([](TObject*, const String&, TModalResult& Action, String& Name) {
    Name = u"/etc/x.conf";
    Action = mrOk;
  });
  EXPECT_TRUE(D.Execute());
}

TEST(UnivSaveDialog, IsForbiddenDir) {
  TUnivSaveDialog D;
  // With no ForbiddenDir set, no path is forbidden.
  for (const char16_t* Path : {u"", u"C:\\Windows\\", u"/", u"x"}) {
    EXPECT_FALSE(D.IsForbiddenDir(Path));
  }
  D.SetForbiddenDir(u"C:\\Windows");
  const struct {
    const char16_t* Path;
    bool Forbidden;
  } Cases[] = {
      {u"c:\\windows\\system32\\", true},
      {u"C:\\WINDOWS", true},
      {u"C:\\WindowsOld\\", true},
      {u"C:\\Window", false},
      {u"", false},
      {u"D:\\Windows\\", false},
      {u"C:/Windows/", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(D.IsForbiddenDir(C.Path), C.Forbidden) << ToUtf8(C.Path);
}

TEST(UnivSaveDialog, ExtractParams) {
  TUnivSaveDialog D;
  D.SetName(u"SaveDlg");
  // Names match regardless of case. "2,5" reads as 2.5 and 1.5E2 as 150, a non-number reads as 0,
  // and a missing name gives an empty string. An empty or missing value makes the number readers
  // raise.
  D.SetParameters(u"Width=120 height=80 scale=\"2,5\" big=1.5E2 word=abc empty=\"\"");
  EXPECT_EQ(D.ExtractParamAsInt(u"width"), 120);
  EXPECT_EQ(D.ExtractParamAsInt(u"HEIGHT"), 80);
  EXPECT_EQ(D.ExtractParamAsInt(u"word"), 0);
  EXPECT_DOUBLE_EQ(D.ExtractParamAsDouble(u"scale"), 2.5);
  EXPECT_DOUBLE_EQ(D.ExtractParamAsDouble(u"big"), 150.0);
  EXPECT_DOUBLE_EQ(D.ExtractParamAsDouble(u"word"), 0.0);
  EXPECT_EQ(D.ExtractParamAsString(u"word"), u"abc");
  EXPECT_EQ(D.ExtractParamAsString(u"missing"), u"");
  for (const char16_t* Name : {u"empty", u"missing"}) {
    const std::string Expected =
        "Component \"SaveDlg\": " + ToUtf8(Name) + " is not specified in property Parameters";
    EXPECT_EQ(MessageOf([&] { D.ExtractParamAsInt(Name); }), Expected);
    EXPECT_EQ(MessageOf([&] { D.ExtractParamAsDouble(Name); }), Expected);
  }
  // An empty quoted value raises even for a name that held a number before.
  D.SetParameters(u"width=\"\"");
  EXPECT_EQ(MessageOf([&] { D.ExtractParamAsInt(u"width"); }),
            "Component \"SaveDlg\": width is not specified in property Parameters");
}

}  // namespace
}  // namespace qbl
