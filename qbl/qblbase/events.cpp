// SPDX-License-Identifier: MIT
// The processing-status globals; the package frame resets them when the library starts.
#include "qbl/qblbase/events.h"

namespace qbl {

double ProcStat;
double LastProcStat;
bool AbortMathProc;
FeedBackProcType MathFeedBackProc;

}  // namespace qbl
