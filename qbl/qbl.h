// SPDX-License-Identifier: MIT
// Umbrella header: every public qbl module.
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_QBL_H
#define QBL_QBL_H

#include "qbl/rtl/rtl.h"
#include "qbl/rtl/graphics.h"
#include "qbl/univconst/univconst.h"
#include "qbl/qblbase/qblbase.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/stringl/stringl.h"
#include "qbl/streams/streams.h"
#include "qbl/htmlsupport/htmlsupport.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/cpuid/cpuid.h"
#include "qbl/filesys/filesys.h"

#endif  // QBL_QBL_H
