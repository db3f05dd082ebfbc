// SPDX-License-Identifier: MIT
// Tests of the runtime byte streams: memory, string, descriptor, file and iostream adapters.
#include "qbl/rtl/stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "support/testutil.h"

namespace qbl {
namespace {

std::string ReadAll(TStream& S) {
  std::string R;
  // Seven bytes does not divide the usual test data, so the last Read comes back short.
  char B[7];  // odd block size: exercises partial blocks
  for (int64_t N; (N = S.Read(B, sizeof B)) > 0;) R.append(B, static_cast<std::size_t>(N));
  return R;
}

TEST(MemoryStream, ReadWriteSeekAndGrowWithZeros) {
  TMemoryStream M;
  M.WriteBuffer("hello", 5);
  EXPECT_EQ(M.Size(), 5);
  EXPECT_EQ(M.Position(), 5);
  // Writing past the end grows the stream and fills the gap, bytes 5 to 7, with zeros: size 9.
  M.SetPosition(8);
  M.WriteBuffer("!", 1);
  EXPECT_EQ(M.Size(), 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(M.Memory()), 9),
            std::string("hello\0\0\0!", 9));
  // Seek(-4, soEnd) is 9 - 4 = 5. Seek(2, soCurrent) is 7, which leaves two bytes for the Read of
  // 4.
  EXPECT_EQ(M.Seek(-4, soEnd), 5);
  EXPECT_EQ(M.Seek(2, soCurrent), 7);
  char B[4] = {};
  EXPECT_EQ(M.Read(B, 4), 2);  // short only at the end
  EXPECT_EQ(M.Read(B, 4), 0);
  EXPECT_THROW(M.Seek(-1, soBeginning), EStreamError);
}

TEST(MemoryStream, ReadBufferRaisesOnShortReadAfterTakingWhatIsThere) {
  TMemoryStream M;
  M.WriteBuffer("ab", 2);
  M.SetPosition(0);
  char B[4] = {'x', 'x', 'x', 'x'};
  // The two available bytes are copied and the position moves before the exception is raised.
  EXPECT_THROW(M.ReadBuffer(B, 4), EReadError);
  EXPECT_EQ(std::string(B, 4), "abxx");
  EXPECT_EQ(M.Position(), 2);
}

TEST(MemoryStream, SetSizeKeepsPositionAndClearResets) {
  TMemoryStream M;
  M.WriteBuffer("abcdef", 6);
  // Shrinking leaves the position at 6, past the end, where Read gives 0.
  M.SetSize(3);
  EXPECT_EQ(M.Size(), 3);
  EXPECT_EQ(M.Position(), 6);
  char B;
  EXPECT_EQ(M.Read(&B, 1), 0);
  M.Clear();
  EXPECT_EQ(M.Size(), 0);
  EXPECT_EQ(M.Position(), 0);
}

TEST(StringStream, HoldsEightBitBytes) {
  TStringStream S(std::string("a\xE9\x00z", 4));
  EXPECT_EQ(S.Size(), 4);
  EXPECT_EQ(ReadAll(S), std::string("a\xE9\x00z", 4));
  S.SetPosition(1);
  // Writing at 1 overwrites the three bytes there and adds one, giving "a" + "XYZW".
  S.WriteBuffer("XYZW", 4);
  EXPECT_EQ(S.DataString(), "aXYZW");
}

TEST(StringStream, IsAMemoryStreamWhoseBytesAreItsString) {
  TStringStream S("ab");
  TMemoryStream& M = S;
  M.SetPosition(4);
  M.WriteBuffer("z", 1);
  EXPECT_EQ(S.DataString(), std::string("ab\0\0z", 5));
  // The memory is the string's own buffer, so writes through the base class show in DataString.
  EXPECT_EQ(static_cast<const void*>(M.Memory()), static_cast<const void*>(S.DataString().data()));
  M.SetSize(1);
  EXPECT_EQ(S.DataString(), "a");
  TStringStream Source("0123456789");
  Source.SetPosition(6);
  // Loading starts at the source's current position, 6, giving "6789", and rewinds the target to
  // 0.
  M.LoadFromStream(Source);
  EXPECT_EQ(S.DataString(), "6789");
  EXPECT_EQ(M.Position(), 0);
}

TEST(FileStream, CreateWriteReopenRead) {
  test::TempDir D;
  const String Name = FromUtf8(D.File("f.bin"));
  {
    TFileStream F(Name, fmCreate);
    F.WriteBuffer("0123456789", 10);
    EXPECT_EQ(F.Size(), 10);
    EXPECT_EQ(F.FileName(), Name);
  }
  TFileStream F(Name, fmOpenRead);
  F.SetPosition(4);
  char B[3];
  F.ReadBuffer(B, 3);
  EXPECT_EQ(std::string(B, 3), "456");
  // On a read-only stream Write reports 0 bytes, while WriteBuffer raises.
  EXPECT_EQ(F.Write("x", 1), 0);  // opened for reading only
  EXPECT_THROW(F.WriteBuffer("x", 1), EWriteError);
}

TEST(FileStream, CreateEmptiesAnExistingFileAndOpenWriteDoesNot) {
  test::TempDir D;
  const std::string P = D.File("f.txt");
  test::WriteFile(P, "old contents");
  {
    // fmOpenWrite writes from the start without truncating, so "NEW" replaces "old" and the rest
    // stays.
    TFileStream F(FromUtf8(P), fmOpenWrite);
    F.WriteBuffer("NEW", 3);
  }
  EXPECT_EQ(test::ReadFile(P), "NEW contents");
  { TFileStream F(FromUtf8(P), fmCreate); }
  EXPECT_EQ(test::ReadFile(P), "");
}

TEST(FileStream, OpenFailureNamesTheFile) {
  test::TempDir D;
  const String Name = FromUtf8(D.File("missing.bin"));
  try {
    TFileStream F(Name, fmOpenRead);
    FAIL() << "no exception";
  } catch (const EFOpenError& E) {
    EXPECT_NE(E.Message().find(u"Cannot open file \"" + Name + u"\""), String::npos);
  }
}

TEST(FileStream, ReadOnlyFileIsNeverOpenedForWritingOrEmptied) {
  test::TempDir D;
  const std::string P = D.File("ro.txt");
  test::WriteFile(P, "keep me");
  ASSERT_EQ(::chmod(P.c_str(), 0444), 0);
  // Every writing mode is refused up front, and fmCreate must not empty the file.
  for (uint16_t Mode : {fmCreate, fmOpenWrite, fmOpenReadWrite}) {
    EXPECT_THROW(TFileStream(FromUtf8(P), Mode), EFOpenError) << Mode;
  }
  EXPECT_EQ(test::ReadFile(P), "keep me");
  TFileStream R(FromUtf8(P), fmOpenRead);
  EXPECT_EQ(ReadAll(R), "keep me");
}

TEST(FileStream, ExclusiveShareModeLocksOutOtherOpeners) {
  test::TempDir D;
  const String Name = FromUtf8(D.File("lock.bin"));
  // While A holds the file, an opener asking to deny writes is refused and one asking to deny
  // nothing gets in.
  TFileStream A(Name, fmCreate | fmShareExclusive);
  EXPECT_THROW(TFileStream(Name, fmOpenRead | fmShareDenyWrite), EFOpenError);
  EXPECT_NO_THROW(TFileStream(Name, fmOpenRead | fmShareDenyNone));
}

TEST(FileStream, DriveAndBackslashNamesMapToHostPaths) {
  EXPECT_EQ(ToHostPath(u"C:\\data\\a.txt"), "/data/a.txt");
  // A drive-relative name goes to the root. "1:" is not a drive, since the designator needs a
  // letter.
  EXPECT_EQ(ToHostPath(u"c:a.txt"), "/a.txt");
  EXPECT_EQ(ToHostPath(u"dir\\sub/x"), "dir/sub/x");
  EXPECT_EQ(ToHostPath(u"1:x"), "1:x");
}

TEST(HandleStream, PipeReadsFullBlocksAndCannotSeek) {
  int Fds[2];
  ASSERT_EQ(::pipe(Fds), 0);
  // true hands the descriptor to the stream. Closing Out's scope closes the write end, so In sees
  // end-of-file after the 7 bytes.
  THandleStream In(Fds[0], true);
  {
    THandleStream Out(Fds[1], true);
    Out.WriteBuffer("abc", 3);
    Out.WriteBuffer("defg", 4);
  }
  EXPECT_THROW(In.Position(), EStreamError);
  EXPECT_THROW(In.Size(), EStreamError);
  char B[5];
  // Read fills the whole request across the two separate writes.
  EXPECT_EQ(In.Read(B, 5), 5);  // spans both writes
  EXPECT_EQ(std::string(B, 5), "abcde");
  EXPECT_EQ(In.Read(B, 5), 2);
  EXPECT_EQ(In.Read(B, 5), 0);
}

TEST(IStreamAdapter, ReadsAndSeeksAStringStream) {
  std::istringstream Src("0123456789");
  TIStreamAdapter S(Src);
  // Size is answered without moving the position from 0.
  EXPECT_EQ(S.Size(), 10);
  char B[4];
  EXPECT_EQ(S.Read(B, 4), 4);
  EXPECT_EQ(S.Position(), 4);
  EXPECT_EQ(ReadAll(S), "456789");
  // After the end was reached, SetPosition still works.
  S.SetPosition(2);  // seeking works after the end was hit
  EXPECT_EQ(S.Read(B, 2), 2);
  EXPECT_EQ(std::string(B, 2), "23");
  EXPECT_THROW(S.WriteBuffer("x", 1), EWriteError);
}

TEST(OStreamAdapter, WritesAndReportsPosition) {
  std::ostringstream Dst;
  TOStreamAdapter S(Dst);
  S.WriteBuffer("abc", 3);
  // Position counts the bytes written. Read on an output adapter gives 0.
  EXPECT_EQ(S.Position(), 3);
  char B;
  EXPECT_EQ(S.Read(&B, 1), 0);
  EXPECT_EQ(Dst.str(), "abc");
}

// A std::streambuf that reads from or swallows into a string and has no positions.
class TNoSeekBuf : public std::streambuf {
 public:
  // The get area covers the whole string. With seekoff not overridden, std::streambuf reports
  // every position request as failed.
  explicit TNoSeekBuf(std::string Data) : FData(std::move(Data)) {
    setg(FData.data(), FData.data(), FData.data() + FData.size());
  }

