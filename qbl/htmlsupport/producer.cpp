// SPDX-License-Identifier: MIT
// THtmlProducer: converting templates with special tags, template and result I/O.
#include "qbl/htmlsupport/htmlsupport.h"
#include "qbl/rtl/textfile.h"
#include "qbl/streams/streams.h"
#include "qbl/stringl/edit.h"

namespace qbl {

THtmlProducer::THtmlProducer(TComponent* AOwner) : TComponent(AOwner) {}

THtmlProducer::~THtmlProducer() = default;

String THtmlProducer::Convert() {
  FConvertedHTML.clear();
  FScanPos = 0;
  const auto L = static_cast<int32_t>(FTemplate.size());
  // FScanPos is 1-based: the character being processed is FTemplate[FScanPos - 1].
  while (FScanPos < L) {
    ++FScanPos;
    const Char C = FTemplate[FScanPos - 1];
    if (C != u'<' || FScanPos == L || FTemplate[FScanPos] != u'#') {
      FConvertedHTML += C;
      continue;
    }
    const std::size_t Start = FScanPos - 1;  // the "<"
    const std::size_t Close = FTemplate.find(u'>', Start);
    // An unclosed tag takes the rest of the template, its last character included.
    const std::size_t Inner = Close == String::npos ? FTemplate.size() : Close;
    const std::size_t End = Close == String::npos ? FTemplate.size() - 1 : Close;
    // The blank is looked for inside the tag only, so that tags without parameters do not
    // each scan the rest of the template.
    const std::size_t Blank = StringView(FTemplate).substr(0, Inner).find(u' ', Start);
    String TagName;
    String Params;
    if (Blank != String::npos) {
      TagName = FTemplate.substr(Start + 2, Blank - (Start + 2));
      Params = StripLTBlanks(FTemplate.substr(Blank + 1, Inner - (Blank + 1)));
    } else {
      TagName = FTemplate.substr(Start + 2, Inner - (Start + 2));
    }
    TagName = AsciiLowerCase(TagName);
    String Replacement = FTemplate.substr(Start, End - Start + 1);
    if (FOnHTMLTag) FOnHTMLTag(this, TagName, Params, Replacement);
    FConvertedHTML += Replacement;
    FScanPos = static_cast<int32_t>(End) + 1;
  }
  return FConvertedHTML;
}

TStream& THtmlProducer::ConvertedHTMLAsStream() {
  FResultStream.reset();
  FResultStream = std::make_unique<TStringStream>(StringToAnsi(FConvertedHTML));
  return *FResultStream;
}

void THtmlProducer::ReadTemplateFromFile(const String& FName) {
  TextFile F;
  F.Assign(FName);
  F.Reset();
  FTemplate.clear();
  String Line;
  while (!F.Eof()) {
    F.ReadLn(Line);
    FTemplate += Line;
    FTemplate += u"\r\n";
  }
  F.Close();
}

void THtmlProducer::ReadTemplateFromStream(TStream& InStream) {
  InStream.SetPosition(0);
  FTemplate = StreamAsString(InStream);
}

void THtmlProducer::WriteConvertedHTMLToFile(const String& FName) {
  TextFile F;
  F.Assign(FName);
  F.Rewrite();
  F.Write(FConvertedHTML);
  F.Close();
}

}  // namespace qbl
