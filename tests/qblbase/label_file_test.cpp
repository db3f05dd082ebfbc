// SPDX-License-Identifier: MIT
// Tests of the text label's XML-like block: the writer's bytes, finding and reading blocks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qbl/qblbase/annotation.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/textfile.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// A file in a fresh temporary directory, written and read through TextFile.
class LabelFile : public ::testing::Test {
 protected:
  // Writes the file through a text file opened with Rewrite.
  void Write(const std::function<void(TextFile&)>& Body) {
    // Each Write opens a new TextFile and truncates it with Rewrite, so Bytes() afterwards holds
    // only what Body wrote. A later Write in the same test replaces the file rather than appending
    // to it.
    TextFile F;
    F.Assign(FromUtf8(Path));
    F.Rewrite();
    Body(F);
    F.Close();
  }
  // Opens the file for reading.
  void Open(TextFile& F) {
    // Reset opens for reading from the start. Because Read opens a new TextFile every time, each
    // Read searches from the first byte. Tests that need reads to continue after a block keep one
    // open TextFile instead.
    F.Assign(FromUtf8(Path));
    F.Reset();
  }
  // Reads the first block with DataID from the start of the file into L.
  bool Read(TCustomTextLabel& L, const String& DataID) {
    TextFile F;
    Open(F);
    return L.ReadFromOpenXMLFile(F, DataID);
  }
  std::string Bytes() const { return test::ReadFile(Path); }

  test::TempDir Dir;
  // Members are built in declaration order, so Dir must stay above Path: Path is made from
  // Dir.File, and that needs the temporary directory to exist already.
  std::string Path = Dir.File("labels.xml");
};

// Counts the notifications of a label.
struct TCounter {
  int Fired = 0;
  TNotifyEvent Handler() {
    // The handler captures this and adds one to Fired on each OnChange call. The counter must
    // therefore stay alive as long as the label can still fire it.
    return [this](TObject*) { ++Fired; };
  }
};

// The label of the fixture file tests/data/textlabel.xml.
void MakeFixtureLabel(TCustomTextLabel& L) {
  // The writer keeps four significant digits, so 123.456 is stored as 1.235E+0002. The fixture
  // test therefore expects 123.5 after reading, and this label still writes the same bytes.
  L.SetTxtLblPosX(123.456);
  L.SetTxtLblPosY(-0.5);
  L.SetTxtLblCaption(u"Peak A: 12 mV");
  L.SetTxtLblColorBrd(0x0000FF);
  L.SetTxtLblColorBkg(0xE0FFFF);
  L.SetTxtLblColorShadow(0x404040);
  L.SetTxtLblShadowDx(3);
  L.SetTxtLblShadowDy(-2);
  L.SetTxtLblLayer(5);
  L.SetTxtLblTranspar(true);
  L.SetTxtLblVisible(false);
  L.SetTxtLblAlignment(taLeftJustify);
  L.SetTxtLblVertAlignment(vaTop);
  L.SetTxtLblScreenPos(tlamBoth);
  TFont F;
  F.SetName(u"DejaVu Serif");
  F.SetSize(12);
  F.SetColor(0x008000);
  // The style is a set, so it does not matter that this order differs from the order the reader's
  // expectation lists.
  F.SetStyle({fsStrikeOut, fsBold});
  L.SetTxtLblFont(F);
  L.SetTxtLblMode(tlBox);
}

// Every property the block stores is equal in A and B.
void ExpectSameStoredProperties(const TCustomTextLabel& A, const TCustomTextLabel& B) {
  EXPECT_EQ(A.PosX(), B.PosX());
  EXPECT_EQ(A.PosY(), B.PosY());
  EXPECT_EQ(A.Caption(), B.Caption());
  EXPECT_EQ(A.ColorBrd(), B.ColorBrd());
  EXPECT_EQ(A.ColorBkg(), B.ColorBkg());
  EXPECT_EQ(A.ColorShadow(), B.ColorShadow());
  EXPECT_EQ(A.XShadow(), B.XShadow());
  EXPECT_EQ(A.YShadow(), B.YShadow());
  EXPECT_EQ(A.Layer(), B.Layer());
  EXPECT_EQ(A.TransPar(), B.TransPar());
  EXPECT_EQ(A.Visible(), B.Visible());
  EXPECT_EQ(A.Alignment(), B.Alignment());
  EXPECT_EQ(A.VertAlign(), B.VertAlign());
  EXPECT_EQ(A.AttachDat(), B.AttachDat());
  EXPECT_EQ(A.Font().Name(), B.Font().Name());
  EXPECT_EQ(A.Font().Size(), B.Font().Size());
  EXPECT_EQ(A.Font().Color(), B.Font().Color());
  EXPECT_EQ(A.Font().Style(), B.Font().Style());
  EXPECT_EQ(A.Mode(), B.Mode());
}

