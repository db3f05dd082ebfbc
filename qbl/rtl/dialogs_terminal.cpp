// SPDX-License-Identifier: MIT
// The terminal save dialog: a line editor on the controlling terminal (or any terminal device).
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qbl/rtl/dialogs.h"
#include "qbl/rtl/hostfs.h"

namespace qbl {

namespace {

// An open terminal device in raw mode; the old settings come back when it closes.
class TTerminal {
 public:
  explicit TTerminal(const std::string& Path)
      : FFd(::open(Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (FFd < 0 || ::tcgetattr(FFd, &FSaved) != 0) return;
    termios Raw = FSaved;
    // Keys arrive one by one, unechoed; Ctrl-C and Ctrl-D come as keys, Enter as CR.
    Raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    Raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR);
    Raw.c_cc[VMIN] = 1;
    Raw.c_cc[VTIME] = 0;
    FRaw = ::tcsetattr(FFd, TCSANOW, &Raw) == 0;
  }
  ~TTerminal() {
    if (FRaw) ::tcsetattr(FFd, TCSANOW, &FSaved);
    if (FFd >= 0) ::close(FFd);
  }
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;

  // Whether the device is open and a terminal in raw mode.
  bool IsUsable() const noexcept { return FRaw; }

  void Write(const std::string& Bytes) const {
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
      const ssize_t N = ::write(FFd, Bytes.data() + Done, Bytes.size() - Done);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) return;
      Done += static_cast<std::size_t>(N);
    }
  }

  // The next byte; nullopt at the end of input or on an error.
  std::optional<unsigned char> ReadByte() const {
    for (;;) {
      unsigned char B = 0;
      const ssize_t N = ::read(FFd, &B, 1);
      if (N == 1) return B;
      if (N < 0 && errno == EINTR) continue;
      return std::nullopt;
    }
  }

 private:
  int FFd;
  termios FSaved{};
  bool FRaw = false;
};

// The characters of an edited line, each as its UTF-8 bytes.
using TGlyphs = std::vector<std::string>;

TGlyphs ToGlyphs(const std::string& Utf8) {
  TGlyphs Result;
  for (unsigned char B : Utf8) {
    if ((B & 0xC0) == 0x80 && !Result.empty()) {
      Result.back() += static_cast<char>(B);
    } else {
      Result.emplace_back(1, static_cast<char>(B));
    }
  }
  return Result;
}

std::string FromGlyphs(const TGlyphs& Glyphs) {
  std::string Result;
  for (const auto& G : Glyphs) Result += G;
  return Result;
}

bool IsBlankGlyph(const std::string& G) {
  return G == " " || G == "\t";
}

// Text as the terminal may show it: control characters (C0, DEL and C1), which could move the
// cursor or reprogram the terminal, are shown as "?", one column each like any other character.
std::string Printable(const std::string& Utf8) {
  std::string Result;
  for (std::size_t I = 0; I < Utf8.size(); ++I) {
    const auto B = static_cast<unsigned char>(Utf8[I]);
    const bool C1 = B == 0xC2 && I + 1 < Utf8.size() &&
                    static_cast<unsigned char>(Utf8[I + 1]) >= 0x80 &&
                    static_cast<unsigned char>(Utf8[I + 1]) <= 0x9F;
    if (B < 0x20 || B == 0x7F || C1) {
      Result += '?';
      if (C1) ++I;
    } else {
      Result += static_cast<char>(B);
    }
  }
  return Result;
}

// The names given in the name line during this process, oldest first, for Up and Down.
class TNameHistory {
 public:
  static TNameHistory& Instance() {
    static TNameHistory History;
    return History;
  }
  std::vector<std::string> Entries() const {
    const std::lock_guard<std::mutex> Lock(FMutex);
    return FEntries;
  }
  // Adds Name unless it is empty or repeats the newest entry.
  void Add(const std::string& Name) {
    const std::lock_guard<std::mutex> Lock(FMutex);
    if (!Name.empty() && (FEntries.empty() || FEntries.back() != Name)) FEntries.push_back(Name);
  }

 private:
  mutable std::mutex FMutex;
  std::vector<std::string> FEntries;
};

