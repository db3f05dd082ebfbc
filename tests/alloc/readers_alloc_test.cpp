// SPDX-License-Identifier: MIT
// Allocation failures in the other readers and writers of outside data: the associative array's
// block, PNG pictures, the ASC header, lines and tags on streams, the HTML producer and the
// ASCII85 and run-length decoders. Each must raise std::bad_alloc (or its documented error) or
// give the result of a run without failures, and leave its object as it was.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "alloc_support.h"
#include "failing_new.h"
#include "qbl/qbl.h"

namespace qbl {
namespace {

// The bytes of a memory stream.
std::string Bytes(TMemoryStream& S) {
  return std::string(reinterpret_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

// A memory stream holding Text, at position 0.
void Fill(TMemoryStream& S, const std::string& Text) {
  S.Clear();
  S.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
  S.SetPosition(0);
}

// An operation on fresh inputs: Prepare sets them up (no failure armed), Op runs the operation
// and gives its result as text; State describes the object the operation reads into ("" when
// there is none), which a failure must leave as it was and a success must leave as a run
// without failures does. Only Op runs with a failure armed.
struct TReaderCase {
  const char* Name;
  std::function<void()> Prepare;
  std::function<std::string()> Op;
  std::function<std::string()> State;
};

void SweepReader(const TReaderCase& C) {
  C.Prepare();
  std::string Expected = C.Op();
  Expected += "|" + C.State();
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    C.Prepare();
    const std::string Before = C.State();
    std::string Result;
    try {
      T.Run([&] { Result = C.Op(); });
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(C.State(), Before) << C.Name << ": " << T.Label();
      return test::toFailed;
    }
    Result += "|" + C.State();
    EXPECT_EQ(Result, Expected) << C.Name << ": " << T.Label();
    return test::toSucceeded;
  });
  test::RecordSweep(C.Name, Report);
}

TEST(AllocReaders, AssocArrayBlock) {
  TAssocArray Source;
  Source.Add(u"alpha", 2.5);
  Source.Add(u"name", u"Smith & Sons, a value long enough to be allocated");
  Source.Add(u"n", 42);
  TMemoryStream Block;
  Source.WriteToXMLStream(Block, true, u"a1");
  const std::string BlockBytes = Bytes(Block);
  TAssocArray A;
  TMemoryStream In;
  const auto Dump = [](const TAssocArray& X) {
    TMemoryStream S;
    X.WriteToXMLStream(S, false, u"");
    return Bytes(S);
  };
  SweepReader({"TAssocArray::ReadFromXMLStream",
               [&] {
                 A.Clear();
                 A.Add(u"old", u"an old value long enough to be allocated");
                 Fill(In, BlockBytes);
               },
               [&] { return std::to_string(A.ReadFromXMLStream(In, u"a1")); },
               [&] { return Dump(A); }});
  TMemoryStream Out;
  SweepReader({"TAssocArray::WriteToXMLStream", [&] { Out.Clear(); },
               [&] {
                 Source.WriteToXMLStream(Out, true, u"a1");
                 return Bytes(Out);
               },
               [&] { return Dump(Source); }});
}

TEST(AllocReaders, PngPicture) {
  test::TempDir Dir;
  const std::string Path = Dir.File("p.png");
  {
    TBitmap B;
    B.SetSize(9, 5);
    B.ScanLine(2)[3] = 0x00FF8000;
    B.SaveToFile(FromUtf8(Path));
  }
  TBitmap B;
  const auto Pixels = [&B] {
    std::string S = std::to_string(B.Width()) + "x" + std::to_string(B.Height());
    for (int32_t y = 0; y < B.Height(); ++y) {
      for (int32_t x = 0; x < B.Width(); ++x) S += std::to_string(B.ScanLine(y)[x]) + ",";
    }
    return S;
  };
  SweepReader({"TBitmap::LoadFromFile (PNG)", [&] { B.SetSize(2, 2); },
               [&] {
                 B.LoadFromFile(FromUtf8(Path));
                 return std::string();
               },
               Pixels});
}

TEST(AllocReaders, StreamReaders) {
  TMemoryStream In;
  const std::string Asc = "A first line\r\n 12 \r\n-7\r\nTRUE false TRUE TRUE\r\ndata\r\n";
  SweepReader({"ReadHeaderOfASC (stream)", [&] { Fill(In, Asc); },
               [&] {
                 String First;
                 int32_t V1 = 0, V2 = 0;
                 bool F1 = false, F2 = false, F3 = false, F4 = false;
                 const int32_t St = ReadHeaderOfASC(In, First, V1, V2, F1, F2, F3, F4);
                 return ToUtf8(First) + std::to_string(St) + std::to_string(V1) +
                        std::to_string(V2) + std::to_string(F1 + 2 * F2 + 4 * F3 + 8 * F4);
               },
               [] { return std::string(); }});
  const std::string Lines = "one\r\ntwo, a line long enough to be allocated\nthree\rfour";
  SweepReader({"ReadLnStream", [&] { Fill(In, Lines); },
               [&] {
                 std::string All;
                 bool End = false;
                 while (!End) All += ToUtf8(ReadLnStream(In, End, 0)) + "|";
                 return All;
               },
               [] { return std::string(); }});
  const std::string Tags =
      "<a x=1>text of a, long enough to be allocated</a><b y=\"2\" /><c>tail</c>";
  SweepReader(
      {"ReadNextTagInStream", [&] { Fill(In, Tags); },
       [&] {
         std::string All;
         for (int I = 0; I < 4; ++I) {
           String Attributes, Content;
           const int32_t Ix = ReadNextTagInStream(In, {u"a", u"b", u"c", u""}, Attributes, Content);
           All += std::to_string(Ix) + ToUtf8(Attributes) + ToUtf8(Content) + "|";
         }
         return All;
       },
       [] { return std::string(); }});
}

TEST(AllocReaders, HtmlProducer) {
  THtmlProducer P;
  P.SetOnHTMLTag([](TObject*, const String& Tag, const String& Params, String& Replacement) {
    Replacement = u"[" + Tag + u":" + Params + u"] a replacement long enough to be allocated";
  });
  SweepReader({"THtmlProducer::Convert",
               [&] { P.SetTemplate(u"<html><#title a=1><p>text</p><#body></html>"); },
               [&] { return ToUtf8(P.Convert()); }, [&] { return ToUtf8(P.Template()); }});
}

TEST(AllocReaders, Decoders) {
  TMemoryStream In;
  TMemoryStream Out;
  SweepReader({"DecodeASCII85",
               [&] {
                 Fill(In, "87cURD]i,\"Ebo80~>");
                 Out.Clear();
               },
               [&] {
                 const int32_t St = DecodeASCII85(In, Out);
                 return std::to_string(St) + Bytes(Out);
               },
               [] { return std::string(); }});
  TRLEncoder Rle;
  const std::vector<uint8_t> Encoded = {1, 2, 165, 200, 7, 3, 165, 0, 9};
  SweepReader({"TRLEncoder::Decode", [&] { Rle.Reset(); },
               [&] {
                 Rle.Decode(Encoded, static_cast<int32_t>(Encoded.size()));
                 std::vector<uint8_t> Block(static_cast<std::size_t>(Rle.BufLeng()));
                 std::string All;
                 int32_t n = 0;
                 while ((n = Rle.FlushDecoded(Block)) > 0) {
                   All.append(Block.begin(), Block.begin() + n);
                 }
                 return All;
               },
               [] { return std::string(); }});
}

}  // namespace
}  // namespace qbl
