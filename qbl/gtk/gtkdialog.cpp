// SPDX-License-Identifier: MIT
// The GTK 3 file chooser as a save dialog backend.
#include "qbl/gtk/gtkdialog.h"

#include <gtk/gtk.h>

#include <exception>
#include <string>
#include <vector>

#include "qbl/rtl/hostfs.h"

namespace qbl::gtk {

namespace {

// gtk_init_check runs only once, in a static initialiser, and its result is kept. A failed start,
// such as one with no display, is never retried, so every later Show reports kDialogUnavailable.
bool GtkIsReady() {
  static const bool Ready = gtk_init_check(nullptr, nullptr) != FALSE;
  return Ready;
}

// Called by the custom filter with the String that NewFilter allocated. An entry without a display
// name never matches.
gboolean MatchesTypeMasks(const GtkFileFilterInfo* Info, gpointer Masks) {
  if (Info->display_name == nullptr) return FALSE;
  return MatchesAnyFileMask(FromUtf8(Info->display_name), *static_cast<const String*>(Masks))
             ? TRUE
             : FALSE;
}

// The destroy notifier for the String allocated in NewFilter. GTK calls it when the filter is
// freed.
void DeleteMasks(gpointer Masks) {
  delete static_cast<String*>(Masks);
}

// A filter of one file type: its description, and its masks matched as the library matches
// them.
GtkFileFilter* NewFilter(const TFileTypeItem& Type) {
  GtkFileFilter* Filter = gtk_file_filter_new();
  gtk_file_filter_set_name(Filter, ToUtf8(Type.DisplayName).c_str());
  // From here GTK holds the mask copy and frees it through DeleteMasks.
  gtk_file_filter_add_custom(Filter, GTK_FILE_FILTER_DISPLAY_NAME, MatchesTypeMasks,
                             new String(Type.FileMask), DeleteMasks);
  return Filter;
}

class TGtkSaveDialog : public TSaveDialogBackend {
 public:
  // Show runs the chooser modally and reads the result. It then destroys the window and drains
  // pending events, and only then rethrows a failure from the type-change handler. FDialog,
  // FChooser and FFilters are shared with OnFilterChanged and with the edit-text methods for this
  // one showing.
  bool Show(TFileSaveDialog& Dialog, uint32_t& ErrorCode) override {
    if (!GtkIsReady()) {
      ErrorCode = kDialogUnavailable;
      return false;
    }
    ErrorCode = 0;
    FDialog = &Dialog;
    const std::string Title = ToUtf8(Dialog.Title().empty() ? u"Save File" : Dialog.Title());
    GtkWidget* Window =
        gtk_file_chooser_dialog_new(Title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(Window), GTK_RESPONSE_ACCEPT);
    FChooser = GTK_FILE_CHOOSER(Window);
    SetUp(Dialog);
    g_signal_connect(Window, "notify::filter", G_CALLBACK(OnFilterChanged), this);
    const gint Response = gtk_dialog_run(GTK_DIALOG(Window));
    bool Accepted = false;
    // When FFailure is set, the handler threw and forced a cancel, so no file name is taken even
    // if the response reads accept.
    if (Response == GTK_RESPONSE_ACCEPT && !FFailure) {
      gchar* Chosen = gtk_file_chooser_get_filename(FChooser);
      if (Chosen != nullptr) {
        Dialog.SetFileName(FromUtf8(Chosen));
        Accepted = true;
        g_free(Chosen);
      }
    }
    gtk_widget_destroy(Window);
    // After this, EditText and SetEditText do nothing. The filter pointers are dropped because
    // they went with the window.
    FChooser = nullptr;
    FFilters.clear();
    // Let the window vanish before the application goes on.
    while (gtk_events_pending()) gtk_main_iteration();
    if (FFailure) std::rethrow_exception(FFailure);
    return Accepted;
  }

