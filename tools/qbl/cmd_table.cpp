// SPDX-License-Identifier: MIT
// The `table` subcommand: sort, search and convert CSV files with the string table
// TStringArray.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/stringl/stringl.h"
#include "qbl/stringl/tokenize_internal.h"

namespace qbl::tool {

const char* const kTableHelp =
    "usage: qbl table sort FILE.csv --col N [--sec M] [--desc] [--header]\n"
    "       qbl table find FILE.csv TEXT [--exact] [--case]\n"
    "       qbl table convert IN OUT [--id ID]\n"
    "\n"
    "Works on CSV files through the string table: each line is a row, each field a cell\n"
    "of at most 255 Windows-1252 characters; rows with fewer fields get empty cells.\n"
    "  sort     writes FILE (\"-\" for standard input) to standard output as CSV, its rows\n"
    "           sorted by field N, ties by field M, ascending (--desc: descending). Texts\n"
    "           compare in lower case (ASCII letters), character code by character code;\n"
    "           the sort is not stable. With --header the first line stays on top.\n"
    "  find     prints every field that contains TEXT (--exact: that equals TEXT),\n"
    "           ignoring the case of ASCII letters unless --case is given, as\n"
    "           LINE:FIELD:TEXT. Exit status 0 when something was found, 1 when not.\n"
    "  convert  converts between CSV and the table's XML file, in the direction the\n"
    "           extensions say (.csv, .xml). OUT \"-\" is standard output. --id names the\n"
    "           block: the id written, or the id read (default: the first block). A cell\n"
    "           of column 0 that holds text makes column 0 the first CSV field.\n"
    "\n"
    "CSV: UTF-8 text (a byte-order mark at the start is skipped), lines ending in LF, CR LF\n"
    "or CR, fields separated by \",\", blanks around a field dropped; a field starting with\n"
    "a double quote runs to the closing quote and may hold commas and doubled quotes (\"\").\n"
    "A field over 255 characters, a character outside Windows-1252, an unclosed quote or a\n"
    "file that is not text is an error\n"
    "(exit status 1).\n"
    "Example: qbl table sort people.csv --col 2 --sec 1 --header\n";

namespace {

// ----------------------------------------------------------------------------------------------
// CSV
// ----------------------------------------------------------------------------------------------

// The CSV text of a file as rows of cells.
using TCsvRows = std::vector<std::vector<ShortString>>;

std::string Where(std::size_t Line, int32_t Field) {
  return "line " + std::to_string(Line) + ", field " + std::to_string(Field);
}

// A field as a cell: Windows-1252, at most 255 characters.
ShortString ToCell(const String& Field, std::size_t Line, int32_t FieldNo) {
  // The length is checked before conversion because each character becomes exactly one byte of the
  // cell.
  if (Field.size() > kShortStringMax) {
    throw EFailure(Where(Line, FieldNo) + ": longer than 255 characters");
  }
  ShortString Cell;
  for (const Char C : Field) {
    const uint8_t B = CharToAnsiChar(C);
    // A character belongs to Windows-1252 only if converting it to a byte and back gives the same
    // character; any other is reported with its code, %04X padding to at least four hex digits
    // (0x394 shows as U+0394).
    if (AnsiCharToChar(B) != C) {
      char Code[16];
      std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(C));
      throw EFailure(Where(Line, FieldNo) + ": " + Code + " is not a Windows-1252 character");
    }
    Cell += static_cast<char>(B);
  }
  return Cell;
}

// The end of the line that starts at Start (LF, CR LF or a lone CR ends one) in End, and where
// the next one starts.
std::size_t NextLine(std::string_view Bytes, std::size_t Start, std::size_t& End) {
  // The first CR or LF at or after Start ends the line; with none, the line runs to the end and
  // the returned start equals the size, which ends the caller's loop.
  End = Bytes.find_first_of("\r\n", Start);
  if (End == std::string_view::npos) {
    End = Bytes.size();
    return End;
  }
  // A CR directly followed by LF is one line end and is skipped as two bytes: in "a\r\nb" from
  // Start 0, End is 1 and the next line starts at 3; a lone CR, also one at the very end, is
  // skipped as one byte.
  return Bytes[End] == '\r' && End + 1 < Bytes.size() && Bytes[End + 1] == '\n' ? End + 2 : End + 1;
}

TCsvRows ParseCsv(std::string_view Bytes, const std::string& Name) {
  // Checked on the whole input before any parsing, so a binary file fails at once instead of at
  // some later line.
  if (Bytes.find('\0') != std::string::npos) {
    throw EFailure(Name + ": not a CSV text file (it holds a NUL byte)");
  }
  // Spreadsheets write "CSV UTF-8" with a byte-order mark.
  if (Bytes.substr(0, 3) == "\xEF\xBB\xBF") Bytes.remove_prefix(3);
  TCsvRows Rows;
  // The bar is measured in bytes and advanced to the start of the next line after each one is
  // parsed.
  TProgressBar Bar(Bytes.size());
  detail::TParamField Field;
  std::size_t Start = 0;
  // The loop runs while bytes remain, so a final line end does not add an empty row; an empty line
  // in the middle still becomes a row with one empty cell.
  for (std::size_t Line = 1; Start < Bytes.size(); ++Line) {
    std::size_t End = 0;
    const std::size_t Next = NextLine(Bytes, Start, End);
    const std::string_view Raw = Bytes.substr(Start, End - Start);
    Start = Next;
    const String Record = FromUtf8(Raw);
    // A line is accepted as UTF-8 only when decoding and re-encoding reproduce its bytes exactly;
    // any byte sequence that does not survive the round trip makes the whole file fail.
    if (ToUtf8(Record) != Raw) {
      throw EFailure(Name + ": not a CSV text file (line " + std::to_string(Line) +
                     " is not UTF-8)");
    }
    std::vector<ShortString>& Row = Rows.emplace_back();
    // Field.End is where the field stopped, at its separator or the line's end, so the next field
    // is read from the byte after it; the loop stops once a field reaches the end of the record.
    for (std::size_t Pos = 0;; Pos = Field.End + 1) {
      detail::ReadParamField(Record, Pos, u',', u'"', Field);
      if (Field.Quoted && !Field.Closed) {
        throw EFailure(Name + ": line " + std::to_string(Line) + ": a quote is not closed");
      }
      // The field number for messages is 1-based: the first cell of a row is field 1.
      Row.push_back(ToCell(Field.Value, Line, static_cast<int32_t>(Row.size() + 1)));
      if (Field.End >= Record.size()) break;
    }
    Bar.Update(Start);
  }
  return Rows;
}

// The table of the rows: field k in column k (from 1).
void LoadTable(const TCsvRows& Rows, TStringArray& T) {
  // Both counts are at least 1, so an empty CSV still makes a 1 x 1 table; the width is the
  // longest row, and shorter rows keep empty cells at their end.
  std::size_t Columns = 1;
  for (const auto& Row : Rows) Columns = std::max(Columns, Row.size());
  T.SetAllocRowsBy(static_cast<int32_t>(std::max<std::size_t>(Rows.size(), 1)));
  if (!T.Resize(static_cast<int32_t>(Columns),
                static_cast<int32_t>(std::max<std::size_t>(Rows.size(), 1)))) {
    // A failed resize is reported as an allocation failure.
    throw std::bad_alloc();
  }
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    for (std::size_t c = 0; c < Rows[r].size(); ++c) {
      if (!Rows[r][c].empty()) {
        // Field k goes to column k+1... (0-based c plus 1), leaving column 0 unused; only
        // non-empty fields are stored.
        T.SetString(static_cast<int32_t>(c + 1), static_cast<int32_t>(r + 1), Rows[r][c]);
      }
    }
  }
}