TEST_F(LabelFile, ReaderReadsTheFixtureAndWriterReproducesIt) {
  // QBL_TEST_DATA_DIR is a string literal joined to the file name at compile time. An empty read
  // means the fixture was not found, and ASSERT stops the test before anything is compared.
  const std::string Fixture = test::ReadFile(QBL_TEST_DATA_DIR "/textlabel.xml");
  ASSERT_FALSE(Fixture.empty());
  test::WriteFile(Path, Fixture);

  TCustomTextLabel L;
  TCounter N;
  L.SetOnChange(N.Handler());
  ASSERT_TRUE(Read(L, u"Peak1"));
  // Reading a whole block sends one notification, not one per element.
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(L.PosX(), 123.5);
  EXPECT_EQ(L.PosY(), -0.5);
  EXPECT_EQ(L.Caption(), u"Peak A: 12 mV");
  EXPECT_EQ(L.ColorBrd(), 0x0000FFu);
  EXPECT_EQ(L.ColorBkg(), 0xE0FFFFu);
  EXPECT_EQ(L.ColorShadow(), 0x404040u);
  EXPECT_EQ(L.XShadow(), 3);
  EXPECT_EQ(L.YShadow(), -2);
  EXPECT_EQ(L.Layer(), 5);
  EXPECT_TRUE(L.TransPar());
  EXPECT_FALSE(L.Visible());
  EXPECT_EQ(L.Alignment(), taLeftJustify);
  EXPECT_EQ(L.VertAlign(), vaTop);
  EXPECT_EQ(L.AttachDat(), tlamBoth);
  EXPECT_EQ(L.Font().Name(), u"DejaVu Serif");
  EXPECT_EQ(L.Font().Size(), 12);
  EXPECT_EQ(L.Font().Color(), 0x008000u);
  EXPECT_EQ(L.Font().Style(), TFontStyles({fsBold, fsStrikeOut}));
  EXPECT_EQ(L.Mode(), tlBox);

  // First flag true and indent 2 must give the fixture byte for byte. This shows the writer's
  // layout and the reader's values agree for every field.
  Write([&](TextFile& F) { L.WriteToOpenXMLFile(F, true, u"Peak1", 2); });
  EXPECT_EQ(Bytes(), Fixture);

  TCustomTextLabel Made;  // the same label made through the setters writes the same bytes
  MakeFixtureLabel(Made);
  Write([&](TextFile& F) { Made.WriteToOpenXMLFile(F, true, u"Peak1", 2); });
  EXPECT_EQ(Bytes(), Fixture);
}

TEST_F(LabelFile, DefaultLabelWithIndentZeroIsIndentedByOneBlank) {
  TCustomTextLabel L;
  TCounter N;
  L.SetOnChange(N.Handler());
  // Writing does not change the label, so the counter stays at 0. The expected bytes show the
  // defaults: position 100 and 10, layer 1, size-8 DejaVu Sans, and CRLF line ends. With the first
  // flag false, the block starts with an empty line instead of an XML declaration.
  Write([&](TextFile& F) { L.WriteToOpenXMLFile(F, false, u"Lbl1", 0); });
  EXPECT_EQ(N.Fired, 0);
  EXPECT_EQ(Bytes(),
            "\r\n"
            " <!-- TCustomTextLabel / QBL Component Suite -->\r\n"
            " <custtextlbl sig=\"VAZARozaz\" vers=\"1.0\" id=\"Lbl1\">\r\n"
            "   <posxy x= 1.000E+0002 y= 1.000E+0001 />\r\n"
            "   <caption></caption>\r\n"
            "   <colors brd=$000000 bg=$C0C0C0 shdw=$808080 />\r\n"
            "   <shadowofs dx=0 dy=0 />\r\n"
            "   <layer val=1 />\r\n"
            "   <transparent val=0 />\r\n"
            "   <visible val=1 />\r\n"
            "   <alignment horiz=taCenter vert=vaBottom />\r\n"
            "   <attachmode val=tlamNone />\r\n"
            "   <font name=\"DejaVu Sans\" size=8 color=$000000 style=\"\" />\r\n"
            "   <style val=tlsimple />\r\n"
            " </custtextlbl>\r\n");
}

