// SPDX-License-Identifier: MIT
// The literal that every match of a TGrep pattern contains.
#include "qbl/stringl/grep_literal_internal.h"

namespace qbl::detail {

String GrepRequiredLiteral(const TGrep& G) {
  const int32_t Count = G.NrOfRegExpTokens();
  // A single "*" token matches every subject without testing anything.
  if (Count == 1 && G.GetRegExpToken(1).Action == taMult0) return String();
  // Every token of a successful match passed its test, and the test of a plain literal or a "+"
  // with a literal operand is that the literal stands at the token's position.
  String Longest;
  for (int32_t K = 1; K <= Count; ++K) {
    const TGrepToken T = G.GetRegExpToken(K);
    if (T.Action != taNormal && T.Action != taMult1) continue;
    if (T.NumChars > static_cast<int32_t>(Longest.size())) {
      Longest.assign(T.Params.data() + 1, static_cast<std::size_t>(T.NumChars));
    }
  }
  return Longest;
}

}  // namespace qbl::detail