  // Returns the name currently typed in the chooser's name field, or an empty string when no
  // chooser is showing.
  String EditText() const override {
    if (FChooser == nullptr) return String();
    gchar* Name = gtk_file_chooser_get_current_name(FChooser);
    String Result = Name != nullptr ? FromUtf8(Name) : String();
    g_free(Name);
    return Result;
  }

  void SetEditText(const String& Text) override {
    if (FChooser != nullptr) gtk_file_chooser_set_current_name(FChooser, ToUtf8(Text).c_str());
  }

 private:
  void SetUp(const TFileSaveDialog& Dialog) {
    for (const auto& Type : Dialog.FileTypes()) {
      GtkFileFilter* Filter = NewFilter(Type);
      gtk_file_chooser_add_filter(FChooser, Filter);
      FFilters.push_back(Filter);
    }
    // FileTypeIndex counts from 1. A value of 0, a negative value (which becomes huge after the
    // cast) or one past the filter count leaves GTK's own choice. With three types, index 2
    // selects FFilters[1].
    const auto Index = static_cast<std::size_t>(Dialog.FileTypeIndex());
    if (Index >= 1 && Index <= FFilters.size()) {
      gtk_file_chooser_set_filter(FChooser, FFilters[Index - 1]);
    }
    if (!Dialog.DefaultFolder().empty()) {
      gtk_file_chooser_set_current_folder(
          FChooser, ExpandHostPath(ToHostPath(Dialog.DefaultFolder())).c_str());
    }
    // A proposed name with a folder opens that folder.
    const String& Name = Dialog.FileName();
    // NameStart moves back to just after the last delimiter. For "docs/a.txt" it stops at 5, so
    // "docs/" is opened and "a.txt" is proposed. A name with no delimiter keeps the default
    // folder.
    std::size_t NameStart = Name.size();
    while (NameStart > 0 && !IsPathDelimiter(Name[NameStart - 1])) --NameStart;
    if (NameStart > 0) {
      const std::string Folder = ExpandHostPath(ToHostPath(Name.substr(0, NameStart)));
      gtk_file_chooser_set_current_folder(FChooser, Folder.c_str());
    }
    gtk_file_chooser_set_current_name(FChooser, ToUtf8(Name.substr(NameStart)).c_str());
  }

  // Maps the selected filter back to its index, counting from 1, by comparing pointers. The
  // handler is not called when the index has not changed, and nothing is done once a failure has
  // been recorded.
  static void OnFilterChanged(GObject*, GParamSpec*, gpointer Data) {
    auto* Self = static_cast<TGtkSaveDialog*>(Data);
    if (Self->FFailure) return;
    GtkFileFilter* Selected = gtk_file_chooser_get_filter(Self->FChooser);
    for (std::size_t I = 0; I < Self->FFilters.size(); ++I) {
      if (Self->FFilters[I] != Selected) continue;
      const auto Index = static_cast<int32_t>(I + 1);
      if (Index == Self->FDialog->FileTypeIndex()) return;
      // An exception must not cross GTK's frames: it closes the chooser and leaves Show.
      try {
        Self->FDialog->TypeChanged(Index);
      } catch (...) {
        Self->FFailure = std::current_exception();
        // The cancel response makes gtk_dialog_run in Show return.
        gtk_dialog_response(GTK_DIALOG(Self->FChooser), GTK_RESPONSE_CANCEL);
      }
      return;
    }
  }

  TFileSaveDialog* FDialog = nullptr;
  GtkFileChooser* FChooser = nullptr;
  std::vector<GtkFileFilter*> FFilters;
  std::exception_ptr FFailure;
};

}  // namespace

// Installs the factory, so each showing builds its own backend object.
void UseGtkSaveDialog() {
  SetSaveDialogBackend(NewGtkSaveDialog);
}

std::unique_ptr<TSaveDialogBackend> NewGtkSaveDialog() {
  return std::make_unique<TGtkSaveDialog>();
}

}  // namespace qbl::gtk