// A cell as a CSV field: quoted when it holds a comma or a quote or has blanks at an end.
std::string CsvField(const ShortString& Cell, int32_t Row, int32_t Col) {
  // CR, LF and NUL would break the line structure that ParseCsv reads back, so they are refused;
  // the length 3 is given because the literal would otherwise end at its NUL.
  if (Cell.find_first_of(std::string("\r\n\0", 3)) != ShortString::npos) {
    throw EFailure("row " + std::to_string(Row) + ", column " + std::to_string(Col) +
                   ": a line break or NUL cannot be written to CSV");
  }
  const std::string Text = ToUtf8(AnsiToString(Cell));
  // Callers pass only non-empty cells, so front and back exist; leading or trailing blanks force
  // quotes because ParseCsv drops blanks around an unquoted field.
  if (Text.find_first_of(",\"") == std::string::npos && Text.front() != ' ' && Text.back() != ' ') {
    return Text;
  }
  std::string Quoted = "\"";
  // Quotes inside are doubled: the text say "hi" is written as "say ""hi""" in quotes.
  for (const char C : Text) Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + "\"";
}

// The visible rows FirstRow.. of the table as CSV lines of columns FirstCol..NrOfColumns.
std::string TableCsv(const TStringArray& T, int32_t FirstRow, int32_t FirstCol) {
  std::string Out;
  // Every row gets the same number of separators, so empty cells leave nothing between commas and
  // all lines have equal field counts; FirstCol 0 adds column 0 as the first field.
  for (int32_t r = FirstRow; r <= T.NrOfRows(); ++r) {
    for (int32_t c = FirstCol; c <= T.NrOfColumns(); ++c) {
      if (c > FirstCol) Out += ',';
      const ShortString Cell = T.GetString(c, r);
      if (!Cell.empty()) Out += CsvField(Cell, r, c);
    }
    Out += '\n';
  }
  return Out;
}

