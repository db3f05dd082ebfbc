// SPDX-License-Identifier: MIT
// Benchmarks of the dstruct hot paths on one 64 MiB buffer, against the peers a user would pick
// otherwise: CRC-32 against ISA-L, libdeflate and zlib, SHA-1 against OpenSSL, the string counter against
// absl::flat_hash_map and std::unordered_map; ASCII85 and the run-length coder against their
// throughput goals. Before measuring, the program checks that qbl and the peers compute the same
// results (exit status 1 when not). The ratios (of processor time, which other load on the
// machine disturbs least) are printed after the table. A 256 MiB buffer gives the same rates but
// makes the run take about a minute.
#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>
#include <isa-l/crc.h>
#include <libdeflate.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "qbl/dstruct/checksum_internal.h"
#include "qbl/dstruct/dstruct.h"
#include "support/ratio_reporter.h"
#include "support/workload.h"

namespace {

using qbl::String;
using qbl::TBytes;
using qbl::bench::NextRandom;

// Every benchmark in this file, and the agreement check, works on buffers of this size.
constexpr std::size_t kBufferSize = std::size_t{64} << 20;
// Block size of the run-length coder, both for its internal buffer and for the pieces fed to it.
constexpr std::size_t kChunk = std::size_t{1} << 16;

// Random bytes: no runs to speak of, so the worst case of the run-length coder.
const TBytes& RandomData() {
  // Filled 8 bytes at a time; kBufferSize is a multiple of 8, so the last memcpy ends exactly at
  // the end.
  static const TBytes Data = [] {
    TBytes B(kBufferSize);
    uint64_t State = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < B.size(); i += 8) {
      const uint64_t v = NextRandom(State);
      std::memcpy(B.data() + i, &v, 8);
    }
    return B;
  }();
  return Data;
}

// Runs of 1 to 64 equal bytes: what the run-length coder is for.
const TBytes& RunData() {
  static const TBytes Data = [] {
    TBytes B(kBufferSize);
    uint64_t State = 12345;
    // Each run takes its length, 1 to 64, from the bits above the low 8 and its byte value from
    // the low 8 bits. The last run is clipped to the bytes left.
    for (std::size_t i = 0; i < B.size();) {
      const uint64_t v = NextRandom(State);
      const std::size_t Run = std::min<std::size_t>(1 + (v >> 8) % 64, B.size() - i);
      std::memset(B.data() + i, static_cast<int>(v & 0xFF), Run);
      i += Run;
    }
    return B;
  }();
  return Data;
}

void SetBytes(benchmark::State& State, std::size_t PerIteration) {
  // Sets the byte count for the rate column: iterations times the bytes of one iteration.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(PerIteration));
}

// ---------------------------------------------------------------------------------------------
// CRC-32 and CRC-16

void BM_Crc32_qbl(benchmark::State& State) {
  const TBytes& D = RandomData();
  // qbl starts from 0xFFFFFFFF and returns the register without the final inversion; ResultsAgree
  // inverts it before comparing with the peers, which start from 0.
  for (auto _ : State) benchmark::DoNotOptimize(qbl::CRC32Update(0xFFFFFFFFu, D));
  SetBytes(State, D.size());
}

void BM_Crc32_qbl_clmul128(benchmark::State& State) {
  const TBytes& D = RandomData();
  for (auto _ : State) {
    benchmark::DoNotOptimize(qbl::detail::Crc32Clmul(0xFFFFFFFFu, D.data(), D.size()));
  }
  SetBytes(State, D.size());
}

void BM_Crc32_qbl_slice8(benchmark::State& State) {
  const TBytes& D = RandomData();
  for (auto _ : State) {
    benchmark::DoNotOptimize(qbl::detail::Crc32Slice8(0xFFFFFFFFu, D.data(), D.size()));
  }
  SetBytes(State, D.size());
}

void BM_Crc32_isal(benchmark::State& State) {
  const TBytes& D = RandomData();
  // ISA-L's reflected gzip CRC-32, started from 0 like libdeflate and zlib below.
  for (auto _ : State) benchmark::DoNotOptimize(crc32_gzip_refl(0, D.data(), D.size()));
  SetBytes(State, D.size());
}

