// SPDX-License-Identifier: MIT
// Event and procedure types of the suite, and the processing-status globals that long
// computations report to.
//
// Thread safety: not synchronised for the processing-status globals.
#ifndef QBL_QBLBASE_EVENTS_H
#define QBL_QBLBASE_EVENTS_H

#include <cstdint>
#include <functional>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/types.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Events and procedure types
// ----------------------------------------------------------------------------------------------
// Events are callbacks with the sending object first; an empty function means "no handler".
// Procedure types are plain function pointers; null means "none".

// A sort exchanged or is about to exchange two elements: what was exchanged, the two indexes
// and the range being sorted.
using TSortExchgEvent = std::function<void(TObject* Sender, uint8_t ExchgWhat, int32_t index1,
                                           int32_t index2, int32_t first, int32_t last)>;
// A chart was zoomed or panned.
using TZoomPanEvent = std::function<void(TObject* Sender)>;
// A rectangle was selected in a layer of a chart (world coordinates).
using TSelectRectEvent = std::function<void(TObject* Sender, int32_t Layer, double LoX, double LoY,
                                            double HiX, double HiY)>;
// Progress of a long operation, in percent.
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int32_t PercentDone)>;
// Asks whether to abort: the handler sets Abort to true to stop the operation.
using TOnCheckAbortEvent = std::function<void(TObject* Sender, bool& Abort)>;
// The rubber band of a chart reached a point (pixels).
using TOnRubberBandActionEvent = std::function<void(TObject* Sender, TPoint APoint)>;
// A procedure that reports a status count and the percentage done.
using TFeedbackProc = void (*)(TObject* Sender, double StateCnt, double PercentDone);

// ----------------------------------------------------------------------------------------------
// Processing-status globals
// ----------------------------------------------------------------------------------------------

// A procedure that a computation calls with its processing status.
using FeedBackProcType = void (*)(double StateCnt);

// Current processing status; 0 when the library starts.
// Thread safety: not synchronised.
QBL_API extern double ProcStat;
// Last reported processing status; 0 at start-up.
QBL_API extern double LastProcStat;
// Set by a client to ask a running computation to stop; false at start-up.
QBL_API extern bool AbortMathProc;
// The procedure a computation reports its status to; null at start-up.
QBL_API extern FeedBackProcType MathFeedBackProc;

}  // namespace qbl

#endif  // QBL_QBLBASE_EVENTS_H
