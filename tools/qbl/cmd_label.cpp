// SPDX-License-Identifier: MIT
// The label subcommand: writes a text label's XML-like block into a file and reads it back.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "qbl/qblbase/annotation.h"
#include "qbl/rtl/textfile.h"
#include "qbl/stringl/edit.h"

namespace qbl::tool {
namespace {

// The short names the tool uses for the values of an enumeration, in the enumeration's order.
constexpr std::array<const char*, 3> kAlignNames = {"left", "right", "center"};
// Each array is indexed by the enumeration's value. ParseName casts the found index back to the
// enumeration, and RunRead prints kXxxNames[value], so an entry's position must match its
// enumerator.
constexpr std::array<const char*, 3> kVertNames = {"top", "center", "bottom"};
constexpr std::array<const char*, 4> kAttachNames = {"none", "x", "y", "both"};
constexpr std::array<const char*, 5> kModeNames = {"off", "simple", "box", "underline", "shadow"};
constexpr std::array<const char*, 4> kStyleNames = {"bold", "italic", "underline", "strikeout"};

// The index of Text among Names; a usage error naming What and the choices otherwise.
template <std::size_t N>
uint8_t ParseName(const std::string& Text, const std::array<const char*, N>& Names,
                  std::string_view What) {
  // Known collects the choices only for the error text. A match returns at once, and the index
  // fits in uint8_t because no array here has more than five names.
  std::string Known;
  for (std::size_t I = 0; I < N; ++I) {
    if (Text == Names[I]) return static_cast<uint8_t>(I);
    Known += (I == 0 ? "" : ", ") + std::string(Names[I]);
  }
  throw EUsageError(std::string(What) + " must be one of " + Known + ", not '" + Text + "'");
}

// Text cut at each comma; it must give Count fields.
std::vector<std::string> SplitFields(const std::string& Text, std::size_t Count,
                                     std::string_view What) {
  std::vector<std::string> Fields;
  std::stringstream In(Text);
  std::string Item;
  while (std::getline(In, Item, ',')) Fields.push_back(Item);
  if (!Text.empty() && Text.back() == ',') Fields.emplace_back();
  if (Fields.size() != Count) {
    throw EUsageError(std::string(What) + " needs " + std::to_string(Count) +
                      " comma-separated values, not '" + Text + "'");
  }
  return Fields;
}

// Range checking is left to ParseNumber<int32_t>.
int32_t ParseInt32(const std::string& Text, std::string_view What) {
  return ParseNumber<int32_t>(Text, What);
}

// A text the block stores between double quotes must not hold one, nor a line break.
String QuotableText(const std::string& Text, std::string_view What) {
  // The check runs on the UTF-8 bytes before conversion.
  if (Text.find_first_of("\"\r\n") != std::string::npos) {
    throw EUsageError(std::string(What) + " cannot hold a double quote or a line break");
  }
  return FromUtf8(Text);
}

// The options of `label write`, as given.
struct WriteOptions {
  // The options are kept as raw text; each is parsed and checked only in BuildLabel and BuildFont,
  // so the read action can still tell whether any was given.
  std::optional<std::string> Caption, Pos, Layer, Shadow, Colors, Font, FontColor, FontStyle, Align,
      Attach, Mode, Indent;
  bool Transparent = false, Hidden = false, Header = false, Append = false;

  // Every write option is fetched here for both actions, which lets Any report whether one was
  // given at all.
  explicit WriteOptions(TArgs& A)
      : Caption(A.Option("--caption")),
        Pos(A.Option("--pos")),
        Layer(A.Option("--layer")),
        Shadow(A.Option("--shadow")),
        Colors(A.Option("--colors")),
        Font(A.Option("--font")),
        FontColor(A.Option("--font-color")),
        FontStyle(A.Option("--font-style")),
        Align(A.Option("--align")),
        Attach(A.Option("--attach")),
        Mode(A.Option("--mode")),
        Indent(A.Option("--indent")),
        Transparent(A.Flag("--transparent")),
        Hidden(A.Flag("--hidden")),
        Header(A.Flag("--header")),
        Append(A.Flag("--append")) {}

