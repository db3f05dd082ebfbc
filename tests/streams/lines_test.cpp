// SPDX-License-Identifier: MIT
// Tests of the value, line and number functions on every kind of stream.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "anystream.h"
#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"

namespace qbl {
namespace {

using test::AnyStream;
using test::TStreamKind;

// The single parameter is the stream kind, so each TEST_P below runs once per kind of AnyStream.
class OnEveryStream : public ::testing::TestWithParam<TStreamKind> {};

// The name generator turns each kind into its KindName, so every instance is labelled by stream
// kind.
INSTANTIATE_TEST_SUITE_P(Kinds, OnEveryStream,
                         ::testing::Values(test::skMemory, test::skString, test::skFile,
                                           test::skPipe, test::skAdapter),
                         [](const auto& Info) { return test::KindName(Info.param); });

// As the cases show, mode 0 ends lines at LF, 1 at CR, 2 at either, 3 at LF CR and 4 at CR LF,
// while a mode such as 9 ends none. Line-end bytes that do not form the chosen end are dropped, as
// are control bytes other than TAB. Bytes above 127 become the code point of the same value.
TEST_P(OnEveryStream, ReadLnStreamModes) {
  struct Case {
    std::string In;
    int32_t Mode;
    std::vector<String> Lines;  // the last line is the one read with EndOfStream set
  };
  const Case Cases[] = {
      {"ab\r\ncd", 4, {u"ab", u"cd"}},
      {"ab\r\ncd", 0, {u"ab", u"cd"}},  // the CR vanishes
      {"ab\r\ncd", 2, {u"ab", u"", u"cd"}},
      {"ab\r\ncd", 1, {u"ab", u"cd"}},      // the LF vanishes
      {"ab\n\rcd\r\n", 3, {u"ab", u"cd"}},  // LF CR ends, the lone CR and LF vanish
      {"a\nb\rc\r\nd", 4, {u"abc", u"d"}},
      {"a\nb", 9, {u"ab"}},  // no line end at all
      {"a\x07"
       "b\tc\x1f\xe9\n",
       0,
       {u"ab\tc\u00e9", u""}},  // BEL dropped, TAB kept
      {"", 0, {u""}},
  };
  for (const Case& C : Cases) {
    AnyStream A(GetParam(), C.In);
    for (std::size_t I = 0; I < C.Lines.size(); ++I) {
      // Eos starts true, so the check below proves that ReadLnStream clears it on every line but
      // the last, rather than merely leaving it alone.
      bool Eos = true;
      EXPECT_EQ(ReadLnStream(A.S(), Eos, C.Mode), C.Lines[I]) << C.In << " mode " << C.Mode;
      // Only the read that meets the end of data sets Eos. For "ab\r\ncd" in mode 4, "ab" comes
      // back with false and "cd" with true; empty input gives one empty line with true.
      EXPECT_EQ(Eos, I + 1 == C.Lines.size()) << C.In << " line " << I;
    }
  }
}

// Kinds that read in blocks must give back what they read past "\r\n", so the next byte read is
// 's'.
TEST_P(OnEveryStream, ReadLnStreamLeavesTheStreamRightAfterTheLineEnd) {
  AnyStream A(GetParam(), "first\r\nsecond\r\n");
  bool Eos = false;
  EXPECT_EQ(ReadLnStream(A.S(), Eos, 4), u"first");
  EXPECT_EQ(A.Rest(), "second\r\n");
}

// On a hit the ';' itself is consumed; on a miss the whole stream is consumed.
TEST_P(OnEveryStream, FindInStreamStopsJustAfterTheByte) {
  AnyStream A(GetParam(), "abc;def");
  EXPECT_TRUE(FindInStream(A.S(), ';'));
  EXPECT_EQ(A.Rest(), "def");
  AnyStream B(GetParam(), "abc");
  EXPECT_FALSE(FindInStream(B.S(), ';'));
  EXPECT_EQ(B.Rest(), "");
}

// Only LF bytes count. "a\nb\nc" has two, so the trailing partial line adds nothing, and in
// "\r\r\n\n" the CRs are ignored.
TEST_P(OnEveryStream, CountLinesCountsLineFeeds) {
  AnyStream A(GetParam(), "a\nb\nc");
  EXPECT_EQ(CountLinesInStream(A.S()), 2);
  EXPECT_EQ(A.Rest(), "");
  AnyStream B(GetParam(), "\r\r\n\n");
  EXPECT_EQ(CountLinesInStream(B.S()), 2);
}

// The bytes run 0 to 255 and then 0 to 187. The first LF is at index 10, so the line read consumes
// 11 bytes and 689 remain. StreamAsString must widen each remaining byte to a character of the
// same value, control bytes included.
TEST_P(OnEveryStream, StreamAsStringTakesTheRestByteForByte) {
  std::string Bytes;
  for (int I = 0; I < 700; ++I) Bytes += static_cast<char>(I % 256);
  AnyStream A(GetParam(), Bytes);
  bool Eos = false;
  ReadLnStream(A.S(), Eos, 0);  // up to the first LF (byte 10)
  const String S = StreamAsString(A.S());
  ASSERT_EQ(S.size(), Bytes.size() - 11);
  for (std::size_t I = 0; I < S.size(); ++I) ASSERT_EQ(S[I], static_cast<uint8_t>(Bytes[I + 11]));
  EXPECT_EQ(A.Rest(), "");
}

// Blanks, CR and LF before the number are skipped, but TAB is not. After one optional sign come
// the digits, and the byte that ends them is consumed too, so the ';' after -42 is gone. No digits
// gives 0. The sum is kept in 32 bits, so 2147483648 wraps to INT32_MIN.
TEST_P(OnEveryStream, ScanStreamDecimal) {
  struct Case {
    std::string In;
    int32_t Value;
    std::string Rest;
  };
  const Case Cases[] = {
      {"  -42;x", -42, "x"},
      {"\r\n +7 8", 7, "8"},
      {"abc", 0, "bc"},  // the non-digit is consumed all the same
      {"\t5", 0, "5"},   // TAB is not skipped
      {"-", 0, ""},
      {"", 0, ""},
      {"2147483647", 2147483647, ""},
      {"2147483648 ", -2147483647 - 1, ""},  // 32-bit arithmetic wraps
  };
  for (const Case& C : Cases) {
    AnyStream A(GetParam(), C.In);
    EXPECT_EQ(ScanStreamDecimal(A.S()), C.Value) << C.In;
    EXPECT_EQ(A.Rest(), C.Rest) << C.In;
  }
}

// DecSepMode picks the decimal separator: 1 is '.', 2 is ',', 3 takes either and 0 takes none. A
// malformed number (a second separator, a sign or exponent without digits) yields 0, with the
// offending byte already consumed. Magnitudes beyond 1.7e308 clamp to it, and a vanishing exponent
// gives 0.
TEST_P(OnEveryStream, ScanStreamFPNum) {
  struct Case {
    std::string In;
    bool AllowExponent;
    int32_t DecSepMode;
    double Value;
    std::string Rest;
  };
  const Case Cases[] = {
      {"  -12.5e3 x", true, 1, -12500, "x"},
      {"1.2.3", true, 1, 0, "3"},  // a second separator rejects
      {"5. x", true, 1, 5, "x"},
      {"E5", true, 1, 0, "5"},
      {"1.75e308", true, 1, 1.7e308, ""},  // clamped
      {"-1.75e308", true, 1, -1.7e308, ""},
      {"1e5000", true, 1, 1.7e308, ""},  // read as 1E500
      {"1e-5000;", true, 1, 0, ""},
      {"1E5", false, 1, 1, "5"},
      {"3,25 ", true, 2, 3.25, ""},
      {"3,25 ", true, 1, 3, "25 "},
      {"3,25;2.5;", true, 3, 3.25, "2.5;"},
      {"2.5", true, 0, 2, "5"},          // no separator in mode 0
      {"\t\r\n.5\n", true, 1, 0.5, ""},  // TAB, CR and LF are white space
      {"1e+", true, 1, 0, ""},           // an exponent sign without digit rejects
      {"1e x", true, 1, 0, "x"},
      {"- 1", true, 1, 0, "1"},
      {"+8e2", true, 1, 800, ""},
      {"7", true, 1, 7, ""},
      {"", true, 1, 0, ""},
  };
  for (const Case& C : Cases) {
    AnyStream A(GetParam(), C.In);
    EXPECT_EQ(ScanStreamFPNum(A.S(), C.AllowExponent, C.DecSepMode), C.Value) << C.In;
    EXPECT_EQ(A.Rest(), C.Rest) << C.In;
  }
}

// Missing bytes read as zero, and the bytes read fill the low end in little-endian order, so 01 02
// gives 0x0201. Err is assigned on every call rather than only set on failure, so the third read
// clears it.
TEST_P(OnEveryStream, BinaryReadersZeroFillAndNeverRaise) {
  AnyStream A(GetParam(), std::string("\x01\x02", 2));
  bool Err = false;
  EXPECT_EQ(ReadLongintFromStream(A.S(), Err), 0x0201);
  EXPECT_TRUE(Err);
  AnyStream B(GetParam(), "");
  EXPECT_EQ(ReadDoubleFromStream(B.S(), Err), 0.0);
  EXPECT_TRUE(Err);
  AnyStream C(GetParam(), std::string("\xff\xff\xff\xff\x05", 5));
  EXPECT_EQ(ReadLongintFromStream(C.S(), Err), -1);
  EXPECT_FALSE(Err);
  EXPECT_EQ(C.Rest(), "\x05");
}

// Records the size of every write.
class TWriteSpy : public TMemoryStream {
 public:
  // Records the requested Count before delegating, so the test sees how the writer splits its
  // data.
  int64_t Write(const void* Buffer, int64_t Count) override {
    Sizes.push_back(Count);
    return TMemoryStream::Write(Buffer, Count);
  }
  std::vector<int64_t> Sizes;
};

// 5000 characters go out as one 4096-byte block and a 904-byte remainder (5000 - 4096). 8192 is
// exactly two blocks with no empty third write, and an empty string writes nothing.
TEST(WriteStringStream, WritesLowBytesIn4096ByteChunks) {
  TWriteSpy Spy;
  WriteStringStream(Spy, String(5000, u'x'));
  EXPECT_EQ(Spy.Sizes, (std::vector<int64_t>{4096, 904}));
  TWriteSpy Exact;
  WriteStringStream(Exact, String(8192, u'x'));
  EXPECT_EQ(Exact.Sizes, (std::vector<int64_t>{4096, 4096}));
  TWriteSpy Empty;
  WriteStringStream(Empty, u"");
  EXPECT_TRUE(Empty.Sizes.empty());

  // Each character is written as its low byte: U+00E9 gives E9, U+263A gives 3A and U+0100 gives
  // 00. WriteLnStream then appends CR LF.
  TStringStream S;
  WriteLnStream(S, u"\u00e9\u263a\u0100a");
  EXPECT_EQ(S.DataString(), std::string("\xE9\x3A\x00\x61\r\n", 6));
}

// A stream that takes no bytes.
class TFullStream : public TMemoryStream {
 public:
  // Every write comes up short because it reports 0 bytes taken.
  int64_t Write(const void*, int64_t) override { return 0; }
};

// The string, Longint and Extended writers all turn a short write into EWriteError.
TEST(WriteStringStream, AStreamThatTakesNothingRaisesEWriteError) {
  TFullStream Full;
  EXPECT_THROW(WriteStringStream(Full, u"a"), EWriteError);
  EXPECT_THROW(WriteLongintToStream(Full, 1), EWriteError);
  EXPECT_THROW(WriteExtendedToStream(Full, 1), EWriteError);
}

// A stream whose reads fail with something other than a short read.
class TBrokenStream : public TMemoryStream {
 public:
  // Throws a std::runtime_error rather than a stream error, to show that the readers catch any
  // exception and report it through Err.
  int64_t Read(void*, int64_t) override { throw std::runtime_error("device gone"); }
};

TEST(BinaryReaders, AnyExceptionBecomesReadError) {
  TBrokenStream Broken;
  bool Err = false;
  EXPECT_EQ(ReadExtendedFromStream(Broken, Err), 0.0L);
  EXPECT_TRUE(Err);
  Err = false;
  EXPECT_EQ(ReadLongintFromStream(Broken, Err), 0);
  EXPECT_TRUE(Err);
}

TEST(BinaryValues, LittleEndianLayout) {
  TStringStream S;
  WriteLongintToStream(S, -2);
  WriteExtendedToStream(S, 1.0L);
  WriteExtendedToStream(S, -0.5L);
  EXPECT_EQ(S.DataString(), std::string("\xFE\xFF\xFF\xFF"
                                        "\0\0\0\0\0\0\0\x80\xFF\x3F"
                                        "\0\0\0\0\0\0\0\x80\xFE\xBF",
                                        24));
  // Err starts true so that the successful reads are seen to clear it.
  S.SetPosition(0);
  bool Err = true;
  EXPECT_EQ(ReadLongintFromStream(S, Err), -2);
  EXPECT_EQ(ReadExtendedFromStream(S, Err), 1.0L);
  EXPECT_EQ(ReadExtendedFromStream(S, Err), -0.5L);
  EXPECT_FALSE(Err);
  // A little-endian IEEE double whose exponent field is 3FF and whose mantissa is zero is 1.0.
  TStringStream D(std::string("\0\0\0\0\0\0\xF0\x3F", 8));
  EXPECT_EQ(ReadDoubleFromStream(D, Err), 1.0);
}

// For each value, the written bytes must match the portable encoder, and the portable decoder must
// return the value. Reading the bytes back must restore both the value and its sign; the signbit
// check is what separates -0.0 from 0.0, which compare equal.
TEST(BinaryValues, ExtendedRoundTripsAndPortableCodecMatchesTheHost) {
  const Extended Values[] = {0.0L,
                             -0.0L,
                             1.0L / 3.0L,
                             -123456.789L,
                             1e4000L,
                             std::numeric_limits<Extended>::denorm_min(),
                             std::numeric_limits<Extended>::min() / 3,
                             std::numeric_limits<Extended>::max(),
                             std::numeric_limits<Extended>::infinity(),
                             -std::numeric_limits<Extended>::infinity()};
  for (const Extended V : Values) {
    TMemoryStream M;
    WriteExtendedToStream(M, V);
    // Every Extended takes exactly 10 bytes, whatever the size of the host's long double.
    ASSERT_EQ(M.Size(), 10);
    std::array<uint8_t, 10> Written{};
    std::copy(M.Memory(), M.Memory() + 10, Written.begin());
    EXPECT_EQ(detail::ExtendedToX87Portable(V), Written) << static_cast<double>(V);
    EXPECT_EQ(detail::X87ToExtendedPortable(Written), V) << static_cast<double>(V);
    M.SetPosition(0);
    bool Err = true;
    const Extended Back = ReadExtendedFromStream(M, Err);
    EXPECT_FALSE(Err);
    EXPECT_EQ(Back, V);
    EXPECT_EQ(std::signbit(Back), std::signbit(V));
  }
  // A NaN never equals itself, so it is only checked to stay a NaN through the portable codec.
  const auto NaN = detail::ExtendedToX87Portable(std::numeric_limits<Extended>::quiet_NaN());
  EXPECT_TRUE(std::isnan(detail::X87ToExtendedPortable(NaN)));
}

// The match ignores case. The result runs through the target as it appears in the input, Code
// becomes 0, and the position is 7, just after "end".
TEST(ReadStreamUntil, FindsTheTargetIgnoringCaseAndRepositions) {
  TStringStream S("abc end xyz");
  int32_t Code = 7;
  EXPECT_EQ(ReadStreamUntil(S, u"END", Code), u"abc end");
  EXPECT_EQ(Code, 0);
  EXPECT_EQ(S.Position(), 7);
}

// The target starts at byte 254 and ends at byte 260. The result holds everything through its end,
// 260 characters, and the 600 bytes after it are given back, which leaves the position at 260.
TEST(ReadStreamUntil, TargetAcrossABlockBoundary) {
  const std::string Bytes = std::string(254, '.') + "MaRkEr" + std::string(600, '-');
  TStringStream S(Bytes);
  int32_t Code = -5;
  const String R = ReadStreamUntil(S, u"marker", Code);
  EXPECT_EQ(Code, 0);
  EXPECT_EQ(R.size(), 260u);
  EXPECT_EQ(R.substr(254), u"MaRkEr");
  EXPECT_EQ(S.Position(), 260);
}

// With no match, or with an empty target, the rest from position 10 (300 - 10 = 290 bytes) comes
// back, Code is -1, and the stream ends up at its end.
TEST(ReadStreamUntil, MissingOrEmptyTargetReturnsEverythingAtTheEnd) {
  for (const String& Target : {String(u"zzz"), String()}) {
    TStringStream S(std::string(300, 'a'));
    S.SetPosition(10);
    int32_t Code = 0;
    EXPECT_EQ(ReadStreamUntil(S, Target, Code), String(290, u'a'));
    EXPECT_EQ(Code, -1);
    EXPECT_EQ(S.Position(), 300);
  }
}

TEST(ReadStreamUntil, NonSeekableStreamWorksUnlessItMustGiveBack) {
  // The target ends exactly at a block end: nothing to give back.
  AnyStream A(test::skPipe, std::string(250, 'x') + "target" + "rest");
  int32_t Code = -1;
  // 250 + 6 = 256 characters are returned, and "rest" is still unread. In "a target b" the bytes
  // after the match would have to go back into a pipe, which cannot seek, so EStreamError is
  // raised.
  EXPECT_EQ(ReadStreamUntil(A.S(), u"TARGET", Code).size(), 256u);
  EXPECT_EQ(Code, 0);
  EXPECT_EQ(A.Rest(), "rest");
  AnyStream B(test::skPipe, "a target b");
  EXPECT_THROW(ReadStreamUntil(B.S(), u"target", Code), EStreamError);
}

TEST(ByteReader, FileStreamReadAheadIsGivenBack) {
  // Lines longer and shorter than the read-ahead block, read from a file stream.
  std::string Bytes;
  for (int I = 0; I < 50; ++I) Bytes += std::string(static_cast<std::size_t>(I * 397), 'q') + "\n";
  AnyStream A(test::skFile, Bytes);
  bool Eos = false;
  for (int I = 0; I < 50; ++I) {
    ASSERT_EQ(ReadLnStream(A.S(), Eos, 0).size(), static_cast<std::size_t>(I * 397));
  }
  EXPECT_EQ(A.S().Position(), static_cast<int64_t>(Bytes.size()));
  EXPECT_FALSE(Eos);
  EXPECT_EQ(ReadLnStream(A.S(), Eos, 0), u"");
  EXPECT_TRUE(Eos);
}

// A position past the data reads nothing: an empty line with Eos set, and the position is left at
// 10 rather than pulled back to the size.
TEST(ByteReader, MemoryStreamPositionBeyondTheEndReadsNothing) {
  TMemoryStream M;
  M.WriteBuffer("abc", 3);
  M.SetPosition(10);
  bool Eos = false;
  EXPECT_EQ(ReadLnStream(M, Eos, 0), u"");
  EXPECT_TRUE(Eos);
  EXPECT_EQ(M.Position(), 10);
}

// The memory and block fast paths must read exactly what one Read per byte (a pipe) reads.
TEST(ByteReader, FastPathsAgreeWithByteAtATimeReading) {
  // The fixed seed makes the 20000 bytes the same on every run. The alphabet mixes line ends, BEL,
  // TAB, NUL, a blank and a high byte, so each mode drops, keeps and splits bytes.
  std::mt19937 Gen(7);
  const char Alphabet[] = {'a', 'b', '\t', '\r', '\n', '\x07', '\xE9', ' ', '\0'};
  std::uniform_int_distribution<std::size_t> Pick(0, sizeof Alphabet - 1);
  std::string Bytes;
  for (int I = 0; I < 20000; ++I) Bytes += Alphabet[Pick(Gen)];
  for (int32_t Mode = 0; Mode <= 5; ++Mode) {
    std::vector<String> Reference;
    {
      AnyStream A(test::skPipe, Bytes);
      // The pipe reads one byte per Read call, so its lines serve as the reference; the loop stops
      // after the line read with Eos set.
      for (bool Eos = false; !Eos;) Reference.push_back(ReadLnStream(A.S(), Eos, Mode));
    }
    for (TStreamKind K : {test::skMemory, test::skString, test::skFile, test::skAdapter}) {
      AnyStream A(K, Bytes);
      std::vector<String> Lines;
      for (bool Eos = false; !Eos;) Lines.push_back(ReadLnStream(A.S(), Eos, Mode));
      EXPECT_EQ(Lines, Reference) << test::KindName(K) << " mode " << Mode;
    }
  }
}

// The vector forms of the line-run scanner must take exactly the bytes the portable one takes,
// at every length, alignment and density of control bytes, appending to what the line holds.
TEST(LineRun, VectorFormsAgreeWithThePortableOne) {
  std::mt19937 Gen(11);
  // The AVX-512 form is run only when the CPU reports both avx512bw and bmi2.
  const bool HaveAvx512 = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
  std::vector<uint8_t> Bytes(1500);
  for (const uint32_t ControlEvery : {3u, 40u, 150u, 2000u}) {
    for (uint8_t& B : Bytes) {
      // Mostly printable bytes and TAB (both line bytes), now and then a control byte.
      const uint32_t R = Gen();
      // Only draws where R is a multiple of ControlEvery give a byte below 32. Any other draw that
      // lands below 32 becomes TAB (9), so control bytes appear only at the chosen density.
      B = R % ControlEvery == 0 ? static_cast<uint8_t>((R >> 8) % 32)
                                : static_cast<uint8_t>(R >> 8);
      if (B < 32 && R % ControlEvery != 0) B = 9;
    }
    for (int Case = 0; Case < 4000; ++Case) {
      const std::size_t From = Gen() % 400;
      // Half the cases are under 40 bytes, which exercises tails shorter than a vector; the rest
      // run to any length after From. A From of up to 399 varies the alignment.
      const std::size_t Length = Gen() % 2 == 0 ? Gen() % 40 : Gen() % (Bytes.size() - From);
      const uint8_t* P = Bytes.data() + From;
      const uint8_t* End = P + Length;
      // Two cases in three start with up to 69 'x's, so the scanners must append rather than
      // overwrite.
      const String Before = Case % 3 == 0 ? String() : String(Gen() % 70, u'x');
      String Expected = Before;
      // The portable scanner gives the reference stop pointer and appended text; each vector form
      // must stop at the same byte and append the same characters.
      const uint8_t* ExpectedEnd = detail::AppendLineRunPortable(P, End, Expected);
      String Vector = Before;
      ASSERT_EQ(detail::AppendLineRunVector(P, End, Vector), ExpectedEnd) << From << " " << Length;
      ASSERT_EQ(Vector, Expected) << From << " " << Length;
      if (HaveAvx512) {
        String Wide = Before;
        ASSERT_EQ(detail::AppendLineRunAvx512(P, End, Wide), ExpectedEnd) << From << " " << Length;
        ASSERT_EQ(Wide, Expected) << From << " " << Length;
      }
      String Widened(Length, u'?');
      // WidenBytes must turn each byte into one character of the same value, as the iterator-range
      // String constructor does.
      detail::WidenBytes(P, Length, Widened.data());
      ASSERT_EQ(Widened, String(P, End)) << From << " " << Length;
    }
  }
}

// The form that fills the caller's string reads the lines the returning form returns, dropping
// what the string held and keeping its capacity.
TEST(ByteReader, ReadingIntoAStringGivesTheReturnedLines) {
  std::mt19937 Gen(5);
  std::string Bytes;
  while (Bytes.size() < 60000) {  // a pipe takes at most 64 KiB
    // Lines of bytes 32 to 255 are mostly under 70 bytes, and one in four runs up to 399. One in
    // eight ends in a bare LF, which mode 4 drops, joining that line to the next.
    const std::size_t Length = Gen() % 4 == 0 ? Gen() % 400 : Gen() % 70;
    for (std::size_t I = 0; I < Length; ++I) Bytes += static_cast<char>(32 + Gen() % 224);
    Bytes += Gen() % 8 == 0 ? "\n" : "\r\n";
  }
  for (TStreamKind K : {test::skMemory, test::skFile, test::skPipe}) {
    AnyStream A(K, Bytes);
    AnyStream B(K, Bytes);
    // Line starts with old text, so the check shows that the filling form replaces rather than
    // appends.
    String Line = u"old text";
    bool EosA = false;
    while (!EosA) {
      // EosB starts true, so a false result is really written by the call.
      bool EosB = true;
      const String Expected = ReadLnStream(B.S(), EosB, 4);
      const std::size_t Capacity = Line.capacity();
      ReadLnStream(A.S(), EosA, 4, Line);
      ASSERT_EQ(Line, Expected) << test::KindName(K);
      ASSERT_EQ(EosA, EosB);
      // The capacity never shrinks, because the filling form reuses the caller's buffer.
      ASSERT_GE(Line.capacity(), Capacity);
      // A pipe has no position to compare.
      if (K != test::skPipe) {
        ASSERT_EQ(A.S().Position(), B.S().Position());
      }
    }
  }
}

// Reading ahead in a std::istream and giving the bytes back leaves its state as reading byte by
// byte does: a line that ends at the end of the data does not leave the end-of-file state.
TEST(ByteReader, AdapterStateIsAsAfterByteAtATimeReading) {
  std::stringstream Src("abc\n");
  TIStreamAdapter S(Src);
  bool Eos = true;
  // Although the read-ahead hit the end of the data, the istream must not be left at eof.
  // Otherwise the "def" appended later could not be read; the second read meets the real end and
  // sets both Eos and eof.
  EXPECT_EQ(ReadLnStream(S, Eos, 0), u"abc");
  EXPECT_FALSE(Eos);
  EXPECT_FALSE(Src.eof());
  Src.seekp(0, std::ios::end);
  Src << "def";  // the std::stream grows behind the adapter
  EXPECT_EQ(ReadLnStream(S, Eos, 0), u"def");
  EXPECT_TRUE(Eos);
  EXPECT_TRUE(Src.eof());
}

// A class derived from a memory stream reads from memory too, as long as it keeps Read.
TEST(ByteReader, DerivedMemoryStreamIsReadFromMemory) {
  // Counts Read calls and can hide the unread-memory view, so the test tells whether the readers
  // took bytes straight from memory or through Read.
  struct TCountingStream : TMemoryStream {
    int64_t Read(void* Buffer, int64_t Count) override {
      ++Reads;
      return TMemoryStream::Read(Buffer, Count);
    }
    std::span<const uint8_t> UnreadMemory() const noexcept override {
      return WithView ? TMemoryStream::UnreadMemory() : std::span<const uint8_t>();
    }
    int Reads = 0;
    bool WithView = true;
  };
  for (const bool WithView : {true, false}) {
    TCountingStream M;
    M.WithView = WithView;
    M.WriteBuffer("ab\ncd", 5);
    M.SetPosition(0);
    bool Eos = false;
    EXPECT_EQ(ReadLnStream(M, Eos, 0), u"ab");
    EXPECT_EQ(M.Position(), 3);
    EXPECT_EQ(StreamAsString(M), u"cd");
    EXPECT_EQ(M.Position(), 5);
    // With the view, neither ReadLnStream nor StreamAsString calls Read; without it, both fall
    // back to Read. The positions must move the same either way.
    EXPECT_EQ(M.Reads > 0, !WithView) << WithView;
  }
}

}  // namespace
}  // namespace qbl
