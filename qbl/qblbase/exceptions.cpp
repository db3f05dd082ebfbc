// SPDX-License-Identifier: MIT
// The message form of component errors.
#include "qbl/qblbase/exceptions.h"

namespace qbl {

String ComponentMessage(const TComponent& Component, StringView Text) {
  String Msg = u"Component \"" + Component.Name() + u"\": ";
  Msg += Text;
  return Msg;
}

}  // namespace qbl