  // RunLabel uses this to refuse write options with the read action.
  bool Any() const {
    return Caption || Pos || Layer || Shadow || Colors || Font || FontColor || FontStyle || Align ||
           Attach || Mode || Indent || Transparent || Hidden || Header || Append;
  }
};

// The font of the options, starting from the label's.
void BuildFont(const WriteOptions& O, TCustomTextLabel& L) {
  TFont Font;
  // The font starts as a copy of the label's, so each part the options leave out keeps the label's
  // value.
  Font.Assign(L.Font());
  if (O.Font) {
    // The name may hold commas: the size follows the last one.
    const std::size_t Comma = O.Font->rfind(',');
    if (Comma == std::string::npos) {
      throw EUsageError("--font needs NAME,SIZE, not '" + *O.Font + "'");
    }
    const std::string NameText = O.Font->substr(0, Comma);
    // A ">" would end the font's tag early.
    if (NameText.find('>') != std::string::npos) throw EUsageError("the font name cannot hold >");
    const String Name = QuotableText(NameText, "the font name");
    if (Name.empty()) throw EUsageError("the font name is empty");
    // The size is the text after the last comma: "Sans,Mono,12" gives the name "Sans,Mono" and the
    // size 12.
    const int32_t Size = ParseInt32(O.Font->substr(Comma + 1), "the font size");
    if (Size < 1 || Size > 1000) throw EUsageError("the font size must lie within 1 to 1000");
    Font.SetName(Name);
    Font.SetSize(Size);
  }
  if (O.FontColor) Font.SetColor(ParseRGB(*O.FontColor));
  if (O.FontStyle) {
    TFontStyles Styles;  // "none" or an empty list: no style
    std::stringstream In(*O.FontStyle);
    std::string Item;
    // The text "none" gives the empty set. An item named "none" inside a list, as in "bold,none",
    // is not one of kStyleNames and is refused.
    while (*O.FontStyle != "none" && std::getline(In, Item, ',')) {
      Styles.Include(static_cast<TFontStyle>(ParseName(Item, kStyleNames, "a font style")));
    }
    Font.SetStyle(Styles);
  }
  // The font is set even when no font option was given; it is then the label's own font again.
  L.SetTxtLblFont(Font);
}

// The label the options describe.
void BuildLabel(const WriteOptions& O, TCustomTextLabel& L) {
  if (O.Caption) {
    const String Caption = FromUtf8(*O.Caption);
    // The test runs on an ASCII lower-case copy, so any letter case of "</caption>" is refused.
    // The caption itself is stored as given.
    if (AsciiLowerCase(Caption).find(u"</caption>") != String::npos) {
      throw EUsageError("the caption cannot hold </caption>");
    }
    L.SetTxtLblCaption(Caption);
  }
  if (O.Pos) {
    const auto F = SplitFields(*O.Pos, 2, "--pos");
    L.SetTxtLblPosX(ParseNumber<double>(F[0], "the x position"));
    L.SetTxtLblPosY(ParseNumber<double>(F[1], "the y position"));
  }
  if (O.Layer) {
    const int32_t Layer = ParseInt32(*O.Layer, "--layer");
    if (Layer < 1 || Layer > 16) throw EUsageError("--layer must lie within 1 to 16");
    L.SetTxtLblLayer(Layer);
  }
  if (O.Shadow) {
    const auto F = SplitFields(*O.Shadow, 2, "--shadow");
    L.SetTxtLblShadowDx(ParseInt32(F[0], "the shadow's dx"));
    L.SetTxtLblShadowDy(ParseInt32(F[1], "the shadow's dy"));
  }
  if (O.Colors) {
    const auto F = SplitFields(*O.Colors, 3, "--colors");
    L.SetTxtLblColorBrd(ParseRGB(F[0]));
    L.SetTxtLblColorBkg(ParseRGB(F[1]));
    L.SetTxtLblColorShadow(ParseRGB(F[2]));
  }
  // BuildFont runs whether or not a font option was given.
  BuildFont(O, L);
  if (O.Align) {
    const auto F = SplitFields(*O.Align, 2, "--align");
    L.SetTxtLblAlignment(static_cast<TAlignment>(ParseName(F[0], kAlignNames, "H of --align")));
    L.SetTxtLblVertAlignment(
        static_cast<TVerticalAlignment>(ParseName(F[1], kVertNames, "V of --align")));
  }
  if (O.Attach) {
    L.SetTxtLblScreenPos(
        static_cast<TTxtLblAttachMode>(ParseName(*O.Attach, kAttachNames, "--attach")));
  }
  if (O.Mode) L.SetTxtLblMode(static_cast<TTxtLblMode>(ParseName(*O.Mode, kModeNames, "--mode")));
  // Only changes from a new label's defaults can be asked for: a label cannot be made opaque or
  // visible here.
  if (O.Transparent) L.SetTxtLblTranspar(true);
  if (O.Hidden) L.SetTxtLblVisible(false);
}

// The bytes of the label's block as the library writes them into a text file.
std::string BlockBytes(const TCustomTextLabel& L, bool Header, const String& DataID,
                       int32_t Indent) {
  // WriteToOpenXMLFile writes to a TextFile, so the block goes through a scratch file and is read
  // back byte for byte. The file is removed only after a successful read.
  TScratchFile Temp("label");
  TextFile F;
  F.Assign(PathArg(Temp.Path()));
  F.Rewrite();
  L.WriteToOpenXMLFile(F, Header, DataID, Indent);
  F.Close();
  std::string Bytes = ReadInput(Temp.Path());
  Temp.Remove();
  return Bytes;
}

void RunWrite(const WriteOptions& O, const std::optional<std::string>& Id,
              const std::string& Path) {
  // The id is required for writing; reading treats a missing id as "any block".
  if (!Id) throw EUsageError("label write needs --id ID");
  const String DataID = QuotableText(*Id, "the id");
  TCustomTextLabel L;
  BuildLabel(O, L);
  // Without --indent the block is indented by one blank, the default the help text states.
  const int32_t Indent = O.Indent ? ParseInt32(*O.Indent, "--indent") : 1;
  if (Indent < 1 || Indent > 255) throw EUsageError("--indent must lie within 1 to 255");
  // Appending needs an existing file to read first, which standard output cannot be.
  if (O.Append && Path == "-") throw EUsageError("--append needs a FILE, not standard output");

  std::string Bytes;
  bool Exists = false;
  if (O.Append) {
    // Only a file that is known to be missing starts empty: any other doubt would replace it.
    std::error_code Ec;
    Exists = std::filesystem::exists(Path, Ec);
    if (Ec) throw EFailure("cannot read " + Path + ": " + Ec.message());
    if (Exists) Bytes = ReadInput(Path);
  }
  // The block follows the existing bytes directly; no line break is added between them.
  Bytes += BlockBytes(L, O.Header, DataID, Indent);
  // A file taken for missing is written as a new one, so that one found there after all (or
  // made meanwhile) is never replaced by the single block.
  WriteOutput(Path, Bytes, !O.Append || Exists);
}

// Text in double quotes, with backslash, double quote and line feed written as \\, \" and \n.
std::string Quoted(const String& S) {
  // Backslash, double quote and LF are escaped so a caption holding them still reads as one quoted
  // text. Other bytes, including control characters, pass through and are left to Shown.
  std::string Result = "\"";
  for (const char C : ToUtf8(S)) {
    if (C == '\\' || C == '"') {
      Result += '\\';
      Result += C;
    } else if (C == '\n') {
      Result += "\\n";
    } else {
      Result += C;
    }
  }
  return Result + "\"";
}

std::string StyleText(TFontStyles Styles) {
  std::string Text;
  // The styles are listed in kStyleNames order; an empty set prints "none", the form --font-style
  // accepts for no style.
  for (std::size_t I = 0; I < kStyleNames.size(); ++I) {
    if (!Styles.Contains(static_cast<TFontStyle>(I))) continue;
    Text += (Text.empty() ? "" : ",") + std::string(kStyleNames[I]);
  }
  return Text.empty() ? "none" : Text;
}

// True when Bytes hold a line where a block with the id Id (any block for an empty Id) starts,
// by the reader's rule: a line holding "<custtextlbl" and the signature, its id (the text
// between 'id="' and the next '"') equal to Id, both in ASCII lower case without blanks around.
bool HasStartLine(std::string_view Bytes, const String& Id) {
  // The wanted id and each line's id are both stripped of blanks and put in ASCII lower case, so
  // "PEAK" finds "peak".
  const String Wanted = AsciiLowerCase(StripLTBlanks(Id));
  std::size_t Start = 0;
  while (Start < Bytes.size()) {
    // Lines end at LF; a CR stays in the line but lies after the id's closing quote, so it does
    // not affect the comparison.
    std::size_t End = Bytes.find('\n', Start);
    if (End == std::string_view::npos) End = Bytes.size();
    const String Line = AsciiLowerCase(AnsiToString(Bytes.substr(Start, End - Start)));
    Start = End + 1;
    // A line counts as a start line only if it holds both the element name and the signature text.
    if (Line.find(u"<custtextlbl") == String::npos || Line.find(u"vazarozaz") == String::npos) {
      continue;
    }
    if (Wanted.empty()) return true;
    const std::size_t Open = Line.find(u"id=\"");
    // Without id=" the id is taken as empty, and with no closing quote it runs to the line's end.
    // An empty id never equals a non-empty Wanted, which is the only case that reaches this point.
    const std::size_t From = Open == String::npos ? Line.size() : Open + 4;
    const std::size_t Close = std::min(Line.find(u'"', From), Line.size());
    if (StripLTBlanks(Line.substr(From, Close - From)) == Wanted) return true;
  }
  return false;
}

void RunRead(const std::optional<std::string>& Id, const std::string& Path, std::ostream& Out) {
  TextFile F;
  F.Assign(PathArg(Path));
  F.Reset();
  TCustomTextLabel L;
  const String DataID = FromUtf8(Id.value_or(""));
  // When the library finds no block, the file is read again as raw bytes. A start line for the id
  // means the block was begun but never finished; otherwise there is no such block.
  if (!L.ReadFromOpenXMLFile(F, DataID)) {
    const std::string Which = Id ? " with the id '" + *Id + "'" : std::string();
    if (HasStartLine(ReadInput(Path), DataID)) {
      throw EFailure("the label block" + Which + " in " + Path + " is incomplete");
    }
    throw EFailure("no label block" + Which + " in " + Path);
  }
  // The caption and the font name come from the file: shown escaped on a terminal.
  const bool Terminal = IsTerminal(Out);
  const TFont& Font = L.Font();
  // Positions print with up to 15 significant digits: 12.5 prints as 12.5, not 12.500000.
  Out << std::setprecision(15);
  Out << "caption      " << Shown(Quoted(L.Caption()), Terminal) << "\n";
  Out << "position     " << L.PosX() << "," << L.PosY() << "\n";
  Out << "layer        " << L.Layer() << "\n";
  Out << "shadow       " << L.XShadow() << "," << L.YShadow() << "\n";
  Out << "colors       " << RGBText(L.ColorBrd()) << "," << RGBText(L.ColorBkg()) << ","
      << RGBText(L.ColorShadow()) << "  (border, background, shadow)\n";
  Out << "font         " << Shown(Quoted(Font.Name()), Terminal) << "," << Font.Size() << "  color "
      << RGBText(Font.Color()) << "  style " << StyleText(Font.Style()) << "\n";
  // The names come from the same arrays the write options are parsed with, so each printed line
  // has the form its write option takes.
  Out << "align        " << kAlignNames[L.Alignment()] << "," << kVertNames[L.VertAlign()] << "\n";
  Out << "attach       " << kAttachNames[L.AttachDat()] << "\n";
  Out << "mode         " << kModeNames[L.Mode()] << "\n";
  Out << "transparent  " << (L.TransPar() ? "yes" : "no") << "\n";
  Out << "visible      " << (L.Visible() ? "yes" : "no") << "\n";
}

}  // namespace

const char* const kLabelHelp =
    "usage: qbl label write FILE --id ID [--caption TEXT] [--pos X,Y] [--layer N]\n"
    "                 [--shadow DX,DY] [--colors BRD,BKG,SHDW] [--font NAME,SIZE]\n"
    "                 [--font-color #RRGGBB] [--font-style bold,italic,underline,strikeout]\n"
    "                 [--align H,V] [--attach A] [--mode M] [--transparent] [--hidden]\n"
    "                 [--header] [--indent N] [--append]\n"
    "       qbl label read FILE [--id ID]\n"
    "\n"
    "write: stores a text label as an XML-like block (the <custtextlbl> element) in FILE,\n"
    "replacing it, or adds the block at its end with --append. FILE - is standard output.\n"
    "Unset properties keep a new label's defaults: position 100,10, layer 1, colors\n"
    "#000000,#C0C0C0,#808080, font \"DejaVu Sans\",8 in black, centred at the bottom, mode\n"
    "simple, visible, not transparent.\n"
    "\n"
    "  --id ID          the id the block is found by (compared without regard to case)\n"
    "  --caption TEXT   the caption; control characters other than line feeds become\n"
    "                   blanks, characters outside Windows-1252 become ?\n"
    "  --pos X,Y        the position; four significant digits are stored\n"
    "  --layer N        the chart layer, 1 to 16\n"
    "  --shadow DX,DY   the shadow's offset in pixels\n"
    "  --colors B,K,S   border, background and shadow colors as #RRGGBB\n"
    "  --font NAME,SIZE the font name and its size in points (1 to 1000)\n"
    "  --font-color C   the text color as #RRGGBB\n"
    "  --font-style L   a comma-separated list of bold, italic, underline, strikeout, or\n"
    "                   none\n"
    "  --align H,V      H: left, right, center; V: top, center, bottom\n"
    "  --attach A       the coordinates attached to data: none, x, y, both\n"
    "  --mode M         the frame: off, simple, box, underline, shadow\n"
    "  --transparent    leave the background unpainted\n"
    "  --hidden         make the label invisible\n"
    "  --header         write the XML declaration line first\n"
    "  --indent N       indent the block by N blanks, 1 to 255 (default 1)\n"
    "\n"
    "read: finds the first block in FILE whose id is ID (any block without --id) and prints\n"
    "every property it stores, in the forms the write options take. Exits with 1 when FILE\n"
    "holds no such block, or when the block is incomplete (the file ends inside it). On a\n"
    "terminal, control characters of the caption and the font name show as \\xHH.\n"
    "\n"
    "example: qbl label write labels.xml --id peak --caption 'Peak A' --pos 12.5,3\n"
    "         qbl label read labels.xml --id PEAK\n";

int RunLabel(TArgs& A, std::ostream& Out) {
  // --id is fetched before the action is known because both actions take it.
  const auto Id = A.Option("--id");
  const WriteOptions Write(A);
  const auto Items = A.Positionals();
  if (Items.empty()) throw EUsageError("needs an action: write or read");
  if (Items[0] != "write" && Items[0] != "read") {
    throw EUsageError("unknown action '" + Items[0] + "' (write or read)");
  }
  // Both actions need exactly two positionals: the action and FILE.
  if (Items.size() != 2) throw EUsageError("label " + Items[0] + " needs exactly one FILE");
  if (Items[0] == "write") {
    RunWrite(Write, Id, Items[1]);
  } else {
    if (Write.Any()) throw EUsageError("label read takes only --id");
    RunRead(Id, Items[1], Out);
  }
  // FinishOutput runs after either action, once all output to Out is done.
  FinishOutput(Out);
  return 0;
}

}  // namespace qbl::tool