 protected:
  // Every character is accepted and dropped, so writes succeed without storing anything.
  int_type overflow(int_type C) override { return traits_type::not_eof(C); }

 private:
  std::string FData;
};

// Whatever a stream under test needs to stay alive: files, pipe ends, std::streams.
struct TStreamHolder {
  // Each field outlives the stream the Make lambdas build over it.
  test::TempDir Dir;
  std::istringstream In{"abcdef"};
  std::ostringstream Out;
  TNoSeekBuf NoSeek{"abcdef"};
  std::istream NoSeekIn{&NoSeek};
  std::ostream NoSeekOut{&NoSeek};
  int PipeRead = -1;
  int PipeWrite = -1;

  TStreamHolder() {
    test::WriteFile(Dir.File("s.bin"), "abcdef");
    int Fds[2];
    if (::pipe(Fds) != 0) throw std::runtime_error("pipe");
    PipeRead = Fds[0];
    PipeWrite = Fds[1];
    // The pipe is filled up front, so its read end has data without blocking.
    if (::write(PipeWrite, "abcdef", 6) != 6) throw std::runtime_error("pipe write");
  }
  ~TStreamHolder() {
    ::close(PipeRead);
    ::close(PipeWrite);
  }
};

struct TQueryCase {
  const char* Name;
  std::function<std::unique_ptr<TStream>(TStreamHolder&)> Make;
  bool Seekable;
  // nullopt means UnreadMemory must be empty.
  std::optional<std::string> Memory;  // the unread bytes of a fresh stream, when held in memory
};

// Every stream class: a fresh stream over "abcdef" (an output stream: empty), its CanSeek, and
// its UnreadMemory.
const std::vector<TQueryCase>& QueryCases() {
  // Built once. A fresh TStreamHolder per case keeps the shared cases from sharing state.
  static const std::vector<TQueryCase> Cases = {
      {"memory",
       [](TStreamHolder&) {
         auto M = std::make_unique<TMemoryStream>();
         M->WriteBuffer("abcdef", 6);
         M->SetPosition(0);
         return std::unique_ptr<TStream>(std::move(M));
       },
       true, "abcdef"},
      {"string", [](TStreamHolder&) { return std::make_unique<TStringStream>("abcdef"); }, true,
       "abcdef"},
      {"file",
       [](TStreamHolder& H) {
         return std::make_unique<TFileStream>(FromUtf8(H.Dir.File("s.bin")), fmOpenRead);
       },
       true, std::nullopt},
      {"pipe read end",
       [](TStreamHolder& H) { return std::make_unique<THandleStream>(H.PipeRead); }, false,
       std::nullopt},
      {"pipe write end",
       [](TStreamHolder& H) { return std::make_unique<THandleStream>(H.PipeWrite); }, false,
       std::nullopt},
      {"closed handle", [](TStreamHolder&) { return std::make_unique<THandleStream>(-1); }, false,
       std::nullopt},
      {"istream adapter", [](TStreamHolder& H) { return std::make_unique<TIStreamAdapter>(H.In); },
       true, std::nullopt},
      {"istream adapter without positions",
       [](TStreamHolder& H) { return std::make_unique<TIStreamAdapter>(H.NoSeekIn); }, false,
       std::nullopt},
      {"ostream adapter", [](TStreamHolder& H) { return std::make_unique<TOStreamAdapter>(H.Out); },
       true, std::nullopt},
      {"ostream adapter without positions",
       [](TStreamHolder& H) { return std::make_unique<TOStreamAdapter>(H.NoSeekOut); }, false,
       std::nullopt},
  };
  return Cases;
}

TEST(StreamQueries, CanSeekTellsWhetherPositionRaises) {
  for (const TQueryCase& C : QueryCases()) {
    TStreamHolder H;
    const auto S = C.Make(H);
    // CanSeek is asked before and after Position to show that the answer does not change.
    EXPECT_EQ(S->CanSeek(), C.Seekable) << C.Name;
    if (C.Seekable) {
      EXPECT_EQ(S->Position(), 0) << C.Name;
      EXPECT_NO_THROW(S->Size()) << C.Name;
    } else {
      EXPECT_THROW(S->Position(), EStreamError) << C.Name;
      EXPECT_THROW(S->Size(), EStreamError) << C.Name;
    }
    EXPECT_EQ(S->CanSeek(), C.Seekable) << C.Name << ": asking again";
  }
}

// Stream classes written before CanSeek existed: one over a fixed block that seeks, one that
// only counts the bytes it is given and refuses to seek.
class TOldSeekingStream : public TStream {
 public:
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t Count) override { return Count; }
  // The end is taken as 100.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    FPos = (Origin == soBeginning ? 0 : Origin == soCurrent ? FPos : 100) + Offset;
    return FPos;
  }
  // Starts at 7, so a query that moved the position would show.
  int64_t FPos = 7;
};

