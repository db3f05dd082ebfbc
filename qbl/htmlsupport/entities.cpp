// SPDX-License-Identifier: MIT
// Conversion between characters and HTML entities.
#include <array>
#include <utility>

#include "qbl/htmlsupport/htmlsupport.h"

namespace qbl {
namespace {

// Index 0 of HTMLLat1Entities belongs to U+00A0. Each table position is the code minus this value.
constexpr Char kFirstLat1 = 0xA0;

// The entity of code 160 + Index as a string, "&nbsp;" ... "&yuml;".
const String& Lat1Entity(std::size_t Index) {
  // The table is converted once, on first use, in a static initialiser. Index must be below 96.
  static const std::array<String, 96> Entities = [] {
    std::array<String, 96> E;
    for (std::size_t I = 0; I < E.size(); ++I) E[I] = AnsiToString(HTMLLat1Entities[I]);
    return E;
  }();
  return Entities[Index];
}

bool IsAsciiDigit(Char C) {
  return C >= u'0' && C <= u'9';
}

bool IsAsciiAlnum(Char C) {
  return IsAsciiDigit(C) || (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// The code point of a numeric reference body ("65", "x41"), or 0 when malformed or out of range.
char32_t NumericReference(StringView Body) {
  const bool Hex = !Body.empty() && (Body[0] == u'x' || Body[0] == u'X');
  if (Hex) Body.remove_prefix(1);
  if (Body.empty()) return 0;
  char32_t Code = 0;
  for (const Char C : Body) {
    int Digit;
    if (IsAsciiDigit(C)) {
      Digit = C - u'0';
    } else if (Hex && ((C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F'))) {
      // OR-ing with 0x20 makes an ASCII letter lower case, so both 'F' and 'f' give 15.
      Digit = (C | 0x20) - u'a' + 10;
    } else {
      return 0;
    }
    Code = Code * (Hex ? 16 : 10) + static_cast<char32_t>(Digit);
    // Checking after each digit keeps a long run of digits from overflowing char32_t, because the
    // value never goes past 0x10FFFF × 16 + 15 before the test.
    if (Code > 0x10FFFF) return 0;
  }
  // A surrogate gives 0, the same as malformed input. Since 0 also means "malformed", "&#0;" stays
  // unchanged.
  if (Code >= 0xD800 && Code <= 0xDFFF) return 0;
  return Code;
}

String CodePointToString(char32_t Code) {
  if (Code <= 0xFFFF) return String(1, static_cast<Char>(Code));
  // This splits the code into a UTF-16 surrogate pair. For 0x1F600, the subtraction gives 0xF600;
  // the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is 0xDC00 + 0x200 = 0xDE00.
  Code -= 0x10000;
  return {static_cast<Char>(0xD800 + (Code >> 10)), static_cast<Char>(0xDC00 + (Code & 0x3FF))};
}

}  // namespace

String AnsiToHTMLEntity(Char C) {
  switch (C) {
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'&':
      return u"&amp;";
    case u'"':
      return u"&quot;";
    default:
      break;
  }
  // U+00E4 takes the table entry at index 0xE4 − 0xA0 = 68.
  if (C >= kFirstLat1 && C <= 0xFF) return Lat1Entity(C - kFirstLat1);
  return String(1, C);
}

String MakeStringHTMLCompatible(const String& S) {
  String Out;
  Out.reserve(S.size());
  // The apostrophe is encoded here and not in AnsiToHTMLEntity, so only this function turns it
  // into an entity.
  for (const Char C : S) Out += C == u'\'' ? String(u"&#39;") : AnsiToHTMLEntity(C);
  return Out;
}

String HTMLEntityToAnsi(const String& Entity) {
  // An entity needs at least three characters ("&", a name and ";"), so Body below is never empty.
  if (Entity.size() < 3 || Entity.front() != u'&' || Entity.back() != u';') return Entity;
  const StringView Body = StringView(Entity).substr(1, Entity.size() - 2);
  if (Body[0] == u'#') {
    const char32_t Code = NumericReference(Body.substr(1));
    return Code == 0 ? Entity : CodePointToString(Code);
  }
  static constexpr std::pair<StringView, Char> kBasic[] = {
      {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}};
  for (const auto& [Name, C] : kBasic) {
    if (Body == Name) return String(1, C);
  }
  // The comparison is against the whole entity, including "&" and ";", as a linear scan of the 96
  // entries.
  for (std::size_t I = 0; I < HTMLLat1Entities.size(); ++I) {
    if (Lat1Entity(I) == Entity) return String(1, static_cast<Char>(kFirstLat1 + I));
  }
  return Entity;
}

String ResolveHTMLEntities(const String& S) {
  String Out;
  Out.reserve(S.size());
  std::size_t I = 0;
  while (I < S.size()) {
    if (S[I] == u'&') {
      // An entity is "&", a name or "#" with digits, and ";"; the scan stops at anything else,
      // so every character is looked at a bounded number of times.
      std::size_t J = I + 1;
      // A "#" is allowed only right after "&". Letters and digits then follow, so "&#x41;" reaches
      // its ";".
      if (J < S.size() && S[J] == u'#') ++J;
      while (J < S.size() && IsAsciiAlnum(S[J])) ++J;
      if (J < S.size() && S[J] == u';') {
        const String Candidate = S.substr(I, J - I + 1);
        const String Resolved = HTMLEntityToAnsi(Candidate);
        // An unchanged result means the entity is unknown or malformed. Then only the "&" is
        // copied and the scan resumes at the next character, so in "&foo;&lt;" the second entity
        // still resolves.
        if (Resolved != Candidate) {
          Out += Resolved;
          // Scanning resumes after the ";". This is why "&amp;lt;" becomes "&lt;" and not "<".
          I = J + 1;
          continue;
        }
      }
    }
    Out += S[I];
    ++I;
  }
  return Out;
}

}  // namespace qbl