void BM_Crc32_libdeflate(benchmark::State& State) {
  const TBytes& D = RandomData();
  for (auto _ : State) benchmark::DoNotOptimize(libdeflate_crc32(0, D.data(), D.size()));
  SetBytes(State, D.size());
}

void BM_Crc32_zlib(benchmark::State& State) {
  const TBytes& D = RandomData();
  for (auto _ : State) benchmark::DoNotOptimize(crc32_z(0, D.data(), D.size()));
  SetBytes(State, D.size());
}

void BM_Crc16_qbl(benchmark::State& State) {
  const TBytes& D = RandomData();
  for (auto _ : State) benchmark::DoNotOptimize(qbl::CRC16Update(0, D));
  SetBytes(State, D.size());
}

// ---------------------------------------------------------------------------------------------
// SHA-1

void BM_Sha1_qbl(benchmark::State& State) {
  const TBytes& D = RandomData();
  for (auto _ : State) {
    // A fresh hasher each iteration, so the finishing steps of Digest are timed too.
    qbl::TSHA1Hasher H;
    H.Update(D);
    benchmark::DoNotOptimize(H.Digest());
  }
  SetBytes(State, D.size());
}

void BM_Sha1_OpenSSL(benchmark::State& State) {
  const TBytes& D = RandomData();
  unsigned char Digest[SHA_DIGEST_LENGTH];
  for (auto _ : State) {
    // OpenSSL's one-shot SHA-1 into a fixed digest buffer that is reused across iterations.
    SHA1(D.data(), D.size(), Digest);
    benchmark::DoNotOptimize(Digest);
  }
  SetBytes(State, D.size());
}

// ---------------------------------------------------------------------------------------------
// ASCII85 through memory streams (the output stream is sized once, so no growth is timed)

const std::string& Ascii85Text() {
  // The encoded form of the random buffer, made once and used as the decode input; it is built
  // through a string stream over a copy of the data.
  static const std::string Text = [] {
    qbl::TStringStream In(std::string(RandomData().begin(), RandomData().end())), Out;
    qbl::EncodeASCII85(In, Out);
    return Out.DataString();
  }();
  return Text;
}

void BM_Ascii85_encode(benchmark::State& State) {
  qbl::TMemoryStream In, Out;
  In.WriteBuffer(RandomData().data(), static_cast<int64_t>(RandomData().size()));
  // ASCII85 turns each 4 bytes into at most 5 characters. 64 MiB thus needs at most 80 MiB, plus
  // 16 bytes of room for the tail.
  Out.SetSize(static_cast<int64_t>(RandomData().size() / 4 * 5 + 16));
  for (auto _ : State) {
    // Both positions go back to 0 each iteration, so Out is overwritten in place and never grows.
    In.SetPosition(0);
    Out.SetPosition(0);
    qbl::EncodeASCII85(In, Out);
  }
  SetBytes(State, RandomData().size());
}

void BM_Ascii85_decode(benchmark::State& State) {
  const std::string& Text = Ascii85Text();
  qbl::TMemoryStream In, Out;
  In.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
  Out.SetSize(static_cast<int64_t>(RandomData().size()));
  for (auto _ : State) {
    In.SetPosition(0);
    Out.SetPosition(0);
    // The decoder's return value is kept so the call cannot be dropped.
    benchmark::DoNotOptimize(qbl::DecodeASCII85(In, Out));
  }
  SetBytes(State, RandomData().size());  // bytes of binary data produced
}

// ---------------------------------------------------------------------------------------------
// Run-length coder, 64 KiB blocks in and out