class TOldCountingStream : public TStream {
 public:
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t Count) override { return Count; }
  int64_t Seek(int64_t, TSeekOrigin) override { throw EStreamError(u"no seeking"); }
};

TEST(StreamQueries, ClassesThatDoNotAnswerCanSeekGetTheAnswerFromTheirSeek) {
  TOldSeekingStream Seeking;
  EXPECT_TRUE(Seeking.CanSeek());
  // CanSeek is derived from Seek, yet the position must end where it was.
  EXPECT_EQ(Seeking.FPos, 7);  // asking moved nothing
  EXPECT_FALSE(TOldCountingStream().CanSeek());
}

TEST(StreamQueries, UnreadMemoryIsWhatReadWouldDeliver) {
  for (const TQueryCase& C : QueryCases()) {
    TStreamHolder H;
    const auto S = C.Make(H);
    const auto Unread = [&] {
      const std::span<const uint8_t> V = S->UnreadMemory();
      return std::string(reinterpret_cast<const char*>(V.data()), V.size());
    };
    EXPECT_EQ(Unread(), C.Memory.value_or("")) << C.Name;
    // Only memory-backed streams go on. For the rest the empty view was checked above.
    if (!C.Memory) continue;
    char B[2];
    S->ReadBuffer(B, 2);
    // Reading two bytes moves the view's start past "ab".
    EXPECT_EQ(Unread(), "cdef") << C.Name;
    // Taking bytes from the view and seeking past them is the same as reading them.
    S->Seek(3, soCurrent);
    EXPECT_EQ(Unread(), "f") << C.Name;
    EXPECT_EQ(ReadAll(*S), "f") << C.Name;
    EXPECT_TRUE(S->UnreadMemory().empty()) << C.Name << ": at the end";
    S->SetPosition(10);
    EXPECT_TRUE(S->UnreadMemory().empty()) << C.Name << ": beyond the end";
    S->SetPosition(5);
    // "XY" over "f" at 5 extends the data to "abcdeXY", so from 4 the view is "eXY".
    S->WriteBuffer("XY", 2);
    S->SetPosition(4);
    EXPECT_EQ(Unread(), "eXY") << C.Name << ": after a write";
  }
}

