// SPDX-License-Identifier: MIT
// Speed of TGrep on 200 000 lines against PCRE2 (16-bit, JIT-compiled), RE2 and std::regex with
// the same patterns, after checking that all of them find the same matches. The ratios (of
// processor time) are printed after the table: above 1, TGrep is faster.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <benchmark/benchmark.h>
#include <pcre2.h>
#include <re2/re2.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "qbl/stringl/stringl.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kLines = 200000;

// The same lines as 8-bit text (for RE2 and std::regex) and as UTF-16 (for TGrep and PCRE2):
// words of lower-case letters and digits, 20 to 60 characters, with a "needle" in about one line
// in a hundred.
struct Lines {
  std::vector<std::string> Narrow;
  std::vector<qbl::String> Wide;
};

// Finish reports this many items per iteration, so it must equal the number of lines TestLines
// builds; the summary in PeersAgree prints it as the total.
const Lines& TestLines() {
  // The lines are built once, on first use, and shared by PeersAgree and every benchmark; the
  // fixed seed gives the same lines on every run.
  static const Lines L = [] {
    std::mt19937 Gen(4711);
    const std::string Words[] = {"the",  "of",     "spectrum", "peak",  "b",
                                 "42",   "sample", "x7",       "and",   "baseline",
                                 "2024", "a",      "channel",  "noise", "fit"};
    Lines R;
    R.Narrow.reserve(kLines);
    R.Wide.reserve(kLines);
    for (int I = 0; I < kLines; ++I) {
      std::string S;
      // Len is a target of 20 to 60 characters, but the loop adds whole words until it is reached,
      // so a line can run past it: at 58 characters, " baseline" makes it 67.
      const std::size_t Len = 20 + Gen() % 41;
      while (S.size() < Len) {
        if (!S.empty()) S += ' ';
        // The ternary evaluates only the branch it picks, so a second random draw happens only for
        // a word that is not "needle".
        S += Gen() % 100 == 0 ? std::string("needle") : Words[Gen() % std::size(Words)];
      }
      R.Narrow.push_back(S);
    }
    // Each form of the text in one stretch of memory, as a reader would have it.
    for (const std::string& S : R.Narrow) R.Wide.push_back(qbl::FromUtf8(S));
    return R;
  }();
  return L;
}

// One pattern in both dialects: TGrep's inner multipliers are lazy, so the others get "*?".
struct PatternPair {
  const char16_t* Ours;
  const char* Perl;
};

// The index into this array is the benchmark argument (DenseRange(0, 3)) and the "/N" suffix that
// main looks up, so a new pattern also needs those ranges widened.
const PatternPair kPatterns[] = {
    {u"needle", "needle"},
    {u"[0-9]+", "[0-9]+"},
    {u"a.*b", "a.*?b"},
    {u"^the [a-z]+", "^the [a-z]+"},
};

// A match as 0-based start and end (exclusive); {-1, -1} for none.
using Span = std::pair<int64_t, int64_t>;

class Pcre2 {
 public:
  explicit Pcre2(const char* Pattern) {
    // The 8-bit pattern is widened character by character for the 16-bit library, which carries
    // over only ASCII patterns.
    const std::u16string P(Pattern, Pattern + std::char_traits<char>::length(Pattern));
    int Error = 0;
    PCRE2_SIZE Offset = 0;
    FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(P.c_str()), P.size(), 0, &Error, &Offset,
                          nullptr);
    pcre2_jit_compile(FCode, PCRE2_JIT_COMPLETE);
    // One match block is made per object and reused by every Find, so each result is copied out of
    // it before the next call.
    FData = pcre2_match_data_create_from_pattern(FCode, nullptr);
  }
  ~Pcre2() {
    pcre2_match_data_free(FData);
    pcre2_code_free(FCode);
  }
  Pcre2(const Pcre2&) = delete;
  Pcre2& operator=(const Pcre2&) = delete;

  Span Find(const qbl::String& S) const {
    // Rc is negative when nothing matches and 0 when the match block is too small; both give the
    // no-match span. Otherwise the first two ovector entries are the start and the exclusive end
    // of the whole match.
    const int Rc = pcre2_jit_match(FCode, reinterpret_cast<PCRE2_SPTR>(S.data()), S.size(), 0, 0,
                                   FData, nullptr);
    if (Rc <= 0) return {-1, -1};
    const PCRE2_SIZE* V = pcre2_get_ovector_pointer(FData);
    return {static_cast<int64_t>(V[0]), static_cast<int64_t>(V[1])};
  }

 private:
  pcre2_code* FCode = nullptr;
  pcre2_match_data* FData = nullptr;
};

Span FindTGrep(qbl::TGrep& G, const qbl::String& S) {
  int32_t Pos = 0;
  // MatchString reports the start in Pos, and Pos - 1 is taken as the 0-based start the peers
  // report; MatchEndPos is used unchanged as the end.
  if (!G.MatchString(S, Pos)) return {-1, -1};
  return {Pos - 1, G.MatchEndPos()};
}

Span FindRE2(const RE2& Re, const std::string& S) {
  re2::StringPiece M;
  if (!Re.Match(S, 0, S.size(), RE2::UNANCHORED, &M, 1)) return {-1, -1};
  // The start comes from the distance between the submatch and the start of the line.
  const int64_t Start = M.data() - S.data();
  return {Start, Start + static_cast<int64_t>(M.size())};
}