// True when some cell of column 0 holds text.
bool ColumnZeroUsed(const TStringArray& T) {
  for (int32_t r = 1; r <= T.NrOfRows(); ++r) {
    if (!T.GetString(0, r).empty()) return true;
  }
  return false;
}

// ----------------------------------------------------------------------------------------------
// The actions
// ----------------------------------------------------------------------------------------------

// The options of the three actions, taken from the command line before the positionals.
struct TTableOptions {
  // Col and Sec stay as raw text; only the sort action parses them, after RunTable has refused
  // them for the other actions.
  std::optional<std::string> Col;
  std::optional<std::string> Sec;
  std::optional<std::string> Id;
  bool Desc = false;
  bool Header = false;
  bool Exact = false;
  bool Case = false;
};

// A column option: 0 when absent, else a number of 1 or more.
int32_t ColumnNumber(const std::optional<std::string>& Text, std::string_view Name) {
  // An absent option gives 0, which passes CheckColumn and is handed to the sort as the secondary
  // column when --sec is not given.
  if (!Text) return 0;
  const auto N = ParseNumber<int32_t>(*Text, Name);
  if (N < 1) throw EUsageError(std::string(Name) + " must be 1 or more");
  return N;
}

void CheckColumn(const TStringArray& T, std::string_view Name, int32_t N) {
  // Only the upper bound is checked here; ColumnNumber has already ensured a value of at least 1
  // or the absent 0.
  if (N > T.NrOfColumns()) {
    throw EFailure(std::string(Name) + " " + std::to_string(N) + ": the file has " +
                   std::to_string(T.NrOfColumns()) + " field(s) per line");
  }
}