// Encodes or decodes In in 64 KiB pieces into Out (resized to fit); returns the output length.
std::size_t RunRle(const TBytes& In, bool Encode, TBytes& Out) {
  // The coder's buffer length equals kChunk, which is why each drained block below is put out as
  // exactly kChunk bytes.
  qbl::TRLEncoder Rle;
  Rle.SetBufLeng(static_cast<int32_t>(kChunk));
  TBytes Block(kChunk);
  std::size_t Used = 0;
  auto Put = [&](std::size_t n) {
    // Out grows to twice the space needed; because callers reuse Out, growth happens at most in
    // the first iterations.
    if (Used + n > Out.size()) Out.resize(2 * (Used + n));
    std::memcpy(Out.data() + Used, Block.data(), n);
    Used += n;
  };
  for (std::size_t i = 0; i < In.size(); i += kChunk) {
    const std::span<const uint8_t> Piece(In.data() + i, std::min(kChunk, In.size() - i));
    // Encode and Decode report whether a full buffer is waiting. Only then are whole blocks taken
    // out, for as long as at least BufLeng bytes wait.
    const bool Full = Encode ? Rle.Encode(Piece, static_cast<int32_t>(Piece.size()))
                             : Rle.Decode(Piece, static_cast<int32_t>(Piece.size()));
    if (!Full) continue;
    while (Rle.BytesWaiting() >= Rle.BufLeng()) {
      Rle.GetResult(Block);
      Put(kChunk);
    }
  }
  // After the last piece, encoding adds the final partial block that Finish returns. In both modes
  // FlushDecoded is then drained until it returns 0.
  if (Encode) Put(static_cast<std::size_t>(Rle.Finish(Block)));
  while (const int32_t n = Rle.FlushDecoded(Block)) Put(static_cast<std::size_t>(n));
  // The count of bytes written; Out itself may be longer.
  return Used;
}

const TBytes& Encoded(const TBytes& Plain) {
  // Keyed by the address of the plain buffer, so each input is encoded once and later calls reuse
  // the result.
  static std::map<const TBytes*, TBytes> Cache;
  TBytes& E = Cache[&Plain];
  // RunRle grows E through Put; the resize trims it to the encoded length.
  if (E.empty()) E.resize(RunRle(Plain, true, E));
  return E;
}

void RleEncode(benchmark::State& State, const TBytes& In) {
  // Out starts at one eighth more than the input so that Put rarely needs to grow it.
  TBytes Out(In.size() + In.size() / 8);
  for (auto _ : State) benchmark::DoNotOptimize(RunRle(In, true, Out));
  SetBytes(State, In.size());
}

void RleDecode(benchmark::State& State, const TBytes& Plain) {
  const TBytes& In = Encoded(Plain);
  // Decoding yields the plain data back, so the plain size fits the output.
  TBytes Out(Plain.size());
  for (auto _ : State) benchmark::DoNotOptimize(RunRle(In, false, Out));
  SetBytes(State, Plain.size());  // bytes of plain data produced
}

void BM_Rle_encode_random(benchmark::State& S) {
  RleEncode(S, RandomData());
}
void BM_Rle_decode_random(benchmark::State& S) {
  RleDecode(S, RandomData());
}
void BM_Rle_encode_runs(benchmark::State& S) {
  RleEncode(S, RunData());
}
void BM_Rle_decode_runs(benchmark::State& S) {
  RleDecode(S, RunData());
}

// ---------------------------------------------------------------------------------------------
// String counter: 1 000 000 additions of 100 000 distinct strings

const std::vector<String>& Words() {
  static const std::vector<String> W = [] {
    std::vector<String> Distinct;
    // i * 7919 differs for each i, so the 100 000 strings are distinct; for example i = 2 gives
    // "word-15838".
    for (int i = 0; i < 100'000; ++i) Distinct.push_back(u"word-" + qbl::IntToStr(i * 7919));
    std::vector<String> All;
    uint64_t State = 99;
    // 1 000 000 picks, with repeats, from the distinct strings.
    for (int i = 0; i < 1'000'000; ++i)
      All.push_back(Distinct[NextRandom(State) % Distinct.size()]);
    return All;
  }();
  return W;
}

void BM_StringAccu_qbl(benchmark::State& State) {
  const auto& W = Words();
  for (auto _ : State) {
    // A fresh counter each iteration, so insertion of new strings is timed along with increments.
    qbl::TStringAccu Accu;
    for (const String& S : W) Accu.Add(S);
    benchmark::DoNotOptimize(Accu.Size());
  }
  // Items are additions: iterations times 1 000 000.
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * W.size()));
}

