// SPDX-License-Identifier: MIT
// TGrep's pattern compiler: case folding, hexadecimal escapes and the token state machine.
#include <algorithm>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/stringl/grep.h"
#include "qbl/stringl/grep_internal.h"

namespace qbl {
namespace {

constexpr Char kMember = u'*';
constexpr Char kNonMember = u' ';
constexpr int32_t kMaxLiteral = 255;
constexpr Char kMaxSetCode = 255;

// Replaces every "\#hh" by the character with the hexadecimal code hh. A "\#" whose backslash is
// itself escaped («\\#41») is left alone. The search goes on after the produced character, so a
// produced backslash never starts a new escape.
String ReplaceHexEscapes(String P) {
  std::size_t From = 0;
  for (;;) {
    const std::size_t I = P.find(u"\\#", From);
    if (I == String::npos) return P;
    if (I > 0 && P[I - 1] == u'\\') {
      From = I + 2;
      continue;
    }
    const String Digits = P.substr(I + 2, 2);
    int32_t Pos = 1;
    const auto Code = static_cast<Char>(ScanHexNum(Digits, Pos));
    P.replace(I, 2 + Digits.size(), 1, Code);
    From = I + 1;
  }
}

// Where the compiler stands in the pattern. The token-level states read the next token; the
// inner ones read the inside of a set or group, or refuse everything after "$".
enum class CompileState : uint8_t {
  Start,         // nothing compiled yet
  AfterLiteral,  // after a literal run, an escaped character, "." or "^"
  SetStart,      // right after "["
  InSet,         // inside a set, after its first member
  AfterSet,      // after a closed set
  InGroup,       // inside a group
  AfterGroup,    // after a closed group
  AfterEol       // after "$"
};

// One run of the state machine over a folded, unescaped pattern.
class Compiler {
 public:
  Compiler(TRegExp& Table, int32_t& Count, const String& Pattern)
      : FTable(Table), FCount(Count), FPattern(Pattern) {}

  int32_t Run() {
    for (TGrepToken& T : FTable) {
      T.NumChars = 0;
      T.ValidFrom = 0;
    }
    FCount = 0;
    while (FPos < FPattern.size() && FError == kGrepNoError) Step(FPattern[FPos++]);
    return FError;
  }

 private:
  // The character after the current one, consumed; code 0 at the end of the pattern.
  Char Next() { return FPos < FPattern.size() ? FPattern[FPos++] : Char{0}; }

  TGrepToken& Last() { return FTable[static_cast<std::size_t>(FCount - 1)]; }

  // Adds a token (its Params keep what they held); false and error 10 when the table is full.
  bool NewToken(TGrepTokenAct Action, int32_t NumChars) {
    if (FCount == kGrepMaxTokens) {
      FError = kGrepTooComplex;
      return false;
    }
    ++FCount;
    Last().Action = Action;
    Last().NumChars = NumChars;
    return true;
  }

  void Literal(Char C) {
    if (NewToken(taNormal, 1)) Last().Params[1] = C;
  }

  // Adds C to the literal run or group that is the last token, or starts a literal.
  void Append(Char C) {
    if ((FCount == 0 || Last().Action != taNormal) && !NewToken(taNormal, 0)) return;
    TGrepToken& T = Last();
    if (T.NumChars == kMaxLiteral) {
      FError = kGrepTooComplex;
      return;
    }
    T.Params[static_cast<std::size_t>(++T.NumChars)] = C;
  }

  void NewSet() {
    if (NewToken(taSet, -1)) Last().Params.fill(kNonMember);
  }

  void AddMember(Char C) {
    if (C <= kMaxSetCode) Last().Params[C] = kMember;
    FRangeChar = C;
  }

  // Every code between the remembered character and End, either order, becomes a member.
  void AddRange(Char End) {
    const Char Lo = std::min(FRangeChar, End);
    const Char Hi = std::min(std::max(FRangeChar, End), kMaxSetCode);
    for (int32_t C = Lo; C <= Hi; ++C) Last().Params[static_cast<std::size_t>(C)] = kMember;
    FRangeChar = Lo;
  }

  void CloseSet() {
    if (FNegate) {
      for (Char& C : Last().Params) C = C == kMember ? kNonMember : kMember;
      FNegate = false;
    }
    FState = CompileState::AfterSet;
  }

  static TGrepTokenAct MultiplierKind(Char C) {
    return C == u'*' ? taMult0 : C == u'+' ? taMult1 : taOpti;
  }

  // A multiplier after a literal run, "." or "^": it takes the run's last character only.
  void MultiplierAfterLiteral(TGrepTokenAct Kind) {
    TGrepToken& T = Last();
    if (T.Action == taNormal && T.NumChars > 1) {
      const Char C = T.Params[static_cast<std::size_t>(T.NumChars)];
      if (FCount == kGrepMaxTokens) {
        FError = kGrepTooComplex;
        return;
      }
      --T.NumChars;
      NewToken(Kind, 1);
      Last().Params[1] = C;
    } else if (T.Action == taNormal) {
      T.Action = Kind;
    } else if (T.Action == taSet) {
      T.Action = Kind;
      T.NumChars = -1;
    } else if (T.Action == taAnyByte) {
      T.Action = Kind;
      T.NumChars = 0;
    } else {
      FError = kGrepMultiplier;
    }
  }