TEST_F(LabelFile, IndentIsLimitedToOneTo255) {
  // Indent is clamped to the range 1 to 255, and Blanks is the number of spaces before "<?xml".
  // Worked examples: -5 gives 1, 256 and INT32_MAX give 255. find_first_not_of(' ') returns that
  // count as an index.
  const struct {
    int32_t Indent;
    std::size_t Blanks;
  } Cases[] = {{-5, 1}, {1, 1}, {7, 7}, {255, 255}, {256, 255}, {2147483647, 255}};
  for (const auto& T : Cases) {
    TCustomTextLabel L;
    // With the first flag true the output starts with the XML declaration, so its leading blanks
    // show the indent in effect. The id is empty here.
    Write([&](TextFile& F) { L.WriteToOpenXMLFile(F, true, u"", T.Indent); });
    const std::string B = Bytes();
    EXPECT_EQ(B.find_first_not_of(' '), T.Blanks) << T.Indent;
    EXPECT_EQ(B.substr(T.Blanks, 5), "<?xml") << T.Indent;
  }
}

TEST_F(LabelFile, WrittenLabelReadsBackEqual) {
  TCustomTextLabel Out;
  MakeFixtureLabel(Out);
  // Both positions fit in four significant digits, so they read back exactly: -0.0625 is
  // -6.250E-0002 and 3.5e8 is 3.500E+0008.
  Out.SetTxtLblPosX(-0.0625);
  Out.SetTxtLblPosY(3.5e8);
  // The caption holds a line break, angle brackets and quotes, and the offsets are INT32_MIN and
  // INT32_MAX. All of them must survive the round trip unchanged.
  Out.SetTxtLblCaption(u"two\nlines <and> \"quotes\"");
  Out.SetTxtLblShadowDx(-2147483647 - 1);
  Out.SetTxtLblShadowDy(2147483647);
  Out.SetTxtLblLayer(16);
  TFont F;
  F.SetName(u"Nimbus Sans");
  F.SetSize(72);
  F.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
  Out.SetTxtLblFont(F);
  Out.SetTxtLblMode(tlShadow);
  Write([&](TextFile& File) { Out.WriteToOpenXMLFile(File, false, u"x", 4); });

  TCustomTextLabel In;
  ASSERT_TRUE(Read(In, u"x"));
  ExpectSameStoredProperties(In, Out);
}

TEST_F(LabelFile, PositionsKeepFourSignificantDigits) {
  TCustomTextLabel Out;
  Out.SetTxtLblPosX(123.456);
  Out.SetTxtLblPosY(-0.5);
  Write([&](TextFile& F) { Out.WriteToOpenXMLFile(F, false, u"p", 1); });
  // 123.456 rounds to 1.235E+0002 and reads back as 123.5. For -0.5 the minus sign takes the place
  // of the blank after "x=" and "y=".
  EXPECT_NE(Bytes().find("<posxy x= 1.235E+0002 y=-5.000E-0001 />"), std::string::npos);
  TCustomTextLabel In;
  ASSERT_TRUE(Read(In, u"p"));
  EXPECT_EQ(In.PosX(), 123.5);
  EXPECT_EQ(In.PosY(), -0.5);
}