void BM_StringAccu_flat_hash_map(benchmark::State& State) {
  const auto& W = Words();
  for (auto _ : State) {
    absl::flat_hash_map<String, int32_t> Counts;
    // operator[] inserts 0 for a new string and the increment makes it 1.
    for (const String& S : W) ++Counts[S];
    benchmark::DoNotOptimize(Counts.size());
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * W.size()));
}

void BM_StringAccu_unordered_map(benchmark::State& State) {
  const auto& W = Words();
  for (auto _ : State) {
    std::unordered_map<String, int32_t> Counts;
    for (const String& S : W) ++Counts[S];
    benchmark::DoNotOptimize(Counts.size());
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * W.size()));
}

// Times are shown in milliseconds, with at least 0.3 s of measuring per benchmark.
#define QBL_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MinTime(0.3)
QBL_BENCH(BM_Crc32_qbl);
QBL_BENCH(BM_Crc32_qbl_clmul128);
QBL_BENCH(BM_Crc32_qbl_slice8);
QBL_BENCH(BM_Crc32_isal);
QBL_BENCH(BM_Crc32_libdeflate);
QBL_BENCH(BM_Crc32_zlib);
QBL_BENCH(BM_Crc16_qbl);
QBL_BENCH(BM_Sha1_qbl);
QBL_BENCH(BM_Sha1_OpenSSL);
QBL_BENCH(BM_Ascii85_encode);
QBL_BENCH(BM_Ascii85_decode);
QBL_BENCH(BM_Rle_encode_random);
QBL_BENCH(BM_Rle_decode_random);
QBL_BENCH(BM_Rle_encode_runs);
QBL_BENCH(BM_Rle_decode_runs);
QBL_BENCH(BM_StringAccu_qbl);
QBL_BENCH(BM_StringAccu_flat_hash_map);
QBL_BENCH(BM_StringAccu_unordered_map);

// ---------------------------------------------------------------------------------------------
// Agreement of qbl and the peers on the benchmark inputs

// Prints what disagrees; true when everything agrees.
bool ResultsAgree() {
  bool Agree = true;
  // Every check runs even after one fails, so all disagreements are printed.
  auto Check = [&](bool Same, const char* What) {
    if (!Same) std::printf("DISAGREEMENT: %s\n", What);
    Agree = Agree && Same;
  };
  const TBytes& D = RandomData();
  // The final inversion turns the qbl register into the finished CRC that the peers return.
  const uint32_t Crc = qbl::CRC32Update(0xFFFFFFFFu, D) ^ 0xFFFFFFFFu;
  Check(Crc == crc32_gzip_refl(0, D.data(), D.size()), "CRC-32 of qbl and ISA-L");
  Check(Crc == libdeflate_crc32(0, D.data(), D.size()), "CRC-32 of qbl and libdeflate");
  Check(Crc == crc32_z(0, D.data(), D.size()), "CRC-32 of qbl and zlib");
  qbl::TSHA1Hasher H;
  H.Update(D);
  const auto Ours = H.Digest();
  unsigned char Theirs[SHA_DIGEST_LENGTH];
  SHA1(D.data(), D.size(), Theirs);
  // The digests must match in length and in every byte.
  Check(Ours.size() == sizeof Theirs && std::memcmp(Ours.data(), Theirs, sizeof Theirs) == 0,
        "SHA-1 of qbl and OpenSSL");
  qbl::TStringAccu Accu;
  absl::flat_hash_map<String, int32_t> Counts;
  for (const String& S : Words()) {
    Accu.Add(S);
    ++Counts[S];
  }
  bool SameCounts = Accu.Size() == static_cast<int32_t>(Counts.size());
  // Entries are numbered from 1. With equal sizes, finding each qbl string in the map with the
  // same count shows that both counted the same strings alike.
  for (int32_t i = 1; SameCounts && i <= Accu.Size(); ++i) {
    const auto It = Counts.find(Accu.GetString(i));
    SameCounts = It != Counts.end() && It->second == Accu.GetCount(i);
  }
  Check(SameCounts, "string counts of TStringAccu and absl::flat_hash_map");
  return Agree;
}

}  // namespace

