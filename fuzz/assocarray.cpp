// SPDX-License-Identifier: MIT
// Fuzzes the stream block reader and the attribute adder of the associative array: a block that
// is read must survive being written and read again with equal keys, kinds and values.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/rtl/stream.h"

namespace {

using qbl::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  // The first byte chooses: odd puts a valid start line in front; bit 1 reads the entries into
  // an array that ignores case.
  std::string Bytes;
  const uint8_t Mode = Size > 0 ? Data[0] : 0;
  if (Mode & 1) Bytes = "<assocarray sig=\"QBLAssoc\" vers=\"1.0\" id=\"\">\r\n";
  if (Size > 0) Bytes.append(reinterpret_cast<const char*>(Data + 1), Size - 1);

  // The arrays live across runs (a new one allocates 1024 entries, most of a run's time);
  // Clear with a small Granularity gives each run the same fresh state, and Clear with
  // Granularity 0 at the end gives back all memory, so the leak checker stays quiet.
  static qbl::TAssocArray A;
  static qbl::TAssocArray Back;
  A.SetGranularity(4);
  A.Clear();
  A.SetIgnoreCase((Mode & 2) != 0);
  A.Add(u"before", 1);
  qbl::TStringStream In(Bytes);
  if (A.ReadFromXMLStream(In, u"")) {
    qbl::TMemoryStream M;
    A.WriteToXMLStream(M, true, u"again");
    M.SetPosition(0);
    Back.SetGranularity(4);
    Back.Clear();
    Check(Back.ReadFromXMLStream(M, u"again"));
    Check(Back.NumEntries() == A.NumEntries());
    for (int32_t i = 1; i <= A.NumEntries(); ++i) {
      const qbl::Variant X = A.GetValues(i);
      const qbl::Variant Y = Back.GetValues(i);
      Check(Back.GetKeys(i) == A.GetKeys(i));
      Check(X.ExactKind() == Y.ExactKind() && qbl::VarToStr(X) == qbl::VarToStr(Y));
    }
    for (int32_t i = 1; i <= A.NumEntries(); ++i) A.Resolve(A.GetKeys(i));
  } else {
    Check(A.NumEntries() == 1 && A.Resolve(u"before") == qbl::Variant(1));
  }
  A.AddXMLAttributes(qbl::fuzz::BytesAsText(Data, Size));
  for (qbl::TAssocArray* Array : {&A, &Back}) {
    Array->SetGranularity(0);
    Array->Clear();
  }
  return 0;
}