TEST_F(LabelFile, SystemColorsLoseTheirTopByte) {
  TCustomTextLabel Out;
  // Only the low three bytes are written. 0xFF00000F becomes $00000F and 0x80123456 becomes
  // $123456, and the font color 0xFF000005 comes back as 5.
  Out.SetTxtLblColorBrd(0xFF00000F);
  Out.SetTxtLblColorBkg(0x80123456);
  TFont F;
  F.SetColor(0xFF000005);
  Out.SetTxtLblFont(F);
  Write([&](TextFile& File) { Out.WriteToOpenXMLFile(File, false, u"c", 1); });
  EXPECT_NE(Bytes().find("brd=$00000F bg=$123456 "), std::string::npos);
  TCustomTextLabel In;
  ASSERT_TRUE(Read(In, u"c"));
  EXPECT_EQ(In.ColorBrd(), 0x00000Fu);
  EXPECT_EQ(In.ColorBkg(), 0x123456u);
  EXPECT_EQ(In.Font().Color(), 0x000005u);
}

TEST_F(LabelFile, BlocksAreFoundByIdWithoutRegardToCase) {
  const char16_t* Ids[] = {u"LBL1", u"second", u"  Third "};
  Write([&](TextFile& F) {
    for (int I = 0; I < 3; ++I) {
      TCustomTextLabel L;
      L.SetTxtLblCaption(Ids[I]);
      // Only the first block gets the XML declaration. All three blocks share one file and are
      // told apart by id.
      L.WriteToOpenXMLFile(F, I == 0, Ids[I], 2);
    }
  });
  const struct {
    const char16_t* DataID;
    const char16_t* Caption;  // nullptr: not found
  } Cases[] = {
      {u"Lbl1", u"LBL1"},     {u"lbl1", u"LBL1"},      {u"", u"LBL1"},
      {u"SECOND", u"second"}, {u"third", u"  Third "}, {u"  Third ", u"  Third "},
      {u"Lbl", nullptr},      {u"lbl1x", nullptr},     {u"vazarozaz", nullptr},
  };
  for (const auto& T : Cases) {
    TCustomTextLabel L;
    TCounter N;
    L.SetOnChange(N.Handler());
    const bool Found = Read(L, T.DataID);
    EXPECT_EQ(Found, T.Caption != nullptr) << ToUtf8(T.DataID);
    EXPECT_EQ(L.Caption(), T.Caption != nullptr ? T.Caption : u"") << ToUtf8(T.DataID);
    // A failed search fires no notification and leaves the caption at its empty default.
    EXPECT_EQ(N.Fired, Found ? 1 : 0) << ToUtf8(T.DataID);
  }
}

TEST_F(LabelFile, SuccessiveReadsWithTheEmptyIdTakeTheBlocksInOrder) {
  Write([&](TextFile& F) {
    for (const char16_t* C : {u"a", u"b"}) {
      TCustomTextLabel L;
      L.SetTxtLblCaption(C);
      L.WriteToOpenXMLFile(F, false, C, 1);
    }
  });
  // One open file is reused, so each empty-id read starts after the block the last read consumed.
  // The third read finds nothing, fires nothing, keeps caption "b" and leaves the file at Eof.
  TextFile F;
  Open(F);
  TCustomTextLabel L;
  ASSERT_TRUE(L.ReadFromOpenXMLFile(F, u""));
  EXPECT_EQ(L.Caption(), u"a");
  ASSERT_TRUE(L.ReadFromOpenXMLFile(F, u""));
  EXPECT_EQ(L.Caption(), u"b");
  EXPECT_FALSE(L.ReadFromOpenXMLFile(F, u""));
  EXPECT_EQ(L.Caption(), u"b");
  EXPECT_TRUE(F.Eof());
}

TEST_F(LabelFile, EndElementTakesTheTextUpToTheNextGreaterSign) {
  TCustomTextLabel Out;
  Write([&](TextFile& F) {
    Out.WriteToOpenXMLFile(F, false, u"a", 1);
    // This line is written after the block, on a line of its own, to show where the reader stops.
    F.WriteLn(u"<next kind=\"other\"/> rest");
  });
  TextFile F;
  Open(F);
  TCustomTextLabel In;
  ASSERT_TRUE(In.ReadFromOpenXMLFile(F, u"a"));
  String Rest;
  F.ReadLn(Rest);
  // Only " rest" is left for ReadLn. So reading the block used up the text through the ">" of the
  // tag written after it.
  EXPECT_EQ(Rest, u" rest");
}