int main(int argc, char** argv) {
  // The check runs before any benchmark; on disagreement nothing is measured and the exit status
  // is 1.
  if (!ResultsAgree()) return 1;
  std::printf("qbl and the peers agree on CRC-32, SHA-1 and the string counts\n");
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  auto Ratio = [&](const char* What, const char* Ours, const char* Peer, const char* Goal) {
    Reporter.PrintSpeed(What, Ours, Peer, Goal);
  };
  auto Rate = [&](const char* What, const char* Ours, double Bytes, const char* Goal) {
    // Seconds yields nothing for a benchmark that did not run, and then the line is left out.
    if (const auto A = Reporter.Seconds(Ours)) {
      // Bytes per second in units of 10^9: for example, 67 108 864 bytes in 0.05 s give 1.34 GB/s.
      std::printf("%-34s %6.2f GB/s (goal: %s)\n", What, Bytes / *A / 1e9, Goal);
    }
  };
  // Names the CRC-32 path in order of preference (512-bit carry-less multiplication, then
  // carry-less multiplication, then slicing-by-8) and whether SHA-1 uses the SHA instructions.
  std::printf("\nOn a buffer of %zu MiB, processor time; CRC-32 %s, SHA-1 %s\n", kBufferSize >> 20,
              qbl::detail::HaveVpclmulCrc32() ? "by carry-less multiplication on 512-bit registers"
              : qbl::detail::HaveClmulCrc32() ? "by carry-less multiplication"
                                              : "by slicing-by-8",
              qbl::detail::HaveShaNi() ? "with the SHA instructions" : "portable");
  // The decode rates use the size of the plain data too, since their byte counts are of binary
  // data produced.
  const double Size = static_cast<double>(kBufferSize);
  Ratio("CRC-32", "BM_Crc32_qbl", "BM_Crc32_isal", ">= 1.0x ISA-L");
  Ratio("CRC-32", "BM_Crc32_qbl", "BM_Crc32_libdeflate", ">= 1.0x libdeflate");
  Ratio("CRC-32", "BM_Crc32_qbl", "BM_Crc32_zlib", ">= 3x zlib");
  Ratio("CRC-32 (128-bit carry-less only)", "BM_Crc32_qbl_clmul128", "BM_Crc32_zlib", "none");
  Ratio("CRC-32 (slicing-by-8 fallback)", "BM_Crc32_qbl_slice8", "BM_Crc32_zlib", "none");
  Ratio("SHA-1", "BM_Sha1_qbl", "BM_Sha1_OpenSSL", ">= 1.0x OpenSSL");
  Ratio("TStringAccu.Add", "BM_StringAccu_qbl", "BM_StringAccu_flat_hash_map",
        ">= 1.0x absl::flat_hash_map");
  Ratio("TStringAccu.Add", "BM_StringAccu_qbl", "BM_StringAccu_unordered_map",
        ">= 0.5x std::unordered_map");
  Rate("ASCII85 encode", "BM_Ascii85_encode", Size, "1 GB/s");
  Rate("ASCII85 decode", "BM_Ascii85_decode", Size, "1 GB/s");
  Rate("RLE encode, random bytes", "BM_Rle_encode_random", Size, "0.5 GB/s");
  Rate("RLE decode, random bytes", "BM_Rle_decode_random", Size, "0.5 GB/s");
  Rate("RLE encode, runs of 1..64", "BM_Rle_encode_runs", Size, "0.5 GB/s");
  Rate("RLE decode, runs of 1..64", "BM_Rle_decode_runs", Size, "0.5 GB/s");
  Rate("CRC-16", "BM_Crc16_qbl", Size, "none");
  return 0;
}
