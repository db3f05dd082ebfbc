// SPDX-License-Identifier: MIT
// Tests of the literal that every match of a TGrep pattern holds.
#include <gtest/gtest.h>

#include <string>

#include "qbl/stringl/grep_literal_internal.h"
#include "qbl/stringl/stringl.h"

namespace qbl {
namespace {

TEST(GrepRequiredLiteral, IsTheLongestLiteralOfAToken) {
  const struct {
    const char16_t* Pattern;
    bool Fold;
    const char16_t* Literal;
  } kCases[] = {
      {u"needle42", false, u"needle42"},
      {u"[0-9]+\\.[0-9]+", false, u"."},
      {u"peak.*noise", false, u"noise"},
      {u"^calibration [a-z]+", false, u"calibration "},
      {u"Peak.*NOISE", true, u"noise"},  // the folded form
      {u"\\#41bc", true, u"Abc"},        // an escape after folding stays upper case
      {u"abc*", false, u"ab"},           // the "c" is repeated, maybe never
      {u"ab+", false, u"a"},             // "+" repeats one "b": "a" is the longer literal
      {u"x(abc)+", false, u"abc"},       // a repeated group occurs at least once
      {u"x(abc)*y", false, u"x"},        // a group that may be absent
      {u"(abc)?", false, u""},           // nothing is required
      {u"[a-z]+.", false, u""},          // sets and any character only
      {u"a*", false, u""},               // a single "*" matches every subject
      {u"", false, u""},                 // the empty pattern matches everywhere
      {u"ab)cd", false, u"ab"},          // the tokens built before an error are used
      {u"^$", false, u""},
  };
  for (const auto& C : kCases) {
    TGrep G;
    G.SetStopOnError(false);
    G.SetIgnoreCase(C.Fold);
    G.SetRegExp(C.Pattern);
    EXPECT_EQ(detail::GrepRequiredLiteral(G), String(C.Literal))
        << ToUtf8(C.Pattern) << (C.Fold ? " -i" : "");
  }
}

TEST(GrepStaysInLine, NoTokenPassesOnALineEnd) {
  const struct {
    const char16_t* Pattern;
    bool Stays;
  } kCases[] = {
      {u"needle", true},
      {u"[0-9]+\\.[0-9]+", true},
      {u"peak.*noise", false},
      {u"^calibration", false},
      {u"x$", false},
      {u"[^a]", false},
      {u"[a-z]*x", true},
      {u"a\\#0Db", false},
      {u"a\\#0A?", false},
      {u"[\\#0D]", false},
      {u"()+", false},
      {u"(ab)?c", true},
      {u"a*", false},
      {u"", false},
      {u"x[^\\#0A\\#0D]+", true},
  };
  for (const auto& C : kCases) {
    TGrep G;
    G.SetStopOnError(false);
    G.SetRegExp(C.Pattern);
    EXPECT_EQ(detail::GrepStaysInLine(G), C.Stays) << ToUtf8(C.Pattern);
  }
}

}  // namespace
}  // namespace qbl
