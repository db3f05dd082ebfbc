// SPDX-License-Identifier: MIT
// The functions documented as safe from several threads, called from several threads at once.
// Each thread computes the same results as the main thread computed alone; under
// ThreadSanitizer (scripts/tsan.sh) the test also shows that they share no unsynchronised state.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "qbl/dstruct/checksum.h"
#include "qbl/filesys/paths.h"
#include "qbl/htmlsupport/htmlsupport.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"
#include "qbl/streams/streams.h"
#include "qbl/stringl/edit.h"
#include "qbl/stringl/format.h"
#include "qbl/stringl/tokenize.h"

namespace qbl {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 200;

// One pass over every function under test, its results joined into one text.
std::string OnePass() {
  std::string Out;
  const auto Add = [&Out](const String& S) { Out += ToUtf8(S) + "|"; };
  // Formatting.
  for (double V : {0.0, 2.5, -3.14159, 123456.789, 1e-7, 6.02214076e23}) {
    Add(strff(V, 10, 3));
    Add(strff(V, -12, -2));
    Add(strffForcePlus(V, 8, 1));
    Add(FormatData(V, 8, 2));
    Add(SigDigStr(V, 10, 3));
    Add(AutoFormatData(V, 4));
    Add(TimeString(V < 0 ? -V : V, 0));
  }
  // Scanning.
  for (const char16_t* Text : {u"  -12.5e3 rest", u"0x1F", u"3,75", u"abc"}) {
    int32_t Pos = 1;
    const double D = ScanFPNum(Text, true, 3, Pos);
    Add(strff(D, 0, 4) + u"@" + IntToStr(Pos));
    Pos = 1;
    Add(IntToStr(ScanDecimal(Text, Pos)) + u"@" + IntToStr(Pos));
    TStringStream Stream(ToUtf8(Text));
    Add(strff(ScanStreamFPNum(Stream, true, 2), 0, 4));
  }
  // Checksums.
  const std::string Bytes = "The quick brown fox jumps over the lazy dog";
  const std::span<const uint8_t> Data(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
  Out += std::to_string(CRC32Update(0xFFFFFFFFu, Data)) + "|";
  Out += std::to_string(CRC16Update(0, Data)) + "|";
  Add(SHA1DigestToHex(SHA1FromString(FromUtf8(Bytes))));
  TSHA1Hasher Hasher;
  Hasher.Update(Data);
  Add(SHA1DigestToHex(Hasher.Digest()));
  // Colors.
  for (TColor C : {TColor{0x0080FF}, TColor{0x123456}, clWhite}) {
    Add(ColorToHexStr(InterpolateColor(C, clBlack, 0.3)));
    double H = 0, S = 0, I = 0;
    RGBtoHSI(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF, H, S, I);
    Add(strff(H, 0, 3) + strff(S, 0, 3) + strff(I, 0, 3));
    Add(IntToStr(ColorToGray(C)));
    Add(ColorToHexStr(HexStrToColor(ColorToHexStr(C))));
    Add(ColorToHexStr(WavelengthToColor(550, 0.8)));
  }
  // Path text, string editing, tokens, URL coding, case and collation.
  for (const char16_t* Path : {u"/data/run 7/spectra.asc", u"C:\\temp\\a.b.txt", u"name"}) {
    Add(StripPath(Path));
    Add(StripExtension(Path));
    Add(ParentDir(Path));
    Add(AbridgeFilePath(Path, 12));
    Add(InsertBeforeFileExt(u"_x", Path));
    Add(EnsureDefaultFileExt(Path, u"dat"));
  }
  Add(StripLTBlanks(u"  x y  "));
  Add(ExtractSubString(u"a;b;c", 2, u";"));
  Add(URLEncode(u"a b&c/\u00e9"));
  Add(LocaleUpperCase(u"stra\u00dfe"));
  Out += std::to_string(LocaleCompareText(u"apple", u"Banana")) + "|";
  return Out;
}

TEST(Concurrency, DocumentedSafeFunctionsGiveTheSameResultsInEveryThread) {
  const std::string Expected = OnePass();
  std::array<bool, kThreads> Same{};
  std::vector<std::thread> Threads;
  for (int T = 0; T < kThreads; ++T) {
    Threads.emplace_back([&Same, &Expected, T] {
      bool Ok = true;
      for (int R = 0; R < kRounds; ++R) Ok = Ok && OnePass() == Expected;
      Same[static_cast<std::size_t>(T)] = Ok;
    });
  }
  for (std::thread& T : Threads) T.join();
  for (bool Ok : Same) EXPECT_TRUE(Ok);
}

}  // namespace
}  // namespace qbl
