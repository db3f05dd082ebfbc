// SPDX-License-Identifier: MIT
// Change notification of persistent objects.
#include "qbl/rtl/changes.h"

namespace qbl {

void TNotifyingPersistent::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace qbl
