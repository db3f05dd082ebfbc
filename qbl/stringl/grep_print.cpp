// SPDX-License-Identifier: MIT
// TGrep::PrintRegExp: the compiled token table as a text file, one token per line.
#include "qbl/rtl/textfile.h"
#include "qbl/stringl/grep.h"

namespace qbl {
namespace {

// The 11-character label of a token kind, in the order of TGrepTokenAct.
const Char* const kLabels[] = {u" taNormal: ", u"taAnyByte: ", u"    taEol: ", u"    taBol: ",
                               u"    taSet: ", u"  taMult0: ", u"  taMult1: ", u"   taOpti: "};

String Literal(const TGrepToken& T) {
  return String(T.Params.begin() + 1, T.Params.begin() + 1 + T.NumChars);
}

// The set's members, in code order, as the characters themselves.
String Members(const TGrepToken& T) {
  String S;
  for (std::size_t C = 0; C < T.Params.size(); ++C) {
    if (T.Params[C] == u'*') S += static_cast<Char>(C);
  }
  return S;
}

String Content(const TGrepToken& T) {
  switch (T.Action) {
    case taNormal:
      return Literal(T);
    case taSet:
      return Members(T);
    case taMult0:
    case taMult1:
    case taOpti:
      if (T.NumChars == 0) return u"(anychar) ";
      if (T.NumChars < 0) return u"(set) " + Members(T);
      return u"(string) " + Literal(T);
    default:
      return String();
  }
}

}  // namespace

void TGrep::PrintRegExp(const String& FName) const {
  TextFile F;
  F.Assign(FName);
  F.Rewrite();
  for (int32_t K = 0; K < FNrOfTokens; ++K) {
    const TGrepToken& T = FRegExpTable[static_cast<std::size_t>(K)];
    F.WriteLn(kLabels[T.Action], Content(T));
  }
  const String ErrorText = GrepErrorText(FLastError);
  if (!ErrorText.empty()) F.WriteLn(ErrorText);
  F.Close();
}

}  // namespace qbl
