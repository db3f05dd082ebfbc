// Replacing and removing characters.
#include <algorithm>

#include "qbl/stringl/edit.h"

namespace qbl {

String ReplaceCharInString(const String& S, Char OldCh, Char NewCh) {
  String Out(S);
  std::replace(Out.begin(), Out.end(), OldCh, NewCh);
  return Out;
}

}  // namespace qbl