int RunSort(const TTableOptions& O, const std::vector<std::string>& Files, std::ostream& Out) {
  const int32_t Col = ColumnNumber(O.Col, "--col");
  const int32_t Sec = ColumnNumber(O.Sec, "--sec");
  // The options and the file count are checked before the file is read, so usage errors come
  // before any I/O.
  if (Files.size() != 1) throw EUsageError("table sort takes exactly one FILE");
  if (Col == 0) throw EUsageError("table sort needs --col N");
  TCsvRows Rows = ParseCsv(ReadInput(Files[0]), Files[0]);
  std::string HeaderLine;
  TStringArray T;
  // The header row is loaded into a table of its own so it is quoted by the same CSV writer as the
  // body; its removal also means the column checks below count the body's fields only, so a
  // 3-field header over 2-field rows rejects --col 3.
  if (O.Header && !Rows.empty()) {
    TStringArray Head;
    LoadTable({Rows.front()}, Head);
    HeaderLine = TableCsv(Head, 1, 1);
    Rows.erase(Rows.begin());
  }
  LoadTable(Rows, T);
  CheckColumn(T, "--col", Col);
  CheckColumn(T, "--sec", Sec);
  std::optional<TProgressBar> Bar;
  // The bar appears only from 100000 rows on; the percentage from the sort is capped at 100.
  if (T.NrOfRows() >= 100000) {
    Bar.emplace(100, 1);
    T.SetOnPercentDone(
        [&](TObject*, int32_t P) { Bar->Update(static_cast<uint64_t>(std::min(P, 100))); });
  }
  T.Sort(Col, Sec, !O.Desc);
  // Ends the bar once the sort is done and before any CSV is written.
  Bar.reset();
  const bool Terminal = IsTerminal(Out);
  Out << Shown(HeaderLine, Terminal);
  // With no body rows the table still holds one empty row from LoadTable, which must not be
  // printed.
  if (!Rows.empty()) Out << Shown(TableCsv(T, 1, 1), Terminal);
  FinishOutput(Out);
  return 0;
}

int RunFind(const TTableOptions& O, const std::vector<std::string>& Items, std::ostream& Out) {
  if (Items.size() != 2) throw EUsageError("table find takes a FILE and a TEXT");
  const TCsvRows Rows = ParseCsv(ReadInput(Items[0]), Items[0]);
  TStringArray T;
  LoadTable(Rows, T);
  const String Text = FromUtf8(Items[1]);
  const int32_t Cols = T.NrOfColumns();
  const auto Find = [&](int32_t ColLow, int32_t RowLow, int32_t RowHigh, int32_t& Col,
                        int32_t& Row) {
    // Searches columns ColLow..Cols of rows RowLow..RowHigh and writes the hit's column and row;
    // --exact asks for an equal cell, else one that contains Text.
    return O.Exact ? T.FindCellExact(Text, O.Case, ColLow, Cols, RowLow, RowHigh, Col, Row)
                   : T.FindCell(Text, O.Case, ColLow, Cols, RowLow, RowHigh, Col, Row);
  };
  // Lines counts the file's rows; the table may hold one more empty row when the file is empty,
  // which the Lines > 0 test keeps out of the search.
  const auto Lines = static_cast<int32_t>(Rows.size());
  const bool Terminal = IsTerminal(Out);
  bool Any = false;
  // Row by row, each row from the column after the last match.
  int32_t Row = 1;
  int32_t Col = 0;
  for (;;) {
    int32_t c = 0;
    int32_t r = 0;
    // First the rest of the current row after the last hit, then every later row from column 1:
    // after a hit at column 3 of row 2, the next search starts at column 4 of row 2, else at row
    // 3. Row or column always advance, so the loop ends.
    bool Found = Lines > 0 && Col < Cols && Find(Col + 1, Row, Row, c, r);
    if (!Found && Row < Lines) Found = Find(1, Row + 1, Lines, c, r);
    if (!Found) break;
    // Cells past the end of a short line are empty and were never in the file.
    if (c <= static_cast<int32_t>(Rows[static_cast<std::size_t>(r - 1)].size())) {
      Out << r << ":" << c << ":" << Shown(ToUtf8(AnsiToString(T.GetString(c, r))), Terminal)
          << "\n";
      Any = true;
    }
    Row = r;
    Col = c;
  }
  FinishOutput(Out);
  // The exit status is 1 only when nothing was printed.
  return Any ? 0 : 1;
}

enum TFileKind : uint8_t { fkCsv, fkXml };

std::optional<TFileKind> KindOf(const std::string& Path) {
  std::string Ext = std::filesystem::path(Path).extension().string();
  // The extension is compared in lower case, so "DATA.CSV" is CSV; any other extension gives no
  // kind.
  for (char& C : Ext) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  if (Ext == ".csv") return fkCsv;
  if (Ext == ".xml") return fkXml;
  return std::nullopt;
}

