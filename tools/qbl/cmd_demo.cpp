// SPDX-License-Identifier: MIT
// `qbl demo`: a short tour of the library, one section per topic in the order of
// kDemoSections (commands.cpp), which is the modules' start order.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/cpuid/cpuid.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/filesys/filesys.h"
#include "qbl/htmlsupport/htmlsupport.h"
#include "qbl/qblbase/draw.h"
#include "qbl/qblbase/package.h"
#include "qbl/qblbase/qblbase.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/random.h"
#include "qbl/streams/streams.h"
#include "qbl/stringl/stringl.h"
#include "qbl/univconst/univconst.h"

namespace qbl::tool {
namespace {

// Joins byte values as decimal numbers separated by single spaces, with no leading space. For
// example, {1, 165} gives "1 165", and an empty vector gives an empty string.
std::string ByteList(const std::vector<uint8_t>& Bytes) {
  std::string S;
  for (uint8_t b : Bytes) S += (S.empty() ? "" : " ") + std::to_string(b);
  return S;
}

// Shows a string between angle quotes so that leading and trailing blanks stay visible.
std::string Quoted(StringView S) {
  return "\u00ab" + ToUtf8(S) + "\u00bb";
}

// One demo line: the call, padded to a column (counted in characters, not UTF-8 bytes), and
// its result.
void Line(std::ostream& Out, const std::string& Call, const std::string& Result) {
  std::size_t Width = 0;
  // Counts characters by skipping UTF-8 continuation bytes (those of the form 10xxxxxx). For
  // example, "Ä" is the two bytes C3 84, but only C3 is counted, so its width is 1.
  for (const char C : Call) Width += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  // Pads the call to 44 columns. A call already 44 characters or wider gets no padding, and the
  // comparison keeps the unsigned subtraction from wrapping around.
  Out << "  " << Call << std::string(Width < 44 ? 44 - Width : 0, ' ') << " = " << Result << "\n";
}

}  // namespace

const char* const kDemoHelp = "usage: qbl demo\n\nShows a few things each module does.\n";

// Rejects any argument and prints a heading with the version. Then it runs each entry of
// DemoSections() in turn under its title. Returns 0 unless a section throws.
int RunDemo(TArgs& A, std::ostream& Out) {
  NoArguments(A);
  Out << "qbl " << QBL_VERSION << ": a short tour\n";
  for (const TDemoSection& D : DemoSections()) {
    Out << "\n== " << D.Title << " ==\n";
    D.Run(Out);
  }
  return 0;
}

void DemoPackage(std::ostream& Out) {
  Out << "modules, in start order:";
  // Unit names are printed on one line, in the order GetPackageInfo returns them.
  for (const TPackageUnit& U : GetPackageInfo()) Out << " " << U.Name;
  Out << "\n";
}

void DemoConstants(std::ostream& Out) {
  Out << "uc_ln10 = " << ExtendedText(uc_ln10) << ", uc_MaxDouble = " << ExtendedText(uc_MaxDouble)
      << "\n";
  Out << "ln(10!) from uc_LnFactorial[10] = " << DoubleText(uc_LnFactorial[10]) << "\n";
}

void DemoNameTables(std::ostream& Out) {
  Out << "xmlTxtLblMode[tlsimple] = " << xmlTxtLblMode[tlsimple]
      << ", xmlVarKind[Bool] = " << xmlVarKind[Bool] << "\n";
}

void DemoLocaleTables(std::ostream& Out) {
  Out << "MonthShort[lgFrench][6] = " << AnsiToString(MonthShort[lgFrench][6])
      << ", WeekDayLong[lgSpanish][3] = " << AnsiToString(WeekDayLong[lgSpanish][3])
      << ", NumWords[lgGerman][12] = " << AnsiToString(NumWords[lgGerman][12])
      << ", HTMLLat1Entities[215 - 160] = " << AnsiToString(HTMLLat1Entities[215 - 160]) << "\n";
}

void DemoScanners(std::ostream& Out) {
  const String Text = u"  -3,25E2; $1F";
  // Each scanner takes Pos as a 1-based start and moves it past what it read. Pos is therefore
  // reset to 1 before each scan, so every scan starts at the beginning of its text.
  int32_t Pos = 1;
  const double Fp = ScanFPNum(Text, true, dsBoth, Pos);
  Out << "ScanFPNum(\"" << Text << "\") = " << DoubleText(Fp) << ", stops at " << Pos << "\n";
  Pos = 1;
  const int32_t Dec = ScanDecimal(Text, Pos);
  Out << "ScanDecimal reads " << Dec << " and stops at " << Pos << " (on the comma)\n";
  Pos = 1;
  // ScanHexNum gets its own literal rather than Text, so it reads from the start of "$1F".
  const int32_t Hex = ScanHexNum(u"$1F", Pos);
  Out << "ScanHexNum(\"$1F\") = " << Hex << ", IntToHexStr(255, 4) = " << IntToHexStr(255, 4)
      << "\n";
}

// Marks 13, 24, 33 and 43 on a small bitmap, printed as text.
void DemoMarks(std::ostream& Out) {
  TBitmap B;
  B.SetSize(40, 11);
  const uint8_t Marks[] = {13, 24, 33, 43};
  // Places the four marks at x = 5, 15, 25 and 35 on row y = 5 of a 40 x 11 bitmap.
  for (int I = 0; I < 4; ++I) DrawMarkOnCanvas(B.Canvas(), Marks[I], 5 + 10 * I, 5);
  Out << "marks 13, 24, 33, 43 drawn by DrawMarkOnCanvas:\n";
  for (int32_t Y = 1; Y < 11; ++Y) {
    std::string Row;
    // Prints rows 1 to 10 (row 0 is not shown): '#' for pixels of color 0, '.' for any other.
    for (int32_t X = 0; X < B.Width(); ++X) Row += B.Canvas().Pixels(X, Y) == 0 ? '#' : '.';
    Out << "  " << Row << "\n";
  }
}

void DemoColors(std::ostream& Out) {
  Out << "black to white at 0.5:          " << RGBText(MeanColor(clBlack, clWhite))
      << " (halves are cut)\n";
  int32_t R, G, B;
  HSItoRGB(30, 1, 1, R, G, B);
  // Packs the three channels with R in the low byte, G in the next and B in the third. Shift binds
  // tighter than |, so no parentheses are needed. For example, R=255, G=128, B=0 gives 0x0080FF.
  Out << "HSI hue 30, full saturation:    " << RGBText(R | G << 8 | B << 16) << "\n";
  Out << "light of 450, 550, 650 nm:      " << RGBText(WavelengthToColor(450, 0.8)) << " "
      << RGBText(WavelengthToColor(550, 0.8)) << " " << RGBText(WavelengthToColor(650, 0.8))
      << "\n";
}

void DemoPalette(std::ostream& Out) {
  TColorArray Palette;
  Palette.Resize(8);
  Palette.FillByInterpolation(0, ColorArray_MorgenStemning);
  Out << "8 colors from MorgenStemning:  ";
  // The palette is indexed from 1 to Size(), so the loop reads elements 1 to 8.
  for (int32_t I = 1; I <= Palette.Size(); ++I) Out << " " << RGBText(Palette.GetColorElem(I));
  Out << "\n";
  // ColorToIndex also reports a distance through this variable, but it is not printed.
  double Distance = 0;
  Out << "element nearest to #FF0000:     " << Palette.ColorToIndex(clRed, Distance) << "\n";
}

void DemoNumbers(std::ostream& Out) {
  // Each call runs once, when the array is built and before any output. The call texts are padded
  // by hand so the results line up.
  const struct {
    const char* Call;
    String Text;
  } Lines[] = {
      {"strff(2.5, 1, 0)        ", strff(2.5, 1, 0)},
      {"strff(0.125, 1, 2)      ", strff(0.125, 1, 2)},
      {"strff(-3.14159, -8, 2)  ", strff(-3.14159, -8, 2)},
      {"strff(123.4, -10, -2)   ", strff(123.4, -10, -2)},
      {"strff(1e150, 10, -2)    ", strff(1e150, 10, -2)},
      {"strffForcePlus(2.5,-8,1)", strffForcePlus(2.5, -8, 1)},
      {"FormatData(0.001, 8, 2) ", FormatData(0.001, 8, 2)},
      {"SigDigStr(0.000123,8,3) ", SigDigStr(0.000123, 8, 3)},
      {"AutoFormatData(12.345,3)", AutoFormatData(12.345, 3)},
  };
  for (const auto& L : Lines) Out << "  " << L.Call << " = «" << L.Text << "»\n";
}

void DemoTimes(std::ostream& Out) {
  for (uint8_t Mode = 0; Mode <= 5; ++Mode) {
    // Mode is uint8_t, so int{Mode} makes it print as a number rather than as a character.
    Out << "  TimeString(3723.5, " << int{Mode} << ") = «" << TimeString(3723.5, Mode) << "»\n";
  }
}

void DemoEdit(std::ostream& Out) {
  Line(Out, "StripLTBlanks(\"  a b  \")", Quoted(StripLTBlanks(u"  a b  ")));
  Line(Out, "CenterString(\"ab\", 5)", Quoted(CenterString(u"ab", 5)));
  Line(Out, "NumberedPos(\"bc\", \"abcbcbc\", 1, 2, false)",
       std::to_string(NumberedPos(u"bc", u"abcbcbc", 1, 2, false)));
  Line(Out, "ReplaceStringInString(\"aaa\", \"a\", \"aa\")",
       Quoted(ReplaceStringInString(u"aaa", u"a", u"aa", false)));
  Line(Out, "ExpandDiphthongs(\"\u00c4pfel, \u00c4RGER, Ma\u00df\")",
       Quoted(ExpandDiphthongs(u"\u00c4pfel, \u00c4RGER, Ma\u00df")));
  Line(Out, "CapitalizeString(\"hello world-wide 2go\")",
       Quoted(CapitalizeString(u"hello world-wide 2go")));
  Line(Out, "ChangeCase(\"Hello \u00c4\u00f6\")", Quoted(ChangeCase(u"Hello \u00c4\u00f6")));
  Line(Out, "EnsureTrailingBkSlash(\"/tmp\")", Quoted(EnsureTrailingBkSlash(u"/tmp")));
  Line(Out, "StringContains(\"abc1\", \"//dig\")",
       StringContains(u"abc1", u"//dig") ? "true" : "false");
}

void DemoTokenize(std::ostream& Out) {
  Line(Out, "CountWords(\"a bb ccc dddd\")", std::to_string(CountWords(u"a bb ccc dddd")));
  Line(Out, "ExtractWordFromString(\"the quick, brown\", 6)",
       Quoted(ExtractWordFromString(u"the quick, brown", 6)));
  Line(Out, "ExtractSubString(\"a,b,,d\", 3, \",\")", Quoted(ExtractSubString(u"a,b,,d", 3, u",")));
  TOpenStringArray Tokens;
  // The C++ literal is the seven characters a\;b;;c. The backslash is the escape character passed
  // as the third argument, and N is printed before the tokens.
  const int32_t N = Tokenize(u"a\\;b;;c", u";", u'\\', Tokens);
  std::string Shown;
  // Each token is shown quoted after a space, so empty tokens stay visible as «».
  for (const String& T : Tokens) Shown += " " + Quoted(T);
  Line(Out, "Tokenize(\"a\\;b;;c\", \";\", '\\')", std::to_string(N) + ":" + Shown);
  Line(Out, "ExtractParam(\"x, \\\"a,b\\\", y\", 1, ',', '\"')",
       Quoted(ExtractParam(u"x, \"a,b\", y", 1, u',', u'"', u"")));
  const String Text = u"first\r\nsecond";
  int32_t Pos = 1;
  bool End = false;
  std::string Lines;
  while (!End) Lines += " " + Quoted(ReadLnString(Text, Pos, End, 4));
  Line(Out, "ReadLnString(\"first\" CR LF \"second\", mode 4)", Lines.substr(1));
  const String Encoded = UUEncodeStr(u"Cat");
  // The last two characters of the encoding are cut off, and the words CR LF are printed in their
  // place.
  Line(Out, "UUEncodeStr(\"Cat\")", Quoted(Encoded.substr(0, Encoded.size() - 2)) + " CR LF");
}

void DemoGrep(std::ostream& Out) {
  const struct {
    const char16_t* Pattern;
    const char16_t* Subject;
  } kExamples[] = {
      {u"[a-z]+", u"123abc456"}, {u"a.*b", u"axxbyb"}, {u"colou?r", u"my colour"},
      {u"(ab)+c", u"xababc"},    {u"^abc", u"xabc"},   {u"a**", u"aaa"},
  };
  for (const auto& E : kExamples) {
    TGrep G;
    // A fresh TGrep serves each example. Pattern errors are then checked through LastError right
    // after SetRegExp.
    G.SetStopOnError(false);
    G.SetRegExp(E.Pattern);
    std::string Shown =
        "  \u00ab" + ToUtf8(E.Pattern) + "\u00bb in \u00ab" + ToUtf8(E.Subject) + "\u00bb";
    // Pads the label to 34 bytes, or adds one space when it is already longer. The count is in
    // bytes, so « and » (two bytes each in UTF-8) take up four of them.
    Shown += std::string(Shown.size() < 34 ? 34 - Shown.size() : 1, ' ');
    int32_t Pos = 0;
    if (G.LastError() != kGrepNoError) {
      Out << Shown << "error " << G.LastError() << ": " << GrepErrorText(G.LastError()) << "\n";
    } else if (G.MatchString(E.Subject, Pos)) {
      const String S = E.Subject;
      // Treats Pos and MatchEndPos as 1-based and inclusive. For example, Pos 4 and end 6 take 3
      // characters starting at offset 3.
      Out << Shown << Pos << ".." << G.MatchEndPos() << " \u00ab"
          << S.substr(static_cast<std::size_t>(Pos - 1),
                      static_cast<std::size_t>(G.MatchEndPos() - Pos + 1))
          << "\u00bb\n";
    } else {
      Out << Shown << "no match\n";
    }
  }
}

void DemoLines(std::ostream& Out) {
  TMemoryStream M;
  WriteStringStream(M, u"alpha\r\nbeta\rgamma\ndelta");
  Out << "bytes \"alpha\" CR LF \"beta\" CR \"gamma\" LF \"delta\" read with ReadLnStream:\n";
  for (int32_t Mode : {0, 2, 4}) {
    // The same stream is read again for each of the modes 0, 2 and 4, so its position goes back to
    // 0 first.
    M.SetPosition(0);
    Out << "  mode " << Mode << ":";
    bool Eos = false;
    while (!Eos) Out << " \"" << ReadLnStream(M, Eos, Mode) << "\"";
    Out << "\n";
  }
}

void DemoStreamNumbers(std::ostream& Out) {
  TStringStream S("  -12.5e3 42;x");
  const double Fp = ScanStreamFPNum(S, true, 1);
  // The two scans share the stream's position: ScanStreamDecimal starts where ScanStreamFPNum
  // stopped.
  const int32_t Dec = ScanStreamDecimal(S);
  Out << "ScanStreamFPNum then ScanStreamDecimal on \"  -12.5e3 42;x\": " << DoubleText(Fp) << ", "
      << Dec << "; the stream is left before \"x\" (position " << S.Position() << ")\n";
}

void DemoTags(std::ostream& Out) {
  TStringStream S("<!-- note --><header n=\"2\"/><item id=\"7\">A<b>B</b></ITEM></file>");
  const std::vector<String> List = {u"header", u"item", u"/file", u""};
  Out << "ReadNextTagInStream with the list header, item, /file, \"\":\n";
  for (int I = 0; I < 4; ++I) {
    String Attributes;
    String Content;
    // All four calls read one stream, each continuing where the previous one left it. The returned
    // index is printed as is, along with that tag's attributes and content.
    const int32_t Ix = ReadNextTagInStream(S, List, Attributes, Content);
    Out << "  " << Ix << "  attributes [" << Attributes << "]  content [" << Content << "]\n";
  }
  Out << "ScanForXMLAttrib(' Width = \"12\" Color=red', \"COLOR\") = "
      << ScanForXMLAttrib(u" Width = \"12\" Color=red", u"COLOR") << "\n";
}

void DemoHtml(std::ostream& Out) {
  THtmlProducer Producer;
  Producer.SetTemplate(u"<p>Today: <#DATE format=long>, by <#author></p>");
  Producer.SetOnHTMLTag(
      [](TObject*, const String& TagName, const String& Params, String& Replacement) {
        if (TagName == u"date" && Params == u"format=long") Replacement = u"1 May";
        if (TagName == u"author") Replacement = MakeStringHTMLCompatible(u"Smith & Sons");
      });
  Out << "template:  " << Producer.Template() << "\n";
  Out << "converted: " << Producer.Convert() << "\n";
}

void DemoUrl(std::ostream& Out) {
  Out << "URLEncode(\"a b/c\") = " << URLEncode(u"a b/c") << "\n";
  Out << "URLDecode(\"%2541\") = " << URLDecode(u"%2541") << " (decoded twice over)\n";
  Out << "ExtractHTTPPath(\"HTTP://alpha/beta/page.html\") = "
      << ExtractHTTPPath(u"HTTP://alpha/beta/page.html") << "\n";
}

void DemoContainers(std::ostream& Out) {
  TBitFld Bits;
  Bits.SetSize(31);
  RandSeed = 2024;
  Bits.RandomFill(int32_t{5});
  TIntArray List;
  Bits.MakeListOfBits(List, true);
  Out << "5 random bits of 0..31:";
  for (int32_t i : List) Out << " " << i;
  Out << "\n";

  TFifo Fifo;
  Fifo.PutByte(1);
  Fifo.PutByte(2);
  Fifo.LoadBack(7);
  Out << "FIFO after put 1, put 2, load back 7 reads:";
  uint8_t b;
  while (Fifo.GetByte(b)) Out << " " << int{b};
  Out << "\n";

  TStringAccu Words;
  for (const char16_t* W : {u"the", u"cat", u"and", u"the", u"hat", u"and", u"the", u"bat"}) {
    Words.Add(W);
  }
  Out << "word counts of \"the cat and the hat and the bat\":";
  // TStringAccu entries are indexed from 1 to Size(), each with its string and its count.
  for (int32_t i = 1; i <= Words.Size(); ++i) {
    Out << " " << Words.GetString(i) << "=" << Words.GetCount(i);
  }
  Out << "\n";
}

void DemoChecksums(std::ostream& Out) {
  const TBytes Digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // "123456789" is the usual check input for CRC variants.
  Out << "\"123456789\": CRC-32 " << LowerHex(CRC32ofBuffer(Digits, 9), 8) << ", CRC-16 zmodem "
      << LowerHex(CRC16ofBuffer(Digits, 9, crcZModem), 4) << ", ccitt "
      << LowerHex(CRC16ofBuffer(Digits, 9, crcCCITT), 4) << "\n";
  Out << "SHA-1 of \"abc\": " << SHA1DigestToHex(SHA1FromString(u"abc")) << "\n";
  TStringStream Plain("Man A"), Text;
  EncodeASCII85(Plain, Text);
  Out << "ASCII85 of \"Man A\": " << Text.DataString() << "\n";

  const std::vector<uint8_t> Raw = {1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 165};
  TRLEncoder Rle;
  // Block is sized to BufLeng() before Finish writes into it. It is then shrunk to the count that
  // Finish returns.
  std::vector<uint8_t> Block(static_cast<std::size_t>(Rle.BufLeng()));
  Rle.Encode(Raw, static_cast<int32_t>(Raw.size()));
  Block.resize(static_cast<std::size_t>(Rle.Finish(Block)));
  Out << "run-length code of " << ByteList(Raw) << ": " << ByteList(Block) << "\n";
}

void DemoCombinatorics(std::ostream& Out) {
  TCombination C{};
  // C[0] is set to 2, the number of entries printed, and C[1..2] to the first combination (1,2).
  C[0] = 2;
  C[1] = 1;
  C[2] = 2;
  Out << "2 of 4:";
  // The do-while prints the current combination before NextCombination advances it, and stops when
  // that call returns false.
  do Out << " (" << int{C[1]} << "," << int{C[2]} << ")";
  while (NextCombination(C, 4));
  Out << "\n";
  TCombination P{};
  // Same layout for permutations: P[0] holds the length 3, and P[1..3] start at 1, 2, 3.
  P[0] = 3;
  P[1] = 1;
  P[2] = 2;
  P[3] = 3;
  Out << "permutations of 3:";
  do Out << " " << int{P[1]} << int{P[2]} << int{P[3]};
  while (NextPermutation(P));
  Out << "\n";
  Out << "nearest to 2.5 in 1, 2, 3, 4: index "
      << IndexOfNearestArrayValue(2.5, {1.0, 2.0, 3.0, 4.0}) << "\n";
}

void DemoTable(std::ostream& Out) {
  TStringArray T;
  // Two columns of four rows, addressed as (column, row) from 1.
  T.Resize(2, 4);
  const char* Names[] = {"Miller", "adams", "Baker", "adams"};
  const char* Cities[] = {"Oslo", "Rome", "Lima", "Bonn"};
  for (int32_t r = 1; r <= 4; ++r) {
    T.SetString(1, r, Names[r - 1]);
    T.SetString(2, r, Cities[r - 1]);
  }
  // "adams" appears twice with different cities, so the city decides the order of those two rows.
  T.Sort(1, 2, true);
  Out << "sorted by name, then city:";
  for (int32_t r = 1; r <= 4; ++r) Out << " " << T.GetString(1, r) << "/" << T.GetString(2, r);
  Out << "\n";
  // Row starts at 0 and is printed as FindCellInSortedColumn leaves it.
  int32_t Row = 0;
  T.FindCellInSortedColumn(u"ADAMS", false, 1, -1, -1, true, Row);
  Out << "binary search for ADAMS: row " << Row << "; pool pages: " << T.NumBuffers() << "\n";

  TAssocArray A;
  A.Add(u"Width", 12);
  A.Add(u"price", Variant::FromCurrency(199900));
  A.AddXMLAttributes(u"color=red height=\"2,5\"");
  Out << "assoc: width=" << A.ResolveAsString(u"WIDTH") << " price=" << A.ResolveAsString(u"price")
      << " height as number=" << A.ResolveAsNumber(u"height") << " entries=" << A.NumEntries()
      << "\n";
}

void DemoCpu(std::ostream& Out) {
  // Without CPUID, only the processor count is printed.
  if (!CPU_IDSupport()) {
    Out << "CPUID not supported; " << CPU_Count() << " processor(s)\n";
    return;
  }
  Out << "this processor: " << CPU_MarketName() << " (" << CPU_VendorString() << ")\n";
  Out << "family " << CPU_Family() << ", model " << CPU_Model() << ", stepping " << CPU_Stepping()
      << "; " << CPU_Count() << " processor(s) online\n";
  const uint32_t Features = CPU_FeatureSet();
  // Tests the cpuft_simd2 bit of the feature set and prints its name from CPUFeatureNames.
  Out << "has " << CPUFeatureNames[cpuft_simd2] << ": "
      << ((Features & (uint32_t{1} << cpuft_simd2)) ? "yes" : "no") << "\n";
}

void DemoFiles(std::ostream& Out) {
  // The path is 41 characters long, so it exceeds the limit of 30 passed to AbridgeFilePath.
  const String P = u"C:\\Program Files\\Vendor\\App\\data\\file.txt";
  Out << "AbridgeFilePath(" << P << ", 30) = " << AbridgeFilePath(P, 30) << "\n";
  Out << "StripPath(\"/tmp/12:30.log\") = " << StripPath(u"/tmp/12:30.log") << "\n";
  Out << "InsertBeforeFileExt(\"_old\", \"data.tar.gz\") = "
      << InsertBeforeFileExt(u"_old", u"data.tar.gz") << "\n";
  Out << "EnsureDefaultFileExt(\"report\", \"txt\") = " << EnsureDefaultFileExt(u"report", u"txt")
      << "\n";
}

}  // namespace qbl::tool