// The names in a folder that complete a typed name as a shell completes a path: Typed is
// split after its last "/" into the folder and the start of a name. A name without a folder is
// looked up in Base, where the dialog puts it; a folder is taken as typed, as the dialog takes
// it; the result lists the entries that begin with that start (hidden ones only when it
// begins with "."), folders with a "/" behind them, sorted.
std::vector<std::string> Completions(const std::string& Typed, const std::string& Base) {
  const std::size_t Slash = Typed.rfind('/');
  const std::string Folder =
      Slash == std::string::npos ? std::string() : Typed.substr(0, Slash + 1);
  const std::string Start = Typed.substr(Folder.size());
  const std::filesystem::path Dir = !Folder.empty() ? std::filesystem::path(Folder)
                                    : !Base.empty() ? std::filesystem::path(Base)
                                                    : std::filesystem::path(".");
  std::vector<std::string> Result;
  std::error_code Ec;
  std::filesystem::directory_iterator It(Dir, Ec);
  for (; !Ec && It != std::filesystem::directory_iterator(); It.increment(Ec)) {
    const std::string Name = It->path().filename().string();
    if (Name.compare(0, Start.size(), Start) != 0) continue;
    if (Name[0] == '.' && (Start.empty() || Start[0] != '.')) continue;
    std::error_code DirEc;
    Result.push_back(Name + (It->is_directory(DirEc) ? "/" : ""));
  }
  std::sort(Result.begin(), Result.end());
  return Result;
}

// The longest start that all of Names share, ending on a whole UTF-8 character.
std::string CommonStart(const std::vector<std::string>& Names) {
  const auto IsContinuation = [](char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; };
  std::string Common = Names.front();
  for (const auto& N : Names) {
    std::size_t I = 0;
    while (I < Common.size() && I < N.size() && Common[I] == N[I]) ++I;
    // Two characters that share their first bytes differ later: cut before both.
    while (I > 0 && ((I < Common.size() && IsContinuation(Common[I])) ||
                     (I < N.size() && IsContinuation(N[I])))) {
      --I;
    }
    Common.resize(I);
  }
  return Common;
}

// What the name line offers beyond editing: completion of file and folder names (a name
// without a folder in Base, the dialog's folder, or the current directory when it is empty)
// and the names of earlier lines.
struct TNameLineHelp {
  std::string Base;
};

// Reads one line with editing keys on a raw terminal. nullopt when the user cancels (Ctrl-C,
// Ctrl-D on an empty line) or the input ends.
class TLineEditor {
 public:
  // With Help, Tab completes file and folder names (a second Tab lists the candidates) and
  // Up and Down walk through the names of earlier lines.
  TLineEditor(const TTerminal& Term, std::string Prompt, const std::string& Initial,
              const TNameLineHelp* Help = nullptr)
      : FTerm(Term),
        FPrompt(std::move(Prompt)),
        FText(ToGlyphs(Initial)),
        FCursor(FText.size()),
        FHelp(Help) {
    if (FHelp != nullptr) FHistory = TNameHistory::Instance().Entries();
    FHistoryIndex = FHistory.size();
  }

  std::optional<std::string> Run() {
    Redraw();
    for (;;) {
      const auto B = FTerm.ReadByte();
      if (!B) return Finish(false);
      const bool SecondTab = *B == '\t' && FLastWasTab;
      FLastWasTab = *B == '\t';
      switch (*B) {
        case '\t':
          if (FHelp != nullptr) Complete(SecondTab);
          break;
        case 0x10:  // Ctrl-P
          Recall(-1);
          break;
        case 0x0E:  // Ctrl-N
          Recall(+1);
          break;
        case '\r':
        case '\n':
          return Finish(true);
        case 0x03:  // Ctrl-C
          return Finish(false);
        case 0x04:  // Ctrl-D: the end of input on an empty line, else Delete
          if (FText.empty()) return Finish(false);
          EraseAt(FCursor);
          break;
        case 0x7F:
        case 0x08:
          if (FCursor > 0) EraseAt(--FCursor);
          break;
        case 0x15:  // Ctrl-U
          FText.erase(FText.begin(), FText.begin() + static_cast<std::ptrdiff_t>(FCursor));
          FCursor = 0;
          break;
        case 0x17:  // Ctrl-W
          EraseWordBefore();
          break;
        case 0x01:  // Ctrl-A
          FCursor = 0;
          break;
        case 0x05:  // Ctrl-E
          FCursor = FText.size();
          break;
        case 0x02:  // Ctrl-B
          if (FCursor > 0) --FCursor;
          break;
        case 0x06:  // Ctrl-F
          if (FCursor < FText.size()) ++FCursor;
          break;
        case 0x1B:
          if (!ReadEscape()) return Finish(false);
          break;
        default:
          if (*B >= 0x20) InsertChar(*B);
          break;
      }
      Redraw();
    }
  }

 private:
  std::optional<std::string> Finish(bool Accepted) {
    FTerm.Write("\r\n");
    if (!Accepted) return std::nullopt;
    std::string Line = FromGlyphs(FText);
    if (FHelp != nullptr) TNameHistory::Instance().Add(Line);
    return Line;
  }

