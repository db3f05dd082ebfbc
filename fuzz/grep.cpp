// Fuzzes the regular-expression compiler and matcher: the first line is the pattern, the rest the
// subject.
#include <string_view>

#include "fuzz_input.h"
#include "qbl/stringl/stringl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const qbl::String Input = qbl::fuzz::BytesAsText(Data, Size);
  const std::size_t Cut = Input.find(u'\n');
  const qbl::String Pattern = Input.substr(0, Cut);
  const qbl::String Subject = Cut == qbl::String::npos ? qbl::String() : Input.substr(Cut + 1);
  qbl::TGrep Grep;
  Grep.SetStopOnError(false);
  Grep.SetIgnoreCase(Size > 0 && (Data[0] & 1));
  Grep.SetRegExp(Pattern);
  int32_t MatchPos = 0;
  Grep.MatchString(Subject, MatchPos);
  return 0;
}
