// SPDX-License-Identifier: MIT
// Helpers shared by the TStringArray sources: the character tables of the cell bytes.
#ifndef QBL_DSTRUCT_STRARRAY_INTERNAL_H
#define QBL_DSTRUCT_STRARRAY_INTERNAL_H

#include <array>
#include <cstdint>
#include <string_view>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// What a cell byte stands for where the table compares text.
struct TCellChars {
  // The Windows-1252 character of each byte.
  std::array<Char, 256> Plain;
  // The same in ASCII lower case.
  std::array<Char, 256> Lower;
  // The rank of Lower[b] among the distinct values of Lower: comparing ranks byte by byte orders
  // and equates cell texts exactly as comparing their lower-case UTF-16 forms does.
  std::array<uint8_t, 256> LowerRank;
};

// The tables, built once.
const TCellChars& CellChars();

// Compares the cell text Cell, its bytes read through Map, with S code unit by code unit; a
// proper prefix comes first. < 0, 0 or > 0.
int CompareCellText(std::string_view Cell, const std::array<Char, 256>& Map, StringView S);

}  // namespace qbl::detail

#endif  // QBL_DSTRUCT_STRARRAY_INTERNAL_H
