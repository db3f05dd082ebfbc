// SPDX-License-Identifier: MIT
// File-system utilities (module filesys): paths, copying with progress, tree operations,
// scanning by mask, text-file inspection, the ASC header, drives, system folders, the
// environment, file associations, passwords and the universal save dialog. The module's
// exception EQBLFileSysError is declared in errors.h.
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_FILESYS_FILESYS_H
#define QBL_FILESYS_FILESYS_H

#include "qbl/filesys/ascheader.h"
#include "qbl/filesys/copy.h"
#include "qbl/filesys/errors.h"
#include "qbl/filesys/fileops.h"
#include "qbl/filesys/password.h"
#include "qbl/filesys/paths.h"
#include "qbl/filesys/savedialog.h"
#include "qbl/filesys/system.h"
#include "qbl/filesys/textfiles.h"

#endif  // QBL_FILESYS_FILESYS_H