// Whether every peer finds the same match as TGrep on every line; prints the first difference.
bool PeersAgree() {
  const Lines& L = TestLines();
  bool Agree = true;
  for (const PatternPair& P : kPatterns) {
    qbl::TGrep G;
    G.SetRegExp(P.Ours);
    const Pcre2 Pc(P.Perl);
    const RE2 R(P.Perl);
    const std::regex Std(P.Perl);
    int64_t Found = 0;
    for (std::size_t I = 0; I < L.Wide.size(); ++I) {
      const Span Ours = FindTGrep(G, L.Wide[I]);
      std::smatch M;
      // The std::regex result is turned into the same Span form so that all three peers compare
      // with one equality test.
      const Span Std2 = std::regex_search(L.Narrow[I], M, Std)
                            ? Span{M.position(0), M.position(0) + M.length(0)}
                            : Span{-1, -1};
      const Span Peers[] = {Pc.Find(L.Wide[I]), FindRE2(R, L.Narrow[I]), Std2};
      const char* const kNames[] = {"PCRE2", "RE2", "std::regex"};
      for (int K = 0; K < 3; ++K) {
        if (Peers[K] == Ours) continue;
        std::printf("%s disagrees on %s in line %zu \"%s\": TGrep %lld..%lld, %s %lld..%lld\n",
                    kNames[K], P.Perl, I + 1, L.Narrow[I].c_str(),
                    static_cast<long long>(Ours.first), static_cast<long long>(Ours.second),
                    kNames[K], static_cast<long long>(Peers[K].first),
                    static_cast<long long>(Peers[K].second));
        Agree = false;
      }
      // Every disagreeing peer on a line is printed before the check stops, so at most three
      // messages appear.
      if (!Agree) return false;
      Found += Ours.first >= 0 ? 1 : 0;
    }
    std::printf("%-12s  all agree on %lld matching lines of %d\n", P.Perl,
                static_cast<long long>(Found), kLines);
  }
  return Agree;
}

// The matches counter holds the count from the last pass only, because each benchmark resets Found
// before every pass.
void Finish(benchmark::State& State, int64_t Found) {
  State.counters["matches"] = static_cast<double>(Found);
  State.SetItemsProcessed(State.iterations() * kLines);
}

void BM_TGrep(benchmark::State& State) {
  const Lines& L = TestLines();
  qbl::TGrep G;
  G.SetRegExp(kPatterns[State.range(0)].Ours);
  int64_t Found = 0;
  for (auto _ : State) {
    Found = 0;
    for (const qbl::String& S : L.Wide) {
      int32_t Pos = 0;
      Found += G.MatchString(S, Pos) ? 1 : 0;
      // The match end is read on every line, as FindTGrep and Pcre2::Find produce both ends, so
      // TGrep does the same work as the others.
      benchmark::DoNotOptimize(G.MatchEndPos());
    }
  }
  Finish(State, Found);
}

void BM_PCRE2_JIT(benchmark::State& State) {
  const Lines& L = TestLines();
  const Pcre2 P(kPatterns[State.range(0)].Perl);
  int64_t Found = 0;
  for (auto _ : State) {
    Found = 0;
    for (const qbl::String& S : L.Wide) Found += P.Find(S).first >= 0 ? 1 : 0;
  }
  Finish(State, Found);
}

void BM_RE2(benchmark::State& State) {
  const Lines& L = TestLines();
  const RE2 Re(kPatterns[State.range(0)].Perl);
  int64_t Found = 0;
  for (auto _ : State) {
    Found = 0;
    for (const std::string& S : L.Narrow) Found += FindRE2(Re, S).first >= 0 ? 1 : 0;
  }
  Finish(State, Found);
}

void BM_std_regex(benchmark::State& State) {
  const Lines& L = TestLines();
  const std::regex Re(kPatterns[State.range(0)].Perl);
  int64_t Found = 0;
  for (auto _ : State) {
    Found = 0;
    for (const std::string& S : L.Narrow) {
      std::smatch M;
      Found += std::regex_search(S, M, Re) ? 1 : 0;
    }
  }
  Finish(State, Found);
}

BENCHMARK(BM_TGrep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PCRE2_JIT)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RE2)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_regex)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // No time is measured unless every engine finds the same matches; otherwise the exit status is
  // 1.
  if (!PeersAgree()) return 1;
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\nspeed ratio (peer time / TGrep time; above 1 TGrep is faster):\n");
  std::printf("%-14s %10s %10s %10s\n", "pattern", "PCRE2-JIT", "RE2", "std::regex");
  for (int I = 0; I < static_cast<int>(std::size(kPatterns)); ++I) {
    const std::string N = "/" + std::to_string(I);
    const auto Ours = Reporter.Seconds("BM_TGrep" + N);
    // A pattern whose TGrep row is missing from the run is skipped; a missing peer prints "-".
    if (!Ours) continue;
    std::printf("%-14s", kPatterns[I].Perl);
    for (const char* Peer : {"BM_PCRE2_JIT", "BM_RE2", "BM_std_regex"}) {
      const auto T = Reporter.Seconds(Peer + N);
      if (T) {
        // Peer time over TGrep time: a peer at 12 ms against TGrep at 8 ms prints 1.50x.
        std::printf(" %9.2fx", *T / *Ours);
      } else {
        std::printf(" %10s", "-");
      }
    }
    std::printf("\n");
  }
  return 0;
}
