// SPDX-License-Identifier: MIT
// The html and url subcommands: filling HTML templates and percent coding.
#include <map>
#include <ostream>
#include <string_view>

#include "commands.h"
#include "qbl/htmlsupport/htmlsupport.h"

namespace qbl::tool {

const char* const kHtmlHelp =
    "usage: qbl html TEMPLATE [--set NAME=VALUE]... [--set-html NAME=VALUE]... [-o FILE]\n"
    "\n"
    "Converts the HTML template TEMPLATE (a file, or - for standard input) and writes the\n"
    "result to FILE (default: standard output). Each special tag <#NAME ...> whose name was\n"
    "given is replaced: with --set by VALUE as text (< > & \" ' and Latin-1 letters become\n"
    "entities), with --set-html by VALUE as it stands (markup). Names are matched without\n"
    "regard to letter case; tags whose name was not given stay as they are. Files and values\n"
    "are UTF-8. On a terminal a progress bar shows for templates of 64 MiB and more.\n"
    "\n"
    "example: qbl html page.tpl --set title='Fish & Chips' -o page.html\n";

const char* const kUrlHelp =
    "usage: qbl url encode TEXT\n"
    "       qbl url decode TEXT\n"
    "\n"
    "encode replaces ! * ' ( ) ; : @ & = + $ , / ? % # [ ] and the blank by %XX; other\n"
    "characters stay as they are. decode replaces each %XX by the character of code XX (0-255),\n"
    "twice over, so %2541 gives A; + stays +.\n"
    "\n"
    "example: qbl url encode 'a b/c'   prints a%20b%2Fc\n";

namespace {

// Adds the NAME=VALUE pairs of one option to Values, the value converted by Convert.
void AddValues(const std::vector<std::string>& Pairs, bool AsText,
               std::map<String, String>& Values) {
  // Each pair is cut at its first "=", so a value may itself hold "=": "a=b=c" gives the name "a"
  // and the value "b=c". The name is stored in ASCII lower case, and a later pair with the same
  // name replaces the earlier value. With AsText the value passes through
  // MakeStringHTMLCompatible; otherwise it is kept as given.
  for (const std::string& Pair : Pairs) {
    const std::size_t Eq = Pair.find('=');
    if (Eq == std::string::npos) throw EUsageError("expected NAME=VALUE, got '" + Pair + "'");
    const String Value = FromUtf8(Pair.substr(Eq + 1));
    Values[AsciiLowerCase(FromUtf8(Pair.substr(0, Eq)))] =
        AsText ? MakeStringHTMLCompatible(Value) : Value;
  }
}

// The number of "<#" in Text: the special tags it may hold, to measure the conversion by.
uint64_t CountTagOpenings(std::string_view Text) {
  uint64_t Count = 0;
  // Each search resumes two characters past the last hit, so "<#<#" counts 2.
  for (std::size_t At = Text.find("<#"); At != std::string_view::npos;
       At = Text.find("<#", At + 2)) {
    ++Count;
  }
  return Count;
}

}  // namespace

int RunHtml(TArgs& A, std::ostream&) {
  std::map<String, String> Values;
  // The --set-html pairs are added after the --set pairs, so a name given to both keeps its
  // --set-html value.
  AddValues(A.Options("--set"), true, Values);
  AddValues(A.Options("--set-html"), false, Values);
  const std::string OutPath = A.Option("-o").value_or("-");
  const std::vector<std::string> Files = A.Positionals();
  if (Files.size() != 1) throw EUsageError("expects one TEMPLATE");

  THtmlProducer Producer;
  uint64_t Size = 0, Tags = 0, TagsDone = 0;
  {
    const std::string Input = ReadInput(Files[0]);
    Size = Input.size();
    Tags = CountTagOpenings(Input);
    Producer.SetTemplate(FromUtf8(Input));
  }
  TProgressBar Bar(Size);
  // The handler runs for each special tag the producer meets. A name with no entry leaves
  // Replacement untouched. Progress is scaled from tags to bytes: with Size 1000 and Tags 4, the
  // first tag moves the bar to 250. The Tags > 0 test keeps a template without "<#" from dividing
  // by zero.
  Producer.SetOnHTMLTag([&](TObject*, const String& TagName, const String&, String& Replacement) {
    const auto It = Values.find(TagName);
    if (It != Values.end()) Replacement = It->second;
    if (Tags > 0) Bar.Update(Size * ++TagsDone / Tags);
  });
  // The whole result is built in memory and then written in one step to OutPath, where "-" means
  // standard output.
  WriteOutput(OutPath, ToUtf8(Producer.Convert()));
  return 0;
}

int RunUrl(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  // Exactly two positionals: the action and the one TEXT.
  if (P.size() != 2) throw EUsageError("expects encode|decode and one TEXT");
  const String Text = FromUtf8(P[1]);
  if (P[0] == "encode") {
    Out << URLEncode(Text) << "\n";
  } else if (P[0] == "decode") {
    Out << URLDecode(Text) << "\n";
  } else {
    throw EUsageError("unknown action '" + P[0] + "' (encode or decode)");
  }
  return 0;
}

}  // namespace qbl::tool
