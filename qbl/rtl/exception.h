// SPDX-License-Identifier: MIT
// The exception hierarchy of the runtime layer.
//
// Every exception that qbl raises derives from `qbl::Exception`, which carries a UTF-16 message
// (`Message()`) and gives its UTF-8 form through `what()`. Module exceptions (EQBLError and its
// children) are declared in the modules' headers.
//
// Thread safety: one thread at a time per exception object.
#ifndef QBL_RTL_EXCEPTION_H
#define QBL_RTL_EXCEPTION_H

#include <exception>
#include <string>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Base of every qbl exception.
// Thread safety: one thread at a time.
class QBL_API Exception : public std::exception {
 public:
  explicit Exception(String Msg);
  // The message text.
  const String& Message() const noexcept { return FMessage; }
  // The message as UTF-8.
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  String FMessage;
  std::string FUtf8;
};

// A value cannot be converted or assigned ("Cannot assign a X to a Y").
// Thread safety: one thread at a time.
class QBL_API EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An operating-system input/output failure; `ErrorCode()` is the errno value.
// Thread safety: one thread at a time.
class QBL_API EInOutError : public Exception {
 public:
  EInOutError(String Msg, int Code) : Exception(std::move(Msg)), FErrorCode(Code) {}
  int ErrorCode() const noexcept { return FErrorCode; }

 private:
  int FErrorCode;
};

// Stream failures: a short read, a short write, a file stream that cannot be opened.
// Thread safety: one thread at a time.
class QBL_API EStreamError : public Exception {
 public:
  using Exception::Exception;
};
// Thread safety: one thread at a time.
class QBL_API EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// Thread safety: one thread at a time.
class QBL_API EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// Thread safety: one thread at a time.
class QBL_API EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A lookup in the host's file-association database failed.
// Thread safety: one thread at a time.
class QBL_API ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace qbl

#endif  // QBL_RTL_EXCEPTION_H