int RunConvert(const TTableOptions& O, const std::vector<std::string>& Items, std::ostream& Out) {
  // Without --id the id is empty, which the XML loader takes as the first block.
  const String DataID = FromUtf8(O.Id.value_or(""));
  if (Items.size() != 2) throw EUsageError("table convert takes IN and OUT");
  const std::string& In = Items[0];
  const std::string& OutPath = Items[1];
  const std::optional<TFileKind> InKind = KindOf(In);
  if (!InKind) throw EUsageError("IN must end in .csv or .xml");
  // A same-kind OUT is refused here; an unknown extension passes this test (no kind differs from
  // IN's) and is refused on the next line. "-" skips both checks: its output is simply the other
  // kind.
  if (OutPath != "-" && KindOf(OutPath) == InKind) {
    throw EUsageError("OUT must be of the other kind (.csv or .xml)");
  }
  if (OutPath != "-" && !KindOf(OutPath)) throw EUsageError("OUT must end in .csv or .xml");
  TStringArray T;
  std::string Bytes;
  if (*InKind == fkCsv) {
    LoadTable(ParseCsv(ReadInput(In), In), T);
    TScratchFile Temp("table");
    // SaveAsXMLFile writes to a path, so the XML goes to a scratch file and is read back; that
    // lets standard output and a file path share the writing at the end.
    T.SaveAsXMLFile(PathArg(Temp.Path()), DataID);
    Bytes = ReadInput(Temp.Path());
    Temp.Remove();
  } else {
    TScratchFile Temp("table");
    WriteOutput(Temp.Path(), ReadInput(In));
    const bool Loaded = T.LoadFromXMLFile(PathArg(Temp.Path()), DataID);
    // The scratch file is removed before Loaded is checked, so it does not stay behind when
    // loading fails.
    Temp.Remove();
    if (!Loaded) {
      throw EFailure(In + ": no complete table block" +
                     (DataID.empty() ? std::string() : " with the id '" + ToUtf8(DataID) + "'"));
    }
    // CSV read by this tool fills columns from 1, so column 0 is written only when an XML file
    // really uses it.
    Bytes = TableCsv(T, 1, ColumnZeroUsed(T) ? 0 : 1);
  }
  if (OutPath == "-") {
    Out << Shown(Bytes, IsTerminal(Out));
    FinishOutput(Out);
  } else {
    WriteOutput(OutPath, Bytes);
  }
  return 0;
}

}  // namespace

int RunTable(TArgs& A, std::ostream& Out) {
  TTableOptions O;
  O.Col = A.Option("--col");
  O.Sec = A.Option("--sec");
  O.Id = A.Option("--id");
  O.Desc = A.Flag("--desc");
  O.Header = A.Flag("--header");
  O.Exact = A.Flag("--exact");
  O.Case = A.Flag("--case");
  std::vector<std::string> Items = A.Positionals();
  if (Items.empty()) throw EUsageError("needs an action: sort, find or convert");
  const std::string Action = Items.front();
  Items.erase(Items.begin());
  // Each action refuses the options of the others; the sort-only options are refused before find
  // and convert are matched, so "qbl table frob --desc" reports "--desc does not apply to table
  // frob" rather than an unknown action.
  const auto Refuse = [&](bool Given, const char* Name) {
    if (Given) throw EUsageError(std::string(Name) + " does not apply to table " + Action);
  };
  if (Action == "sort") {
    Refuse(O.Id.has_value(), "--id");
    Refuse(O.Exact, "--exact");
    Refuse(O.Case, "--case");
    return RunSort(O, Items, Out);
  }
  Refuse(O.Col.has_value(), "--col");
  Refuse(O.Sec.has_value(), "--sec");
  Refuse(O.Desc, "--desc");
  Refuse(O.Header, "--header");
  if (Action == "find") {
    Refuse(O.Id.has_value(), "--id");
    return RunFind(O, Items, Out);
  }
  if (Action == "convert") {
    Refuse(O.Exact, "--exact");
    Refuse(O.Case, "--case");
    return RunConvert(O, Items, Out);
  }
  throw EUsageError("unknown action '" + Action + "' (sort, find or convert)");
}

}  // namespace qbl::tool