  // A multiplier after a closed set or group: it repeats the whole set or group.
  void MultiplierAfterSetOrGroup(TGrepTokenAct Kind) {
    TGrepToken& T = Last();
    if (T.Action == taNormal) {
      T.Action = Kind;
    } else if (T.Action == taSet) {
      T.Action = Kind;
      T.NumChars = -1;
    } else {
      FError = kGrepMultiplier;
    }
  }

  void Step(Char C) {
    switch (FState) {
      case CompileState::Start:
      case CompileState::AfterLiteral:
      case CompileState::AfterSet:
      case CompileState::AfterGroup:
        TokenLevel(C);
        break;
      case CompileState::SetStart:
        SetStart(C);
        break;
      case CompileState::InSet:
        SetInner(C);
        break;
      case CompileState::InGroup:
        GroupInner(C);
        break;
      case CompileState::AfterEol:
        FError = kGrepAfterEol;
        break;
    }
  }

  void TokenLevel(Char C) {
    switch (C) {
      case u'^':
        if (FState != CompileState::Start) {
          FError = kGrepCircumflex;
        } else if (NewToken(taBol, 0)) {
          FState = CompileState::AfterLiteral;
        }
        break;
      case u'$':
        if (FState == CompileState::Start) {
          FError = kGrepBadStart;
        } else if (NewToken(taEol, 0)) {
          FState = CompileState::AfterEol;
        }
        break;
      case u'.':
        if (NewToken(taAnyByte, 0)) FState = CompileState::AfterLiteral;
        break;
      case u'[':
        NewSet();
        FState = CompileState::SetStart;
        break;
      case u']':
        FError = kGrepSetBrackets;
        break;
      case u'(':
        NewToken(taNormal, 0);
        FState = CompileState::InGroup;
        break;
      case u')':
        FError = kGrepGroupBrackets;
        break;
      case u'*':
      case u'+':
      case u'?':
        if (FState == CompileState::Start) {
          FError = kGrepBadStart;
        } else if (FState == CompileState::AfterLiteral) {
          MultiplierAfterLiteral(MultiplierKind(C));
        } else {
          MultiplierAfterSetOrGroup(MultiplierKind(C));
        }
        break;
      case u'\\':
        OrdinaryChar(Next(), true);
        break;
      case u'-':
        if (FState == CompileState::AfterSet) {
          FError = kGrepMinus;
        } else {
          OrdinaryChar(C, false);
        }
        break;
      default:
        OrdinaryChar(C, false);
        break;
    }
  }

  // A literal character at token level: after a literal, "." or "^" it goes to Append (joining
  // the literal run that is the last token, if any); in the other states it starts a new literal.
  // An escaped character in a run, and any literal right after a set, also becomes the remembered
  // range start (which matters only for a range right after «[^»).
  void OrdinaryChar(Char C, bool Escaped) {
    if (FState == CompileState::AfterLiteral) {
      Append(C);
      if (Escaped) FRangeChar = C;
      return;
    }
    if (FState == CompileState::AfterSet) FRangeChar = C;
    Literal(C);
    FState = CompileState::AfterLiteral;
  }

  void SetStart(Char C) {
    switch (C) {
      case u']':
        FError = kGrepEmptySet;
        return;
      case u'-':
        FError = kGrepMinus;
        return;
      case u'^':
        FNegate = true;
        break;
      case u'\\':
        AddMember(Next());
        break;
      default:
        AddMember(C);
        break;
    }
    FState = CompileState::InSet;
  }

  void SetInner(Char C) {
    switch (C) {
      case u'-':
        AddRange(Next());
        break;
      case u'\\':
        AddMember(Next());
        break;
      case u']':
        CloseSet();
        break;
      case u'^':
        FError = kGrepSetCircumflex;
        break;
      default:
        AddMember(C);
        break;
    }
  }

  void GroupInner(Char C) {
    switch (C) {
      case u')':
        FState = CompileState::AfterGroup;
        break;
      case u'\\':
        Append(Next());
        break;
      case u'^':
        FError = kGrepCircumflex;
        break;
      default:
        Append(C);
        break;
    }
  }

  TRegExp& FTable;
  int32_t& FCount;
  const String& FPattern;
  std::size_t FPos = 0;
  int32_t FError = kGrepNoError;
  CompileState FState = CompileState::Start;
  bool FNegate = false;
  Char FRangeChar = u'A';
};

}  // namespace

int32_t TGrep::CompileRegExp(const String& Pattern) {
  const String P = ReplaceHexEscapes(FIgnoreCase ? AsciiLowerCase(Pattern) : Pattern);
  FLastError = Compiler(FRegExpTable, FNrOfTokens, P).Run();
  detail::BuildGrepPlan(*FPlan, FRegExpTable, FNrOfTokens, FIgnoreCase);
  return FLastError;
}

}  // namespace qbl
