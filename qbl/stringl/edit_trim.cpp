// Trimming, filling and cutting strings.
#include "qbl/stringl/edit.h"

namespace qbl {

String StripLTBlanks(const String& S) {
  const std::size_t First = S.find_first_not_of(u' ');
  if (First == String::npos) return String();
  return S.substr(First, S.find_last_not_of(u' ') - First + 1);
}

String EnsureTrailingBkSlash(const String& S) {
  if (S.empty() || S.back() == u'\\' || S.back() == u'/') return S;
  return S + u'/';
}

}  // namespace qbl
