// SPDX-License-Identifier: MIT
// TStringArray: searching, the blank tests and the numeric reading of cells.
#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "qbl/dstruct/errors.h"
#include "qbl/dstruct/strarray.h"
#include "qbl/dstruct/strarray_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace detail {

// Builds the three tables on the first call and returns the same object afterwards; C++ runs the
// initialiser of a function-local static only once, even when several threads make the first call
// together.
const TCellChars& CellChars() {
  static const TCellChars Tables = [] {
    TCellChars T{};
    for (int b = 0; b < 256; ++b) {
      T.Plain[static_cast<std::size_t>(b)] = AnsiCharToChar(static_cast<uint8_t>(b));
      T.Lower[static_cast<std::size_t>(b)] = AsciiLowCase(T.Plain[static_cast<std::size_t>(b)]);
    }
    // Each rank is the index of the byte's Lower value in the sorted, deduplicated copy, so bytes
    // whose lower-case characters are equal get equal ranks. There are at most 256 distinct
    // values, so every index fits in a uint8_t.
    std::array<Char, 256> Sorted = T.Lower;
    std::sort(Sorted.begin(), Sorted.end());
    const auto End = std::unique(Sorted.begin(), Sorted.end());
    for (std::size_t b = 0; b < 256; ++b) {
      T.LowerRank[b] =
          static_cast<uint8_t>(std::lower_bound(Sorted.begin(), End, T.Lower[b]) - Sorted.begin());
    }
    return T;
  }();
  return Tables;
}

int CompareCellText(std::string_view Cell, const std::array<Char, 256>& Map, StringView S) {
  // Only the shorter length is compared, and the first unequal code unit decides. When all of them
  // match, the length decides: "ab" against "abc" gives -1.
  const std::size_t n = std::min(Cell.size(), S.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Char C = Map[static_cast<uint8_t>(Cell[i])];
    if (C != S[i]) return C < S[i] ? -1 : 1;
  }
  if (Cell.size() == S.size()) return 0;
  return Cell.size() < S.size() ? -1 : 1;
}

}  // namespace detail

namespace {

// True when Wanted occurs in the cell text Cell, read through Map.
bool CellContains(std::string_view Cell, const std::array<Char, 256>& Map, StringView Wanted) {
  // An empty Wanted matches at Start 0, even in an empty cell, which is why FindCellIntern rejects
  // it first. A Wanted longer than the cell never matches.
  if (Wanted.size() > Cell.size()) return false;
  for (std::size_t Start = 0; Start + Wanted.size() <= Cell.size(); ++Start) {
    std::size_t k = 0;
    while (k < Wanted.size() && Map[static_cast<uint8_t>(Cell[Start + k])] == Wanted[k]) ++k;
    if (k == Wanted.size()) return true;
  }
  return false;
}

bool IsBlankText(std::string_view Cell) {
  // Empty text counts as blank, as does text made only of spaces; other whitespace does not.
  return Cell.find_first_not_of(' ') == std::string_view::npos;
}

// The whole of Text as a number in the usual notation: an optional sign, digits with an
// optional "." and fraction (at least one digit in all), an optional exponent "E"/"e" with an
// optional sign and digits. False when Text is not such a number or lies beyond the double
// range.
bool TextToDouble(const String& Text, double& Value) {
  std::size_t i = 0;
  const auto Digits = [&] {
    const std::size_t From = i;
    while (i < Text.size() && Text[i] >= u'0' && Text[i] <= u'9') ++i;
    return i - From;
  };
  // Trace of "-.5e+3": the sign is skipped, there are no integer digits, the '.' is followed by
  // one digit (Mantissa 1), then the exponent sign and the digits "3" are read, and i reaches the
  // end. "5." passes; ".", "1e" and "1e+" fail.
  if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) ++i;
  std::size_t Mantissa = Digits();
  if (i < Text.size() && Text[i] == u'.') {
    ++i;
    Mantissa += Digits();
  }
  if (Mantissa == 0) return false;
  if (i < Text.size() && (Text[i] == u'e' || Text[i] == u'E')) {
    ++i;
    if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) ++i;
    if (Digits() == 0) return false;
  }
  if (i != Text.size()) return false;
  // The text is plain ASCII now; the "C" locale keeps "." the decimal point whatever the
  // process has set.
  static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  const std::string Ascii(Text.begin(), Text.end());
  Value = strtod_l(Ascii.c_str(), nullptr, CLocale);
  // Overflow gives an infinity and fails here, while underflow yields a finite value and is
  // accepted.
  return std::isfinite(Value);
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Searching
// ----------------------------------------------------------------------------------------------

