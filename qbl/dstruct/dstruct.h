// SPDX-License-Identifier: MIT
// Data structures: containers, coders, checksums and combinatorics (module dstruct).
//
// The module's manual is split by topic; this header includes them all:
//   errors.h         the module's exception EQBLDStructError
//   containers.h     TBitFld, TByteMatrix, TFifo, TStringAccu and TLogicOp
//   strarray.h       the string table TStringArray
//   assocarray.h     the associative array TAssocArray
//   rle.h            the run-length coder TRLEncoder
//   checksum.h       CRC-16, CRC-32, SHA-1 and ASCII85
//   combinatorics.h  combinations, permutations and the nearest-value search
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_DSTRUCT_DSTRUCT_H
#define QBL_DSTRUCT_DSTRUCT_H

#include "qbl/dstruct/assocarray.h"
#include "qbl/dstruct/checksum.h"
#include "qbl/dstruct/combinatorics.h"
#include "qbl/dstruct/containers.h"
#include "qbl/dstruct/errors.h"
#include "qbl/dstruct/rle.h"
#include "qbl/dstruct/strarray.h"

#endif  // QBL_DSTRUCT_DSTRUCT_H
