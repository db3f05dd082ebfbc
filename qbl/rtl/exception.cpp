// SPDX-License-Identifier: MIT
// The base exception: UTF-16 message with a cached UTF-8 form.
#include "qbl/rtl/exception.h"

namespace qbl {

Exception::Exception(String Msg) : FMessage(std::move(Msg)), FUtf8(ToUtf8(FMessage)) {}

}  // namespace qbl