  // Completes the name before the cursor: a single candidate is taken whole, several are
  // taken as far as they agree (with a bell, as a shell rings it); a second Tab in a row lists
  // them. No candidate rings the bell.
  void Complete(bool List) {
    std::string Before;
    for (std::size_t I = 0; I < FCursor; ++I) Before += FText[I];
    const std::vector<std::string> Names = Completions(Before, FHelp->Base);
    if (Names.empty()) {
      FTerm.Write("\a");
      return;
    }
    const std::size_t Slash = Before.rfind('/');
    const std::string Start = Slash == std::string::npos ? Before : Before.substr(Slash + 1);
    const std::string Common = CommonStart(Names);
    if (Common.size() > Start.size()) {
      const TGlyphs Added = ToGlyphs(Common.substr(Start.size()));
      FText.insert(FText.begin() + static_cast<std::ptrdiff_t>(FCursor), Added.begin(),
                   Added.end());
      FCursor += Added.size();
      if (Names.size() > 1) FTerm.Write("\a");
      return;
    }
    if (Names.size() == 1) return;
    if (!List) {
      FTerm.Write("\a");
      return;
    }
    std::string Listing = "\r\n";
    for (std::size_t I = 0; I < Names.size(); ++I) {
      Listing += (I == 0 ? "" : "  ") + Printable(Names[I]);
    }
    FTerm.Write(Listing + "\r\n");
  }

  // Shows the name Step entries older (-1) or newer (+1) in the history; past the newest, the
  // line that was being edited comes back.
  void Recall(int Step) {
    if (FHelp == nullptr) return;
    if (Step < 0 && FHistoryIndex == 0) return;
    if (Step > 0 && FHistoryIndex >= FHistory.size()) return;
    if (FHistoryIndex == FHistory.size()) FEdited = FromGlyphs(FText);
    FHistoryIndex = Step < 0 ? FHistoryIndex - 1 : FHistoryIndex + 1;
    FText = ToGlyphs(FHistoryIndex == FHistory.size() ? FEdited : FHistory[FHistoryIndex]);
    FCursor = FText.size();
  }

  void Redraw() {
    std::string Line = "\r" + FPrompt + Printable(FromGlyphs(FText)) + "\x1b[K";
    const std::size_t Back = FText.size() - FCursor;
    if (Back > 0) Line += "\x1b[" + std::to_string(Back) + "D";
    FTerm.Write(Line);
  }

  void EraseAt(std::size_t Index) {
    if (Index < FText.size()) FText.erase(FText.begin() + static_cast<std::ptrdiff_t>(Index));
  }

  void EraseWordBefore() {
    std::size_t Start = FCursor;
    while (Start > 0 && IsBlankGlyph(FText[Start - 1])) --Start;
    while (Start > 0 && !IsBlankGlyph(FText[Start - 1])) --Start;
    FText.erase(FText.begin() + static_cast<std::ptrdiff_t>(Start),
                FText.begin() + static_cast<std::ptrdiff_t>(FCursor));
    FCursor = Start;
  }

  // A printable byte: ASCII, or the lead byte of a UTF-8 sequence whose continuation bytes
  // follow. Stray continuation bytes and invalid lead bytes are dropped.
  void InsertChar(unsigned char Lead) {
    int Follow = 0;
    if (Lead >= 0xF0 && Lead <= 0xF4) {
      Follow = 3;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Follow = 2;
    } else if (Lead >= 0xC2 && Lead <= 0xDF) {
      Follow = 1;
    } else if (Lead >= 0x80) {
      return;
    }
    std::string Glyph(1, static_cast<char>(Lead));
    for (int I = 0; I < Follow; ++I) {
      const auto B = FTerm.ReadByte();
      if (!B || (*B & 0xC0) != 0x80) return;
      Glyph += static_cast<char>(*B);
    }
    FText.insert(FText.begin() + static_cast<std::ptrdiff_t>(FCursor), Glyph);
    ++FCursor;
  }

  // An escape sequence (the cursor keys, Home, End, Delete); others are read and ignored. False
  // when the input ends inside it.
  bool ReadEscape() {
    const auto Intro = FTerm.ReadByte();
    if (!Intro) return false;
    if (*Intro != '[' && *Intro != 'O') return true;
    std::string Param;
    for (;;) {
      const auto B = FTerm.ReadByte();
      if (!B) return false;
      if (*B >= 0x40 && *B <= 0x7E) {
        ApplyKey(static_cast<char>(*B), Param);
        return true;
      }
      Param += static_cast<char>(*B);
    }
  }

