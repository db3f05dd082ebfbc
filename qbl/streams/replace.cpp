// SPDX-License-Identifier: MIT
// Search and replace over a memory stream, with modifiers in the replacement text.
#include "qbl/streams/streams.h"

namespace qbl {
namespace {

// The replacement for one occurrence: ReplaceStr with its modifiers expanded.
String ExpandReplacement(const String& ReplaceStr, const String& Brackets, const String& Match,
                         int32_t Number, const TSRUnknownModifierEvent& OnUnknownModifier) {
  // Without brackets there are no modifiers, so ReplaceStr is returned as is.
  if (Brackets.empty()) return ReplaceStr;
  const Char Open = Brackets.front();
  const Char Close = Brackets.back();
  String Out;
  std::size_t I = 0;
  while (I < ReplaceStr.size()) {
    const std::size_t Start = ReplaceStr.find(Open, I);
    // The closing character is searched for only after the opening one, so with one-character
    // brackets such as "%" the text "%count%" still forms a modifier.
    const std::size_t End =
        Start == String::npos ? String::npos : ReplaceStr.find(Close, Start + 1);
    // When no opening character is left, or an opening one has no closing one, the rest is copied
    // verbatim.
    if (End == String::npos) {
      Out.append(ReplaceStr, I, String::npos);
      break;
    }
    Out.append(ReplaceStr, I, Start - I);
    const String Command = ReplaceStr.substr(Start + 1, End - Start - 1);
    const String Lower = AsciiLowerCase(Command);
    if (Command.empty()) {
      Out += Open;
    } else if (Lower == u"match") {
      Out += Match;
    } else if (Lower == u"count") {
      Out += IntToStr(Number);
    } else {
      // The modifier text, brackets included, is what the callback may rewrite; if it is left
      // unchanged, it is inserted as written.
      String Substring = ReplaceStr.substr(Start, End - Start + 1);
      if (OnUnknownModifier) OnUnknownModifier(Command, Substring);
      Out += Substring;
    }
    // Scanning resumes after the closing character, so modifiers do not nest.
    I = End + 1;
  }
  return Out;
}

}  // namespace

int32_t SearchAndReplace(TMemoryStream& InStream, TMemoryStream& OutStream, const String& SearchStr,
                         const String& ReplaceStr, bool IgnoreCase, int32_t FirstMatch,
                         int32_t MaxReplace, const String& ModifierBrackets,
                         const TSRUnknownModifierEvent& OnUnknownModifier) {
  const String Text = StreamAsString(InStream);
  // An empty needle would be found at the same position on every pass without advancing, so the
  // text is copied unchanged.
  if (SearchStr.empty()) {
    WriteStringStream(OutStream, Text);
    return 0;
  }
  // The search runs on the lowered copies, while the text copied to Out comes from Text and keeps
  // its original case.
  const String Haystack = IgnoreCase ? AsciiLowerCase(Text) : Text;
  const String Needle = IgnoreCase ? AsciiLowerCase(SearchStr) : SearchStr;
  String Out;
  int32_t Seen = 0;
  int32_t Replaced = 0;
  std::size_t I = 0;
  for (;;) {
    // Once MaxReplace replacements are made, searching stops and the rest of the text is copied
    // below.
    const bool Full = MaxReplace > 0 && Replaced >= MaxReplace;
    const std::size_t Hit = Full ? String::npos : Haystack.find(Needle, I);
    if (Hit == String::npos) break;
    ++Seen;
    const std::size_t After = Hit + Needle.size();
    Out.append(Text, I, Hit - I);
    // Skipped occurrences do not count toward Replaced: with FirstMatch 2, the second occurrence
    // becomes replacement number 1.
    if (Seen < FirstMatch) {
      Out.append(Text, Hit, Needle.size());
    } else {
      ++Replaced;
      Out += ExpandReplacement(ReplaceStr, ModifierBrackets, Text.substr(Hit, Needle.size()),
                               Replaced, OnUnknownModifier);
    }
    I = After;
  }
  Out.append(Text, I, String::npos);
  WriteStringStream(OutStream, Out);
  return Replaced;
}

}  // namespace qbl
