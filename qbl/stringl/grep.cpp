// SPDX-License-Identifier: MIT
// TGrep: the component, its properties and the texts of the compilation errors.
#include <algorithm>

#include "qbl/stringl/errors.h"
#include "qbl/stringl/grep.h"
#include "qbl/stringl/grep_internal.h"

namespace qbl {

String GrepErrorText(int32_t Code) {
  switch (Code) {
    case kGrepNoError:
      return u"no errors";
    case kGrepBadStart:
      return u"reg.exp. must not start with $, *, ?, or +";
    case kGrepCircumflex:
      return u"circumflex not allowed here";
    case kGrepAfterEol:
      return u"no character allowed after end of line";
    case kGrepEmptySet:
      return u"empty set";
    case kGrepSetCircumflex:
      return u"circumflex has to be quoted in set";
    case kGrepSetBrackets:
      return u"mismatch of set brackets";
    case kGrepMinus:
      return u"minus not allowed here";
    case kGrepGroupBrackets:
      return u"mismatch of group brackets";
    case kGrepMultiplier:
      return u"*, ?, + have to be applied to groups or sets only";
    case kGrepTooComplex:
      return u"reg.exp. too complex";
    default:
      return String();
  }
}

// The plan is allocated here because CompileRegExp rebuilds it through *FPlan on every
// compilation, without checking for null.
TGrep::TGrep(TComponent* AOwner)
    : TComponent(AOwner), FPlan(std::make_unique<detail::GrepPlan>()) {}

// Defaulted in this file, where GrepPlan is a complete type, because the unique_ptr deleter needs
// the full definition.
TGrep::~TGrep() = default;

void TGrep::SetRegExp(const String& Value) {
  FRegExp = Value;
  // The pattern is stored before it is compiled, so a faulty pattern stays in RegExp even when the
  // exception below is raised.
  const int32_t Code = CompileRegExp(FRegExp);
  if (FStopOnError && Code != kGrepNoError) {
    throw EQBLStringlError(
        ComponentMessage(*this, u"error in regular expression - " + GrepErrorText(Code)));
  }
}

void TGrep::SetIgnoreCase(bool Value) {
  FIgnoreCase = Value;
  // Case folding is applied to the pattern at compile time, so changing the flag needs a
  // recompile; its error code shows only in LastError.
  CompileRegExp(FRegExp);
}

TGrepToken TGrep::GetRegExpToken(int32_t regix) const noexcept {
  // min is applied before max, so with zero tokens the index becomes 1 and entry 0 is read.
  regix = std::max(std::min(regix, FNrOfTokens), 1);
  return FRegExpTable[static_cast<std::size_t>(regix - 1)];
}

}  // namespace qbl
