// SPDX-License-Identifier: MIT
// HTML template producer and URL coding (module htmlsupport).
//
// `THtmlProducer` fills HTML templates: special tags of the form <#name parameters> mark the
// places to fill, and `Convert` hands each of them to the `OnHTMLTag` event, which answers with
// the replacement text. Free functions count words in HTML text, cut the directory part out of
// an HTTP address, percent-encode and decode URL text, convert between characters and HTML
// entities, build a default page head and foot, and extract the body of a page as text.
//
//   THtmlProducer P;
//   P.SetTemplate(u"<p>Hello, <#name>!</p>");
//   P.SetOnHTMLTag([&](TObject*, const String& Tag, const String&, String& Replacement) {
//     if (Tag == u"name") Replacement = MakeStringHTMLCompatible(UserName);
//   });
//   String Page = P.Convert();
//
// The producer inserts what the handler returns unchanged: a handler that inserts text from
// outside (user input, file contents, database values) passes it through
// `MakeStringHTMLCompatible` first.
//
// Thread safety: safe from several threads for the functions; producers one thread at a time.
#ifndef QBL_HTMLSUPPORT_HTMLSUPPORT_H
#define QBL_HTMLSUPPORT_HTMLSUPPORT_H

#include <cstdint>
#include <functional>
#include <memory>

#include "qbl/qblbase/locale_tables.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/stream.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Template producer
// ----------------------------------------------------------------------------------------------

// The tag event of `THtmlProducer`: Sender is the producer, TagName the ASCII-lowercased name of
// the special tag, Params its parameter text; Replacement comes in as the whole tag text and
// goes out as the text to put in its place.
using TOnHTMLTagEvent = std::function<void(TObject* Sender, const String& TagName,
                                           const String& Params, String& Replacement)>;

// A component that converts an HTML template by replacing its special tags.
//
// A special tag starts with "<#" and ends with the next ">" (or, when none follows, at the end
// of the template); tags do not nest. Its name runs from after "<#" to the first blank or the
// tag's end and is ASCII-lowercased; its parameters are the text after that blank, trimmed of
// blanks. A "<" not followed by "#" (ordinary HTML tags, "< #x>") passes through unchanged, and
// a tag that the handler leaves alone stays in the output as it was written.
//
//   <p>Today: <#DATE format=long></p>   -> handler sees "date" and "format=long"
// Thread safety: one thread at a time.
class QBL_API THtmlProducer : public TComponent {
 public:
  // An empty template and result, no event, no stream.
  explicit THtmlProducer(TComponent* AOwner = nullptr);
  // Frees the stream last handed out by ConvertedHTMLAsStream.
  ~THtmlProducer() override;

  // The template; empty after creation.
  const String& Template() const noexcept { return FTemplate; }
  void SetTemplate(const String& Value) { FTemplate = Value; }

  // The tag event; unassigned after creation.
  const TOnHTMLTagEvent& OnHTMLTag() const noexcept { return FOnHTMLTag; }
  void SetOnHTMLTag(TOnHTMLTagEvent Handler) { FOnHTMLTag = std::move(Handler); }

  // The last result of Convert; empty after creation.
  const String& ConvertedHTML() const noexcept { return FConvertedHTML; }

  // Builds ConvertedHTML from the template, calling OnHTMLTag for every special tag in order,
  // and returns it. An exception from the handler propagates and leaves ConvertedHTML holding
  // the part converted before the failing tag.
  String Convert();

  // A new stream holding ConvertedHTML in Windows-1252 (characters outside it become "?"),
  // positioned at 0. The stream belongs to the producer: it stays valid until the next call or
  // the producer's destruction, which free it; the caller must not delete it.
  TStream& ConvertedHTMLAsStream();

  // Replaces the template with the lines of the Windows-1252 text file FName, each followed by
  // CR LF (the last line too). A file that cannot be opened raises EInOutError and leaves the
  // template unchanged; a read error raises EInOutError and leaves the lines read so far.
  void ReadTemplateFromFile(const String& FName);

  // Replaces the template with the whole content of InStream, from position 0, one character
  // per byte (byte b is the character U+00bb). InStream stays the caller's and is left at its
  // end. A stream that cannot seek raises EStreamError.
  void ReadTemplateFromStream(TStream& InStream);

  // Creates or overwrites the text file FName with ConvertedHTML, unchanged and with no line
  // end added, in Windows-1252 (characters outside it become "?"). File errors raise
  // EInOutError.
  void WriteConvertedHTMLToFile(const String& FName);

 private:
  String FTemplate;
  TOnHTMLTagEvent FOnHTMLTag;
  int32_t FScanPos = 0;
  String FConvertedHTML;
  std::unique_ptr<TStream> FResultStream;
};

// ----------------------------------------------------------------------------------------------
// Words and addresses
// ----------------------------------------------------------------------------------------------

