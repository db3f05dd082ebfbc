// SPDX-License-Identifier: MIT
// The save-dialog subcommand: TUnivSaveDialog on the terminal or, when built with qbl::gtk, as
// GTK's file chooser, loaded from the tool's GTK module (gtk_module.h) only here.
#include <cstdlib>
#include <iostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/rtl/dialogs.h"
#ifdef QBL_TOOL_GTK_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "gtk_module.h"
#endif

namespace qbl::tool {

const char* const kSaveDialogHelp =
    "usage: qbl save-dialog [--params TEXT] [--name NAME] [--forbidden DIR] [--overwrite]\n"
    "                       [--terminal|--gui]\n"
    "\n"
    "Asks for the name of a file to save and prints it; exit status 1 when the user cancels.\n"
    "NAME is the name proposed first.\n"
    "TEXT is the dialog's attribute string: filter=\"Description|mask|...\" (file types),\n"
    "ext=EXT (an extension forced onto the name), caption=\"Title\", initialdir=DIR.\n"
    "--terminal asks on the terminal (/dev/tty); --gui shows GTK's file chooser (when this qbl\n"
    "was built with it), loaded from the tool's module LIBDIR/qbl/save-dialog-gtk.so; when that\n"
    "module or GTK cannot be loaded, the command fails with the reason. Without either option,\n"
    "the file chooser is used when a display is set, the terminal otherwise. A name in DIR\n"
    "(--forbidden) or of an existing file is refused with a message and the dialog comes again;\n"
    "--overwrite accepts an existing file instead. With no display and no terminal the command\n"
    "fails (errnum = $FFFF).\n"
    "Example: qbl save-dialog --params 'filter=\"Data|*.dat|All|*.*\" ext=dat' --terminal\n";

namespace {

#ifdef QBL_TOOL_GTK_MODULE
// Either variable counts only when it is set and not empty, so DISPLAY= alone means no display.
bool HasDisplay() {
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* Value = std::getenv(Name);
    if (Value != nullptr && *Value != 0) return true;
  }
  return false;
}

// Loads the GTK module from its place relative to the tool's own file (never through a search
// path or the current directory); the factory of its file chooser. EFailure with the loader's
// reason when the module or GTK cannot be loaded. The module stays loaded: GTK cannot be
// unloaded.
TSaveDialogBackendFactory LoadGtkSaveDialog() {
  std::error_code Error;
  // On Linux, /proc/self/exe is a link to the running executable. Resolving it places the module
  // relative to the tool's real file, not relative to the current directory.
  const std::filesystem::path Tool = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (Error) {
    throw EFailure("cannot load the GTK file chooser: /proc/self/exe: " + Error.message());
  }
  // lexically_normal collapses "." and ".." segments in the text only, without touching the file
  // system.
  const std::string Module = (Tool.parent_path() / QBL_TOOL_GTK_MODULE).lexically_normal();
  // RTLD_NOW resolves every symbol at load time, so a missing GTK symbol fails here with a reason
  // instead of later inside the chooser. RTLD_LOCAL keeps the module's symbols out of the global
  // namespace.
  void* Handle = dlopen(Module.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* Entry = Handle != nullptr ? dlsym(Handle, kGtkModuleEntry) : nullptr;
  if (Entry == nullptr) {
    // dlerror reports the latest failure of either dlopen or dlsym. The fallback message covers
    // the case where it has nothing to say.
    const char* Reason = dlerror();
    throw EFailure(std::string("cannot load the GTK file chooser: ") +
                   (Reason != nullptr ? Reason : Module + ": no entry"));
  }
  auto* New = reinterpret_cast<TNewGtkSaveDialog*>(Entry);
  // The factory calls the module's entry once per dialog and hands the raw result to a unique_ptr,
  // which then owns it.
  return [New] { return std::unique_ptr<TSaveDialogBackend>(New()); };
}
#endif

// Picks the backend and registers it through SetSaveDialogBackend, which RunSaveDialog does before
// the dialog is built. With GTK compiled in, --gui or a set display (without --terminal) loads the
// module. Everything else gets the terminal dialog. Without GTK compiled in, --gui is a usage
// error.
void ChooseBackend(bool Terminal, bool Gui) {
  if (Terminal && Gui) throw EUsageError("--terminal and --gui exclude each other");
#ifdef QBL_TOOL_GTK_MODULE
  if (Gui || (!Terminal && HasDisplay())) {
    SetSaveDialogBackend(LoadGtkSaveDialog());
    return;
  }
#else
  if (Gui) throw EUsageError("this qbl was built without GTK: --gui is not available");
#endif
  SetSaveDialogBackend([] { return NewTerminalSaveDialog(); });
}

}  // namespace

int RunSaveDialog(TArgs& A, std::ostream& Out) {
  const bool Terminal = A.Flag("--terminal");
  const bool Gui = A.Flag("--gui");
  const bool Overwrite = A.Flag("--overwrite");
  const auto Params = A.Option("--params");
  const auto Forbidden = A.Option("--forbidden");
  const auto Name = A.Option("--name");
  // All options are read first, so any word left over is reported as an unexpected argument.
  if (!A.Positionals().empty()) throw EUsageError("no arguments expected besides the options");
  ChooseBackend(Terminal, Gui);

  TUnivSaveDialog D;
  D.SetName(u"SaveDialog");
  if (Params) D.SetParameters(FromUtf8(*Params));
  if (Forbidden) D.SetForbiddenDir(PathArg(*Forbidden));
  if (Name) D.SetFileName(PathArg(*Name));
  // Replying mrNo to a name inside the forbidden directory makes the dialog ask again, after the
  // message on standard error.
  D.SetOnForbiddenDir([](TObject*, const String& Path, TModalResult& Reply) {
    std::cerr << "qbl save-dialog: " << Path << " is a forbidden directory; choose another\n";
    Reply = mrNo;
  });
  // With --overwrite an existing file is accepted silently with mrYes. Otherwise the user is told
  // and mrNo sends them back to the dialog.
  D.SetOnOverwrite([Overwrite](TObject*, const String& FileName, TModalResult& Reply) {
    if (!Overwrite) std::cerr << "qbl save-dialog: " << FileName << " exists; choose another\n";
    Reply = Overwrite ? mrYes : mrNo;
  });
  // A false result from Execute is a cancel, which gives exit status 1 and prints nothing.
  if (!D.Execute()) return 1;
  Out << D.FileName() << "\n";
  return 0;
}

}  // namespace qbl::tool
