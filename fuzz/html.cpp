// SPDX-License-Identifier: MIT
// Fuzzes THtmlProducer on arbitrary templates: a handler that leaves every tag alone gives the
// template back; a handler that removes every tag sees exactly the special tags ("<#" up to the
// next ">", or the end) in order, with a lower-case name that is the start of the tag, and the
// output is the template without them.
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "qbl/htmlsupport/htmlsupport.h"

namespace {

using qbl::fuzz::Check;

using qbl::String;

// The special tags of Template, and Template without them.
void ReferenceTags(const String& Template, std::vector<String>& Tags, String& Rest) {
  std::size_t Pos = 0;
  for (;;) {
    const std::size_t Start = Template.find(u"<#", Pos);
    if (Start == String::npos) break;
    Rest += Template.substr(Pos, Start - Pos);
    const std::size_t Close = Template.find(u'>', Start + 2);
    const std::size_t End = Close == String::npos ? Template.size() : Close + 1;
    Tags.push_back(Template.substr(Start, End - Start));
    Pos = End;
  }
  Rest += Template.substr(std::min(Pos, Template.size()));
}

bool IsLowerNameOf(const String& Name, const String& Tag) {
  if (Name.size() + 2 > Tag.size()) return false;
  for (std::size_t I = 0; I < Name.size(); ++I) {
    char16_t C = Tag[I + 2];
    if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C + 32);
    if (Name[I] != C || C == u' ') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const String Template = qbl::fuzz::BytesAsText(Data, Size);
  qbl::THtmlProducer P;
  P.SetTemplate(Template);
  Check(P.Convert() == Template);
  P.SetOnHTMLTag([](qbl::TObject*, const String&, const String&, String&) {});
  Check(P.Convert() == Template);

  std::vector<String> Want;
  String Rest;
  ReferenceTags(Template, Want, Rest);
  std::vector<String> Seen;
  P.SetOnHTMLTag([&Seen](qbl::TObject*, const String& Name, const String&, String& Replacement) {
    Check(IsLowerNameOf(Name, Replacement));
    Seen.push_back(Replacement);
    Replacement.clear();
  });
  Check(P.Convert() == Rest);
  Check(Seen == Want);
  qbl::TStream& S = P.ConvertedHTMLAsStream();
  Check(S.Size() == static_cast<int64_t>(Rest.size()));
  return 0;
}
