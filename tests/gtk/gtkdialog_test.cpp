// SPDX-License-Identifier: MIT
// Tests of the GTK save dialog, driven through GTK's own API while it is shown (run on a virtual
// display; without a display they skip, except the one that needs none).
#include "qbl/gtk/gtkdialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qbl/filesys/filesys.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// The file chooser on screen, or null while it is not there yet.
GtkWidget* ShownChooser() {
  GtkWidget* Found = nullptr;
  GList* Windows = gtk_window_list_toplevels();
  for (GList* W = Windows; W != nullptr; W = W->next) {
    auto* Widget = static_cast<GtkWidget*>(W->data);
    if (GTK_IS_FILE_CHOOSER_DIALOG(Widget) && gtk_widget_get_mapped(Widget)) Found = Widget;
  }
  g_list_free(Windows);
  return Found;
}

// Plays the user from GTK's main loop: once the chooser is on screen, each step runs on it in
// turn, one per tick of the loop, until it reports that it is done; the user leaves when the
// chooser has closed.
class User {
 public:
  using TStep = std::function<bool(GtkWidget* Chooser)>;
  explicit User(std::vector<TStep> Steps) : FSteps(std::move(Steps)) {
    FSource = g_timeout_add(20, &User::Poll, this);
  }
  ~User() {
    if (!FDone) g_source_remove(FSource);
  }
  User(const User&) = delete;
  User& operator=(const User&) = delete;

 private:
  static gboolean Poll(gpointer Data) {
    auto* Self = static_cast<User*>(Data);
    GtkWidget* Chooser = ShownChooser();
    if (Chooser == nullptr) {
      if (!Self->FSeen) return G_SOURCE_CONTINUE;
      Self->FDone = true;
      return G_SOURCE_REMOVE;
    }
    Self->FSeen = true;
    if (Self->FNext < Self->FSteps.size() && Self->FSteps[Self->FNext](Chooser)) ++Self->FNext;
    return G_SOURCE_CONTINUE;
  }

  std::vector<TStep> FSteps;
  std::size_t FNext = 0;
  guint FSource = 0;
  bool FSeen = false;
  bool FDone = false;
};

// The last step: presses "Save" until the chooser takes it (it reads its folder in the
// background and refuses the button until then).
bool ClickSave(GtkWidget* Chooser) {
  gtk_button_clicked(
      GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(Chooser), GTK_RESPONSE_ACCEPT)));
  return false;
}

// The filter of the chooser at 0-based Index.
GtkFileFilter* FilterAt(GtkWidget* Chooser, guint Index) {
  GSList* Filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(Chooser));
  auto* Filter = static_cast<GtkFileFilter*>(g_slist_nth_data(Filters, Index));
  g_slist_free(Filters);
  return Filter;
}

bool FilterTakes(GtkFileFilter* Filter, const char* Name) {
  GtkFileFilterInfo Info{};
  Info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
  Info.display_name = Name;
  return gtk_file_filter_filter(Filter, &Info) != FALSE;
}

std::string CurrentName(GtkWidget* Chooser) {
  gchar* Name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(Chooser));
  std::string Result = Name != nullptr ? Name : "";
  g_free(Name);
  return Result;
}

class GtkSaveDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The chooser stores its settings; keep them in memory, away from the user's.
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    if (gtk_init_check(nullptr, nullptr) == FALSE) GTEST_SKIP() << "no display";
    gtk::UseGtkSaveDialog();
  }
  void TearDown() override { SetSaveDialogBackend({}); }
};

TEST_F(GtkSaveDialog, TypesANameSwitchesTheTypeAndAccepts) {
  test::TempDir T;
  TUnivSaveDialog D;
  D.SetParameters(
      u"filter=\"Data|*.dat|Text|*.txt;*.text|All files|*.*\" caption=\"Save results\" "
      u"initialdir=\"" +
      FromUtf8(T.Path().string()) + u"\"");
  D.SetFilterIndex(2);
  D.SetFileName(u"draft.txt");
  std::string Title, Proposed, AfterSwitch;
  bool DataFilterRight = false, TextFilterRight = false, AllFilterRight = false;
  User U({[&](GtkWidget* Chooser) {
            Title = gtk_window_get_title(GTK_WINDOW(Chooser));
            Proposed = CurrentName(Chooser);
            DataFilterRight = FilterTakes(FilterAt(Chooser, 0), "X.DAT") &&
                              !FilterTakes(FilterAt(Chooser, 0), "x.txt");
            TextFilterRight = FilterTakes(FilterAt(Chooser, 1), "a.text") &&
                              FilterTakes(FilterAt(Chooser, 1), "a.TXT");
            AllFilterRight = FilterTakes(FilterAt(Chooser, 2), "README");
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(Chooser), "report.txt");
            // Selecting "Data" runs the component's type-change handler, which adapts the name.
            gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(Chooser), FilterAt(Chooser, 0));
            AfterSwitch = CurrentName(Chooser);
            return true;
          },
          ClickSave});
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(Title, "Save results");
  EXPECT_EQ(Proposed, "draft.txt");
  EXPECT_TRUE(DataFilterRight);
  EXPECT_TRUE(TextFilterRight);
  EXPECT_TRUE(AllFilterRight);
  EXPECT_EQ(AfterSwitch, "report.dat");
  EXPECT_EQ(D.FileName(), FromUtf8(T.File("report.dat")));
  EXPECT_EQ(D.FilterIndex(), 1);
  EXPECT_EQ(ShownChooser(), nullptr);
}

TEST_F(GtkSaveDialog, CancelKeepsTheName) {
  test::TempDir T;
  TUnivSaveDialog D;
  D.SetParameters(u"filter=\"Data|*.dat\"");
  D.SetFileName(FromUtf8(T.File("kept.dat")));
  std::string Proposed;
  User U({[&](GtkWidget* Chooser) {
    Proposed = CurrentName(Chooser);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(Chooser), "other.dat");
    gtk_dialog_response(GTK_DIALOG(Chooser), GTK_RESPONSE_CANCEL);
    return true;
  }});
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Proposed, "kept.dat");
  EXPECT_EQ(D.FileName(), FromUtf8(T.File("kept.dat")));
}

TEST_F(GtkSaveDialog, AnExceptionFromTheHandlerClosesTheChooser) {
  TFileSaveDialog D;
  D.AddFileType(u"Data", u"*.dat");
  D.AddFileType(u"Text", u"*.txt");
  D.SetOnTypeChange([](TObject*) { throw std::runtime_error("handler failed"); });
  User U({[&](GtkWidget* Chooser) {
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(Chooser), FilterAt(Chooser, 1));
    return true;
  }});
  EXPECT_THROW(D.Execute(), std::runtime_error);
  EXPECT_EQ(ShownChooser(), nullptr);
}

// Without a display the chooser cannot be shown: error $FFFF. Run in a fresh process, in which
// GTK has not been initialised yet.
TEST(GtkSaveDialogWithoutDisplay, FailsWithFFFF) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        gtk::UseGtkSaveDialog();
        TUnivSaveDialog D;
        D.SetName(u"SaveDlg");
        try {
          D.Execute();
        } catch (const EQBLFileSysError& E) {
          std::exit(std::string(E.what()) ==
                            "Component \"SaveDlg\": Error in standard dialog (errnum = $FFFF)."
                        ? 0
                        : 2);
        }
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qbl