  void ApplyKey(char Final, const std::string& Param) {
    if (Final == 'A') Recall(-1);
    if (Final == 'B') Recall(+1);
    if (Final == 'D' && FCursor > 0) --FCursor;
    if (Final == 'C' && FCursor < FText.size()) ++FCursor;
    if (Final == 'H' || (Final == '~' && (Param == "1" || Param == "7"))) FCursor = 0;
    if (Final == 'F' || (Final == '~' && (Param == "4" || Param == "8"))) FCursor = FText.size();
    if (Final == '~' && Param == "3") EraseAt(FCursor);
  }

  const TTerminal& FTerm;
  std::string FPrompt;
  TGlyphs FText;
  std::size_t FCursor;
  const TNameLineHelp* FHelp;
  std::vector<std::string> FHistory;
  std::size_t FHistoryIndex = 0;
  std::string FEdited;
  bool FLastWasTab = false;
};

// The type number typed by the user: 1..Count, 0 for anything else.
int32_t ParseTypeNumber(const std::string& Text, int32_t Count) {
  if (Text.empty() || Text.size() > 9) return 0;
  int32_t Value = 0;
  for (char C : Text) {
    if (C < '0' || C > '9') return 0;
    Value = Value * 10 + (C - '0');
  }
  return Value >= 1 && Value <= Count ? Value : 0;
}

class TTerminalSaveDialog : public TSaveDialogBackend {
 public:
  explicit TTerminalSaveDialog(std::string TtyPath) : FTtyPath(std::move(TtyPath)) {}

  bool Show(TFileSaveDialog& Dialog, uint32_t& ErrorCode) override {
    const TTerminal Term(FTtyPath);
    if (!Term.IsUsable()) {
      ErrorCode = kDialogUnavailable;
      return false;
    }
    ErrorCode = 0;
    ShowHeader(Term, Dialog);
    const auto Count = static_cast<int32_t>(Dialog.FileTypes().size());
    FText = Dialog.FileName();
    bool TypeAsked = Count < 2;
    const TNameLineHelp Help{ToHostPath(Dialog.DefaultFolder())};
    for (;;) {
      const auto Name = TLineEditor(Term, "File name: ", ToUtf8(FText), &Help).Run();
      if (!Name || Name->empty()) return false;
      FText = FromUtf8(*Name);
      if (TypeAsked) break;
      TypeAsked = true;
      const int32_t Old = Dialog.FileTypeIndex() >= 1 && Dialog.FileTypeIndex() <= Count
                              ? Dialog.FileTypeIndex()
                              : 1;
      int32_t New = 0;
      while (New == 0) {
        // The line starts empty: typing a number gives that number, Enter keeps the type.
        const auto Typed = TLineEditor(Term,
                                       "File type (1-" + std::to_string(Count) + ", Enter keeps " +
                                           std::to_string(Old) + "): ",
                                       std::string())
                               .Run();
        if (!Typed) return false;
        New = Typed->empty() ? Old : ParseTypeNumber(*Typed, Count);
        if (New == 0) Term.Write("Enter a number from 1 to " + std::to_string(Count) + ".\r\n");
      }
      if (New == Old) break;
      // The handler may adapt the name; the user sees it again before it is taken.
      Dialog.TypeChanged(New);
    }
    Dialog.SetFileName(InFolder(Dialog.DefaultFolder(), FText));
    return true;
  }

  String EditText() const override { return FText; }
  void SetEditText(const String& Text) override { FText = Text; }

 private:
  static void ShowHeader(const TTerminal& Term, const TFileSaveDialog& Dialog) {
    std::string Header =
        Printable(ToUtf8(Dialog.Title().empty() ? String(u"Save as") : Dialog.Title()));
    Header += "\r\n";
    if (!Dialog.DefaultFolder().empty()) {
      Header += "Folder: " + Printable(ToUtf8(Dialog.DefaultFolder())) + "\r\n";
    }
    const auto& Types = Dialog.FileTypes();
    if (!Types.empty()) Header += "File types:\r\n";
    for (std::size_t I = 0; I < Types.size(); ++I) {
      Header += "  " + std::to_string(I + 1) + "  " + Printable(ToUtf8(Types[I].DisplayName)) +
                " (" + Printable(ToUtf8(Types[I].FileMask)) + ")\r\n";
    }
    Term.Write(Header);
  }

  // Name put into Folder when it names no folder of its own.
  static String InFolder(const String& Folder, const String& Name) {
    for (Char C : Name) {
      if (IsPathDelimiter(C)) return Name;
    }
    if (Folder.empty()) return Name;
    return IsPathDelimiter(Folder.back()) ? Folder + Name : Folder + u"/" + Name;
  }

  std::string FTtyPath;
  String FText;
};

}  // namespace

std::unique_ptr<TSaveDialogBackend> NewTerminalSaveDialog(const std::string& TtyPath) {
  return std::make_unique<TTerminalSaveDialog>(TtyPath);
}

}  // namespace qbl