// The number of words of S outside tags. Text between "<" and ">" is skipped, InTag telling
// whether the walk is inside a tag: it is read at the start and left as it stands at the end, so
// a text can be counted in pieces (line by line) while a tag spans pieces. A word is a run of
// characters outside `WordSeps` that is longer than one character and, with IgnoreNumbers, does
// not start with a digit. A tag ends the run before it, since its closing ">" is a separator
// ("bo<i>ld" is two runs), and a run at the end of S counts.
// CountWordsHTML(u"<b>bold</b> text", false, InTag) is 2. Raises nothing.
QBL_API int32_t CountWordsHTML(const String& S, bool IgnoreNumbers, bool& InTag);

// URL without its scheme and without the part after its last "/": everything up to and
// including the first "http://" (in any letter case) goes, then whatever follows the last "/".
// "HTTP://alpha/beta/page.html" gives "alpha/beta/", "http://alpha" gives "alpha", "ftp://x/y"
// gives "ftp://x/", "" gives "". Raises nothing.
QBL_API String ExtractHTTPPath(const String& URL);

// S with each of the characters ! * ' ( ) ; : @ & = + $ , / ? % # [ ] and the blank replaced by
// "%" and two upper-case hexadecimal digits; everything else, characters above 127 included, is
// copied unchanged (no UTF-8 conversion). URLEncode(u"a b/c") is u"a%20b%2Fc".
QBL_API String URLEncode(const String& S);

// S with each "%" followed by two hexadecimal digits (either case) replaced by the character of
// that code (0 to 255), done twice over: URLDecode(u"%2541") is u"A". Anything else, "+" and
// incomplete or invalid escapes included, is copied unchanged. Because of the second pass,
// URLDecode(URLEncode(S)) differs from S when S itself contains "%" followed by two hexadecimal
// digits.
QBL_API String URLDecode(const String& S);

// ----------------------------------------------------------------------------------------------
// Entities
// ----------------------------------------------------------------------------------------------

// The HTML entity of C: "&lt;", "&gt;", "&amp;", "&quot;" for < > & ", the Latin-1 entity of
// `HTMLLat1Entities` for U+00A0..U+00FF ("&nbsp;" ... "&yuml;"); any other character as a
// one-character string.
QBL_API String AnsiToHTMLEntity(Char C);

// S made safe to place in HTML text and in attribute values in double or single quotes: every
// character as AnsiToHTMLEntity gives it, and the apostrophe as "&#39;". Characters above
// U+00FF are kept.
QBL_API String MakeStringHTMLCompatible(const String& S);

// The character that the single entity Entity stands for, as a string: a Latin-1 entity name
// ("&auml;" gives "ä"), one of "&lt;", "&gt;", "&amp;", "&quot;", or a numeric reference
// "&#nnn;" / "&#xhh;" (code 1 to U+10FFFF, not a surrogate; above U+FFFF two code units). Names
// are case-sensitive. Anything else, an unknown name or a malformed reference, comes back
// unchanged.
QBL_API String HTMLEntityToAnsi(const String& Entity);

// S with every entity that HTMLEntityToAnsi knows replaced by its character, in one pass
// ("&amp;lt;" gives "&lt;"); unknown or malformed entities stay as written.
QBL_API String ResolveHTMLEntities(const String& S);

// ----------------------------------------------------------------------------------------------
// Pages
// ----------------------------------------------------------------------------------------------

// The start of an HTML page, lines ended by CR LF: the document type, the html element, a head
// declaring the Windows-1252 character set with the title and, where the text is not empty,
// meta elements for author, description and keywords; with OpenBody also "<body>". Every text
// is made HTML-compatible before it goes in.
QBL_API String DefaultHTMLHead(const String& Title, const String& Author, const String& Description,
                               const String& Keywords, bool OpenBody);

// The end of an HTML page to match DefaultHTMLHead: "</body>" (with CloseBody) and "</html>",
// each followed by CR LF.
QBL_API String DefaultHTMLFoot(bool CloseBody);

// The text between the body start tag and the body end tag of HTML (tag names in any letter
// case, attributes allowed). Without a body start tag the whole text counts as body; without an
// end tag the body runs to the end of the text.
QBL_API String ExtractHTMLBody(const String& HTML);

// The body of HTML (as ExtractHTMLBody) as plain text: tags, comments and the contents of
// script and style elements removed, runs of blanks, tabs and line ends made one blank, entities
// resolved, and LineBreak placed for "<br>" and at the start and end of block elements (p, div,
// headings, lists, tables, ...) so that each block stands on its own line. No blank stands next
// to a line break, and the result neither starts nor ends with a blank or a line break.
QBL_API String ConvertHTMLBodyToText(const String& HTML, Char LineBreak);

}  // namespace qbl

#endif  // QBL_HTMLSUPPORT_HTMLSUPPORT_H
