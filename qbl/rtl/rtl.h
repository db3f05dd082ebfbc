// SPDX-License-Identifier: MIT
// The runtime layer: what the host platform gives the qbl modules.
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_RTL_RTL_H
#define QBL_RTL_RTL_H

#include "qbl/rtl/changes.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/font.h"
#include "qbl/rtl/random.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/stringlist.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/textfile.h"
#include "qbl/rtl/types.h"
#include "qbl/rtl/variant.h"

#endif  // QBL_RTL_RTL_H