TEST_F(LabelFile, NoStartLineLeavesTheLabelUnchanged) {
  // None of these has a start line that qualifies: an empty file, no signature, a start tag split
  // over two lines, and a different element name. Each label keeps its default layer 1 and fires
  // nothing.
  const char* Files[] = {
      "",
      "<custtextlbl id=\"a\">\r\n<layer val=3 />\r\n</custtextlbl>\r\n",  // no signature
      " <custtextlbl\r\n sig=\"VAZARozaz\" id=\"a\">\r\n<layer val=3 />\r\n</custtextlbl>\r\n",
      "<other sig=\"VAZARozaz\">\r\n<layer val=3 />\r\n</custtextlbl>\r\n",
  };
  for (const char* Text : Files) {
    test::WriteFile(Path, Text);
    TCustomTextLabel L;
    TCounter N;
    L.SetOnChange(N.Handler());
    EXPECT_FALSE(Read(L, u"")) << Text;
    EXPECT_EQ(L.Layer(), 1) << Text;
    EXPECT_EQ(N.Fired, 0) << Text;
  }
}

TEST_F(LabelFile, SignatureAnywhereOnTheStartLineQualifies) {
  // The signature is matched in any case and in any attribute of the start line. The id "a" is
  // also found by "A".
  test::WriteFile(Path,
                  "<custtextlbl sig=\"x\" id=\"a\" note=\"VAZAROZAZ\">\r\n<layer val=3 />\r\n"
                  "</custtextlbl>\r\n");
  TCustomTextLabel L;
  ASSERT_TRUE(Read(L, u"A"));
  EXPECT_EQ(L.Layer(), 3);
}

TEST_F(LabelFile, TruncatedBlockReadsNothing) {
  TCustomTextLabel Out;
  MakeFixtureLabel(Out);
  Write([&](TextFile& F) { Out.WriteToOpenXMLFile(F, false, u"t", 1); });
  const std::string Whole = Bytes();
  // 9 is the length of the text id="t">\r\n, so BodyStart is the first byte of the body.
  // "</custtextlbl>" has 14 characters, so EndTag + 14 is just past its ">".
  const std::size_t BodyStart = Whole.find("id=\"t\">\r\n") + 9;
  const std::size_t EndTag = Whole.find("</custtextlbl>");
  // Every cut from the start line's end to just before the end element's ">" fails.
  for (std::size_t Cut = BodyStart; Cut < EndTag + 14; ++Cut) {
    test::WriteFile(Path, Whole.substr(0, Cut));
    TCustomTextLabel L;
    TCounter N;
    L.SetOnChange(N.Handler());
    ASSERT_FALSE(Read(L, u"t")) << Cut;
    // A block that was not read to its end commits nothing. Position 100, the empty caption and
    // layer 1 are the defaults.
    EXPECT_EQ(L.PosX(), 100.0) << Cut;
    EXPECT_EQ(L.Caption(), u"") << Cut;
    EXPECT_EQ(L.Layer(), 1) << Cut;
    EXPECT_EQ(N.Fired, 0) << Cut;
  }
  // Cutting at EndTag + 14 keeps the end element's ">" but drops the closing CRLF. That is already
  // enough for the read to succeed with the full values.
  test::WriteFile(Path, Whole.substr(0, EndTag + 14));
  TCustomTextLabel L;
  EXPECT_TRUE(Read(L, u"t"));
  EXPECT_EQ(L.Layer(), 5);
}

TEST_F(LabelFile, CaptionWithGreaterSignSurvives) {
  TCustomTextLabel Out;
  Out.SetTxtLblCaption(u"x > 0 </b> a<b");
  Out.SetTxtLblLayer(7);
  Write([&](TextFile& F) { Out.WriteToOpenXMLFile(F, false, u"g", 1); });
  // The caption is written without escaping, so the reader must find the real end tag among the
  // ">" and "</b>" in the text.
  EXPECT_NE(Bytes().find("<caption>x > 0 </b> a<b</caption>\r\n"), std::string::npos);
  TCustomTextLabel In;
  ASSERT_TRUE(Read(In, u"g"));
  EXPECT_EQ(In.Caption(), u"x > 0 </b> a<b");
  EXPECT_EQ(In.Layer(), 7);  // the next element is still read
}

