// SPDX-License-Identifier: MIT
// Reading a multi-line string line by line, and line and column of a position.
#include "qbl/stringl/tokenize.h"

namespace qbl {
namespace {

// Modes 3 and 4 depend on Previous, the character read just before C in the same call.
bool EndsLine(Char C, Char Previous, int32_t LineEndMode) {
  switch (LineEndMode) {
    case 0:
      return C == u'\n';
    case 1:
      return C == u'\r';
    case 2:
      return C == u'\r' || C == u'\n';
    case 3:
      return C == u'\r' && Previous == u'\n';
    case 4:
      return C == u'\n' && Previous == u'\r';
    default:
      return false;
  }
}

}  // namespace

String ReadLnString(const String& S, int32_t& LinePos, bool& EndOfString, int32_t LineEndMode) {
  String Line;
  EndOfString = false;
  if (LinePos < 1) LinePos = 1;
  Char Previous = 0;
  for (;;) {
    // Reaching the end sets EndOfString even when Line holds text. Further calls return an empty
    // string with EndOfString true.
    if (static_cast<std::size_t>(LinePos) > S.size()) {
      EndOfString = true;
      return Line;
    }
    const Char C = S[static_cast<std::size_t>(LinePos) - 1];
    ++LinePos;
    // Characters below 32 never enter Line. In mode 4 the CR is dropped here, and the following LF
    // ends the line because Previous is that CR.
    if (C >= u' ') {
      Line += C;
    } else if (EndsLine(C, Previous, LineEndMode)) {
      return Line;
    }
    Previous = C;
  }
}

void TextLineCoords(const String& S, int32_t CharPos, int32_t& Line, int32_t& Col) {
  Line = Col = 0;
  // The position after the last character is allowed and gets its own column.
  if (CharPos < 1 || static_cast<std::size_t>(CharPos) > S.size() + 1) return;
  const std::size_t Index = static_cast<std::size_t>(CharPos) - 1;
  Line = 1;
  std::size_t LineStart = 0;
  for (std::size_t I = 0; I < Index; ++I) {
    const bool CrLf = S[I] == u'\r' && I + 1 < S.size() && S[I + 1] == u'\n';
    if (S[I] == u'\n' || (S[I] == u'\r' && !CrLf)) {
      ++Line;
      LineStart = I + 1;
    }
  }
  Col = static_cast<int32_t>(Index - LineStart + 1);
}

}  // namespace qbl