bool TStringArray::FindCellIntern(const String& FindStr, bool MatchCase, int32_t ColLow,
                                  int32_t ColHigh, int32_t RowLow, int32_t RowHigh, int32_t& Col,
                                  int32_t& row, bool Exact) const {
  const String Wanted = MatchCase ? FindStr : AsciiLowerCase(FindStr);
  // Either column bound at -1 selects every column, but rows need both bounds at -1. Clamping and
  // then swapping lets a reversed range search the same cells as the ordered one.
  if (ColLow == -1 || ColHigh == -1) {
    ColLow = 0;
    ColHigh = FNCol;
  }
  if (RowLow == -1 && RowHigh == -1) {
    RowLow = 1;
    RowHigh = FNRow;
  }
  ColLow = std::clamp(ColLow, 0, FNCol);
  ColHigh = std::clamp(ColHigh, 0, FNCol);
  RowLow = std::clamp(RowLow, 1, FNRow);
  RowHigh = std::clamp(RowHigh, 1, FNRow);
  if (ColLow > ColHigh) std::swap(ColLow, ColHigh);
  if (RowLow > RowHigh) std::swap(RowLow, RowHigh);
  // The empty text occurs in no cell: substring search never matches it.
  if (!Exact && Wanted.empty()) return false;
  // Lower lowers only ASCII letters, as AsciiLowerCase does for Wanted, so both sides fold case in
  // the same way.
  const auto& Map = MatchCase ? detail::CellChars().Plain : detail::CellChars().Lower;
  // Rows are scanned in visible order and columns left to right. The first hit is returned with
  // its visible row, not its storage row.
  for (int32_t r = RowLow; r <= RowHigh; ++r) {
    const int32_t p = StorageRow(r);
    for (int32_t c = ColLow; c <= ColHigh; ++c) {
      const std::string_view Cell = CellText(c, p);
      if (Exact ? detail::CompareCellText(Cell, Map, Wanted) == 0
                : CellContains(Cell, Map, Wanted)) {
        Col = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

bool TStringArray::FindCell(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                            int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row) const {
  return FindCellIntern(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, Col, row, false);
}

bool TStringArray::FindCellExact(const String& FindStr, bool MatchCase, int32_t ColLow,
                                 int32_t ColHigh, int32_t RowLow, int32_t RowHigh, int32_t& Col,
                                 int32_t& row) const {
  return FindCellIntern(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, Col, row, true);
}

bool TStringArray::FindCellInSortedColumn(const String& FindStr, bool MatchCase, int32_t ColIx,
                                          int32_t RowLow, int32_t RowHigh, bool ColIsAscending,
                                          int32_t& row) const {
  const String Wanted = MatchCase ? FindStr : AsciiLowerCase(FindStr);
  if (RowLow == -1 && RowHigh == -1) {
    RowLow = 1;
    RowHigh = FNRow;
  }
  ColIx = std::clamp(ColIx, 0, FNCol);
  RowLow = std::clamp(RowLow, 1, FNRow);
  RowHigh = std::clamp(RowHigh, 1, FNRow);
  if (RowLow > RowHigh) std::swap(RowLow, RowHigh);
  const auto& Map = MatchCase ? detail::CellChars().Plain : detail::CellChars().Lower;
  // The cell at r compared with Wanted: > 0 when Wanted < cell.
  const auto Compare = [&](int32_t r) {
    return detail::CompareCellText(CellText(ColIx, StorageRow(r)), Map, Wanted);
  };
  bool Found = false;
  int32_t lo = RowLow;
  int32_t hi = RowHigh;
  // On a cell greater than Wanted in an ascending column, hi becomes mid and keeps mid in the
  // range. lo moves past mid only when mid is ruled out. The loop ends on a match or when lo
  // equals hi, and that last row is then tested once.
  while (!Found && lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    row = mid;
    const int Order = Compare(mid);
    if (Order == 0) {
      Found = true;
    } else if ((Order > 0) == ColIsAscending) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  if (!Found && lo == hi) {
    row = lo;
    Found = Compare(lo) == 0;
  }
  if (!Found) return false;
  // The first of a run of equal cells, which may lie above RowLow.
  while (row > 1 && Compare(row - 1) == 0) --row;
  return true;
}

// ----------------------------------------------------------------------------------------------
// Blank tests
// ----------------------------------------------------------------------------------------------

bool TStringArray::ColumnEmpty(int32_t ACol) const {
  // An out-of-range column counts as empty. Column 0 is checked here too.
  if (ACol < 0 || ACol > FNCol) return true;
  for (int32_t r = 1; r <= FNRow; ++r) {
    if (!IsBlankText(CellText(ACol, StorageRow(r)))) return false;
  }
  return true;
}

bool TStringArray::RowEmpty(int32_t ARow) const {
  if (ARow < 1 || ARow > FNRow) return true;
  const int32_t p = StorageRow(ARow);
  // Column 0 is skipped, so a row with text only in column 0 still counts as empty.
  for (int32_t c = 1; c <= FNCol; ++c) {
    if (!IsBlankText(CellText(c, p))) return false;
  }
  return true;
}

// ----------------------------------------------------------------------------------------------
// Numbers
// ----------------------------------------------------------------------------------------------

double TStringArray::GetAsNumber(int32_t c, int32_t r) const {
  const String Cell = AnsiToString(GetString(c, r));
  // Commas become points, so "1,5" reads as 1.5, but "1,000.5" becomes "1.000.5" and throws. A
  // blank cell gives 0 without an error.
  const String Text = ReplaceCharInString(StripLTBlanks(Cell), u',', u'.');
  if (Text.empty()) return 0;
  double Value = 0;
  if (!TextToDouble(Text, Value)) {
    // The message holds the cell as stored, before the blanks are stripped and the commas
    // replaced.
    throw EQBLDStructError(u"Class TStringArray: invalid numeric string: [" + IntToStr(c) + u"," +
                           IntToStr(r) + u"]: " + Cell);
  }
  return Value;
}

int32_t TStringArray::GetAsInteger(int32_t c, int32_t r) const {
  const double Value = GetAsNumber(c, r);
  // The bounds are symmetric, so INT32_MIN is never returned. For example, 3e9 gives 2147483647,
  // and -2.5 rounds to -2.
  if (Value < -2147483647.0) return -2147483647;
  if (Value > 2147483647.0) return 2147483647;
  return static_cast<int32_t>(std::nearbyint(Value));  // the default rounding: halves to even
}

}  // namespace qbl