TEST(StreamQueries, AdaptersAnswerForTheStateOfTheirStream) {
  std::istringstream In("ab");
  TIStreamAdapter I(In);
  EXPECT_EQ(ReadAll(I), "ab");
  EXPECT_TRUE(In.eof());
  // Reading to the end set eof on the std::istream, yet the adapter still seeks.
  EXPECT_TRUE(I.CanSeek());  // Seek clears the end-of-file state first
  EXPECT_EQ(I.Position(), 2);
  // A bad or failed std::stream makes CanSeek false and Position raise.
  In.setstate(std::ios::badbit);
  EXPECT_FALSE(I.CanSeek());
  EXPECT_THROW(I.Position(), EStreamError);

  std::ostringstream Out;
  TOStreamAdapter O(Out);
  Out.setstate(std::ios::failbit);  // a failed write
  EXPECT_FALSE(O.CanSeek());
  EXPECT_THROW(O.Position(), EStreamError);
}

TEST(Stream, CopyFromCopiesCountOrEverything) {
  TStringStream Src("abcdef");
  TMemoryStream Dst;
  Src.SetPosition(2);
  // Three bytes from position 2: "cde".
  EXPECT_EQ(Dst.CopyFrom(Src, 3), 3);
  // The source is rewound and all 6 bytes are appended, giving "cdeabcdef".
  EXPECT_EQ(Dst.CopyFrom(Src, 0), 6);  // 0: the whole source from its start
  Dst.SetPosition(0);
  EXPECT_EQ(ReadAll(Dst), "cdeabcdef");
  Src.SetPosition(5);
  // Only one byte remains at 5, so a count of 2 raises.
  EXPECT_THROW(Dst.CopyFrom(Src, 2), EReadError);
}

TEST(MemoryStream, FileRoundTrip) {
  test::TempDir D;
  const String Name = FromUtf8(D.File("m.bin"));
  TMemoryStream M;
  M.WriteBuffer("xyz", 3);
  M.SaveToFile(Name);
  TMemoryStream N;
  // LoadFromFile leaves the position at 0, so ReadAll sees every byte.
  N.LoadFromFile(Name);
  EXPECT_EQ(N.Size(), 3);
  EXPECT_EQ(N.Position(), 0);
  EXPECT_EQ(ReadAll(N), "xyz");
}

}  // namespace
}  // namespace qbl