TEST_F(LabelFile, CaptionEndTagMayHaveBlanksAndAnyCase) {
  struct Case {
    const char* Caption;  // the caption element as a hand-edited file holds it
    const char16_t* Expected;
  };
  // An end tag is "</", optional blanks, "caption" in any case, optional blanks (including tab, CR
  // and LF), then ">". Text such as "</captions>", "</cap" or "</caption x>" is not an end tag and
  // stays in the caption.
  const Case Cases[] = {
      {"<caption>abc</caption >", u"abc"},
      {"<caption>abc</CAPTION>", u"abc"},
      {"<caption>abc</Caption\t \r\n>", u"abc"},
      {"<caption>abc</ caption>", u"abc"},
      {"<caption>a > b </captions> c</caption  >", u"a > b </captions> c"},
      {"<caption>a</cap</caption >", u"a</cap"},
      {"<caption>a</caption x></caption>", u"a</caption x>"},
      {"<caption></caption >", u""},
  };
  for (const Case& C : Cases) {
    test::WriteFile(Path, std::string("<custtextlbl sig=\"VAZARozaz\">\r\n") + C.Caption +
                              "\r\n<layer val=9 />\r\n</custtextlbl>\r\n");
    TCustomTextLabel L;
    ASSERT_TRUE(Read(L, u"")) << C.Caption;
    EXPECT_EQ(L.Caption(), C.Expected) << C.Caption;
    EXPECT_EQ(L.Layer(), 9) << C.Caption;  // the elements after the caption are read
  }
}

TEST_F(LabelFile, ElementsAreSetWithoutTheSettersRules) {
  test::WriteFile(Path,
                  "<custtextlbl sig=\"VAZARozaz\">\r\n"
                  "<layer val=20 />\r\n"
                  "<CAPTION>a\tb</Caption>\r\n"
                  "<transparent val=2 /><visible val=yes />\r\n"
                  "<posxy x=2,5e1 />\r\n"                           // no y: 0
                  "<colors brd=$FF00FF00 shdw=12 />\r\n"            // no bg: black
                  "<shadowofs dx=x5 dy=  -7 />\r\n"                 // malformed: 0
                  "<alignment horiz=tacenter vert=vaCenter />\r\n"  // wrong case: unchanged
                  "<attachmode val=tlamXOnly /><style val=tlNone />\r\n"
                  "<font name=\"\" size=abc color=$FF style=\"fsItalic fsbold x\" />\r\n"
                  "<unknown a=1 />\r\n"
                  "</custtextlbl>\r\n");
  TCustomTextLabel L;
  L.SetTxtLblAlignment(taRightJustify);
  // Alignment and mode are set before the read, so the test can see which elements leave them
  // unchanged.
  L.SetTxtLblMode(tlBox);
  TCounter N;
  L.SetOnChange(N.Handler());
  ASSERT_TRUE(Read(L, u""));
  // One notification is sent even though many elements are applied and some are ignored.
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(L.Layer(), 20);
  EXPECT_EQ(L.Caption(), u"a\tb");
  EXPECT_FALSE(L.TransPar());
  EXPECT_FALSE(L.Visible());
  EXPECT_EQ(L.PosX(), 25.0);
  EXPECT_EQ(L.PosY(), 0.0);
  // Values are taken raw. Layer 20 and the top byte of $FF00FF00 are kept, "shdw=12" without "$"
  // reads as hex 0x12, and "2,5e1" with a comma gives 25. transparent=2 and visible=yes both read
  // as false.
  EXPECT_EQ(L.ColorBrd(), 0xFF00FF00u);
  EXPECT_EQ(L.ColorBkg(), 0u);
  EXPECT_EQ(L.ColorShadow(), 0x12u);
  EXPECT_EQ(L.XShadow(), 0);
  EXPECT_EQ(L.YShadow(), -7);
  EXPECT_EQ(L.Alignment(), taRightJustify);
  EXPECT_EQ(L.VertAlign(), vaCenter);
  EXPECT_EQ(L.AttachDat(), tlamXOnly);
  EXPECT_EQ(L.Mode(), tlBox);
  EXPECT_EQ(L.Font().Name(), u"DejaVu Sans");  // an empty name is ignored
  EXPECT_EQ(L.Font().Size(), 0);
  EXPECT_EQ(L.Font().Color(), 0xFFu);
  // In the style list only the exact "fsItalic" counts. "fsbold" in the wrong case and "x" add
  // nothing, and "size=abc" reads as 0.
  EXPECT_EQ(L.Font().Style(), TFontStyles({fsItalic}));
}

