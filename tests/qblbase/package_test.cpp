// SPDX-License-Identifier: MIT
// Tests of the package frame: module order, start counters, start-up values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qbl/cpuid/cpuid.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/filesys/filesys.h"
#include "qbl/qblbase/qblbase.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/stringl/scramble.h"
#include "qbl/stringl/stringl.h"

namespace qbl {
namespace {

TEST(Package, ListsTheNineModulesInStartOrder) {
  std::vector<std::string> Names;
  for (const TPackageUnit& U : GetPackageInfo()) Names.push_back(U.Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"univconst", "qblbase", "qblcolors", "stringl",
                                             "streams", "htmlsupport", "dstruct", "cpuid",
                                             "filesys"}));
}

TEST(Package, StartUpValuesAfterLoad) {
  EXPECT_EQ(ProcStat, 0.0);
  EXPECT_EQ(LastProcStat, 0.0);
  EXPECT_FALSE(AbortMathProc);
  EXPECT_EQ(MathFeedBackProc, nullptr);
  // The scrambler was seeded at load: its tables are a permutation already.
  EXPECT_NE(Scramble(u"abc"), u"abc");
  EXPECT_EQ(DeScramble(Scramble(u"abc")), u"abc");
}

TEST(Package, StepsRunOnlyOnTheBalancingCalls) {
  // Loaded: every counter is at -1. A nested start does nothing.
  ProcStat = 5;
  InitializePackage();
  EXPECT_EQ(ProcStat, 5);
  FinalizePackage();
  // Back to -1; one more stop brings the counters to 0, the next start runs the steps.
  FinalizePackage();
  InitializePackage();
  EXPECT_EQ(ProcStat, 0);
}

// Throws an E and tells whether a handler for EQBLError caught it with its message.
template <typename E>
bool CaughtAsEQBLError() {
  try {
    throw E(u"x");
  } catch (const EQBLError& Caught) {
    return Caught.Message() == u"x";
  } catch (...) {
    return false;
  }
}

TEST(Exceptions, ModuleExceptionsAreCaughtAsEQBLError) {
  EXPECT_TRUE(CaughtAsEQBLError<EQBLColArrayError>());
  EXPECT_TRUE(CaughtAsEQBLError<EQBLStringlError>());
  EXPECT_TRUE(CaughtAsEQBLError<EQBLDStructError>());
  EXPECT_TRUE(CaughtAsEQBLError<EQBLCpuIdError>());
  EXPECT_TRUE(CaughtAsEQBLError<EQBLFileSysError>());
  try {
    throw EQBLError(u"x");
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), u"x");
  }
}

}  // namespace
}  // namespace qbl
