// SPDX-License-Identifier: MIT
// Fuzzes the regular-expression compiler and matcher with a bound on the work per input: the
// first byte chooses IgnoreCase and SearchStartPos, the rest up to the first LF is the pattern,
// and the rest after it is repeated to a subject of at least 2048 characters. A search must do
// work linear in tokens x subject length (times the longest literal), so that quadratic
// behaviour is a finding: the search counts its token tests and scanned characters, and a bound
// on the processor time of the thread backs that count up (not wall time, which a loaded machine
// stretches without the search doing more). The two matches after the first are walked as
// `qbl grep -o` does, each bounded alike. The bytes after the pattern, read as UTF-8 lines, are
// also searched as `qbl grep` does, with and without the literal prefilter: the selected lines
// must be the same.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "qbl/filesys/linegrep_internal.h"
#include "qbl/stringl/grep_internal.h"
#include "qbl/stringl/stringl.h"

namespace {

constexpr std::size_t kSubjectLength = 2048;
// Work per token, subject position and literal character; linear searches stay below 8.
constexpr int64_t kWorkPerStep = 32;
constexpr auto kTimeBound = std::chrono::seconds(1);

// The processor time this thread has used.
std::chrono::nanoseconds ThreadTime() {
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return std::chrono::seconds(T.tv_sec) + std::chrono::nanoseconds(T.tv_nsec);
}

qbl::String Repeated(const qbl::String& Unit) {
  qbl::String S = Unit;
  while (!Unit.empty() && S.size() < kSubjectLength) S += S;
  return S;
}

// The most work a linear search of Subject with G's pattern may take.
int64_t WorkBound(const qbl::TGrep& G, const qbl::String& Subject) {
  int64_t Longest = 1;
  for (int32_t K = 1; K <= G.NrOfRegExpTokens(); ++K) {
    Longest = std::max<int64_t>(Longest, G.GetRegExpToken(K).NumChars);
  }
  return kWorkPerStep * (G.NrOfRegExpTokens() + 1) * (static_cast<int64_t>(Subject.size()) + 2) *
             Longest +
         1024;
}

bool BoundedMatch(qbl::TGrep& Grep, const qbl::String& Subject, int32_t& Pos) {
  int64_t Work = 0;
  qbl::detail::GrepSearchMode Mode;
  Mode.Work = &Work;
  const auto Begin = ThreadTime();
  const bool Found = qbl::detail::GrepSearch(Grep, Subject, Pos, Mode);
  const auto Took = ThreadTime() - Begin;
  const int64_t Bound = WorkBound(Grep, Subject);
  if (Work > Bound || Took > kTimeBound) {
    std::fprintf(stderr, "search of %zu characters from %d: work %lld (bound %lld), %lld ms\n",
                 Subject.size(), Grep.SearchStartPos(), static_cast<long long>(Work),
                 static_cast<long long>(Bound),
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(Took).count()));
    std::abort();
  }
  return Found;
}

// The numbers of the lines of Text that G selects, each line decoded and matched alone.
std::vector<int64_t> PlainLines(qbl::TGrep& G, std::string_view Text, bool Invert) {
  std::vector<int64_t> Numbers;
  int64_t Number = 0;
  while (!Text.empty()) {
    const std::size_t Nl = Text.find('\n');
    std::string_view Line = Text.substr(0, Nl);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    ++Number;
    int32_t Pos = 0;
    G.SetSearchStartPos(1);
    if (G.MatchString(qbl::FromUtf8(Line), Pos) != Invert) Numbers.push_back(Number);
    if (Nl == std::string_view::npos) break;
    Text.remove_prefix(Nl + 1);
  }
  return Numbers;
}

// The same through the line selection of `qbl grep`, fed in two blocks cut after an LF.
std::vector<int64_t> FastLines(qbl::TGrep& G, std::string_view Text, bool Invert) {
  std::vector<int64_t> Numbers;
  qbl::detail::TLineGrep Lines(G, Invert, true);
  const auto Use = [&](const qbl::detail::TGrepLine& L) { Numbers.push_back(L.Number); };
  const std::size_t Cut = Text.find('\n', Text.size() / 2);
  const std::size_t Split = Cut == std::string_view::npos ? Text.size() : Cut + 1;
  Lines.Scan(Text.substr(0, Split), Use);
  Lines.Scan(Text.substr(Split), Use);
  return Numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Flags = Data[0];
  const qbl::String Input = qbl::fuzz::BytesAsText(Data + 1, Size - 1);
  const std::size_t Cut = Input.find(u'\n');
  const qbl::String Pattern = Input.substr(0, Cut);
  const qbl::String Subject =
      Cut == qbl::String::npos ? qbl::String() : Repeated(Input.substr(Cut + 1));

  qbl::TGrep Grep;
  Grep.SetStopOnError(false);
  Grep.SetIgnoreCase((Flags & 1) != 0);
  Grep.SetRegExp(Pattern);
  Grep.SetSearchStartPos((Flags >> 1) % 8);
  const std::string_view Bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  if (const std::size_t LineCut = Bytes.find('\n'); LineCut != std::string_view::npos) {
    const std::string_view Text = Bytes.substr(LineCut + 1);
    const bool Invert = (Flags & 0x10) != 0;
    qbl::TGrep Lines;
    Lines.SetStopOnError(false);
    Lines.SetIgnoreCase((Flags & 1) != 0);
    Lines.SetRegExp(Pattern);
    qbl::fuzz::Check(FastLines(Lines, Text, Invert) == PlainLines(Lines, Text, Invert));
  }

  int32_t Pos = 0;
  if (!BoundedMatch(Grep, Subject, Pos)) return 0;

  // The next matches, each searched from behind the last one.
  const auto End = static_cast<int32_t>(Subject.size()) + 1;
  for (int I = 0; I < 2; ++I) {
    const int32_t Next = std::max(Grep.MatchEndPos(), Pos) + 1;
    if (Pos < Grep.SearchStartPos() || Next > End) break;
    Grep.SetSearchStartPos(Next);
    if (!BoundedMatch(Grep, Subject, Pos)) break;
  }
  return 0;
}