TEST_F(LabelFile, FontSizesTooLargeForTheFontKeepTheSize) {
  // At 96 pixels per inch a height in pixels holds sizes up to 1610612735 points.
  const struct {
    const char* Size;
    int32_t Expected;
  } Cases[] = {{"1610612735", 1610612735},
               {"-1610612735", -1610612735},
               {"1610612736", 8},
               {"-1610612736", 8},
               {"2147483647", 8},
               {"-2147483648", 8},
               {"0", 0}};
  for (const auto& T : Cases) {
    test::WriteFile(Path, std::string("<custtextlbl sig=\"VAZARozaz\">\r\n<font name=\"A\" size=") +
                              T.Size + " />\r\n</custtextlbl>\r\n");
    TCustomTextLabel L;
    ASSERT_TRUE(Read(L, u"")) << T.Size;
    // Sizes that are too large keep the font's previous size, the default 8. In-range values,
    // including negatives and 0, are stored as given.
    EXPECT_EQ(L.Font().Size(), T.Expected) << T.Size;
    EXPECT_EQ(L.Font().Name(), u"A") << T.Size;

    // What was read is written and read back unchanged.
    Write([&](TextFile& F) { L.WriteToOpenXMLFile(F, false, u"s", 1); });
    TCustomTextLabel Back;
    ASSERT_TRUE(Read(Back, u"s")) << T.Size;
    EXPECT_EQ(Back.Font().Size(), T.Expected) << T.Size;
  }
}

TEST_F(LabelFile, ElementReaderFollowsTheTagShapes) {
  test::WriteFile(Path,
                  "<custtextlbl sig=\"VAZARozaz\">\r\n"
                  "<visible/>\r\n"                     // no blank after the name: not known
                  "<layer val=0>ignored>\r\n"          // content up to the next ">"
                  "<shadowofs dx=4>x</shadowofs>\r\n"  // content up to "</"
                  "<posxy x=7 y=8 >\r\n"               // the content swallows the next tag
                  "<transparent val=1 />\r\n"
                  "<!-- note -->\r\n"  // so does a comment's
                  "<style val=tlOff />\r\n"
                  "</custtextlbl>\r\n");
  TCustomTextLabel L;
  ASSERT_TRUE(Read(L, u""));
  // Each expectation here comes from the default, not from the file. "<visible/>" is not known, so
  // visible stays true. The content of "<posxy ... >" swallows the transparent tag, and the
  // comment swallows the style tag, so transparency and tlsimple stay at their defaults.
  EXPECT_TRUE(L.Visible());
  EXPECT_EQ(L.Layer(), 0);
  EXPECT_EQ(L.XShadow(), 4);
  EXPECT_EQ(L.PosX(), 7.0);
  EXPECT_EQ(L.PosY(), 8.0);
  EXPECT_FALSE(L.TransPar());
  EXPECT_EQ(L.Mode(), tlsimple);
}

TEST_F(LabelFile, FileErrorsRaiseInOutError) {
  TCustomTextLabel L;
  TextFile Closed;
  Closed.Assign(FromUtf8(Path));
  // Closed is assigned but never opened, so both writing and reading throw EInOutError.
  EXPECT_THROW(L.WriteToOpenXMLFile(Closed, false, u"a", 1), EInOutError);
  EXPECT_THROW(L.ReadFromOpenXMLFile(Closed, u"a"), EInOutError);
  TextFile Writing;
  Writing.Assign(FromUtf8(Path));
  Writing.Rewrite();
  // A file opened for writing with Rewrite cannot be read, so reading it also throws.
  EXPECT_THROW(L.ReadFromOpenXMLFile(Writing, u"a"), EInOutError);
}

}  // namespace
}  // namespace qbl
