// SPDX-License-Identifier: MIT
// Tests of the printer: page size, the document's states, and the PDF it writes.
#include <gtest/gtest.h>

#include <string>

#include "qbl/rtl/printer.h"
#include "qbl/rtl/screen.h"
#include "support/command.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// The value of the line "Name: value" in pdfinfo's output, without the blanks around it.
std::string Field(const std::string& Info, const std::string& Name) {
  // The leading "\n" lets the first line be found like the others. Searching for "\nName:" anchors
  // at a line start.
  const std::string Text = "\n" + Info;
  const std::size_t At = Text.find("\n" + Name + ":");
  if (At == std::string::npos) return "";
  // At + Name.size() + 2 skips the "\n" and the ":", then the blanks are skipped.
  const std::size_t Start = Text.find_first_not_of(' ', At + Name.size() + 2);
  // On the last line, find gives npos, and substr then takes the rest.
  return Text.substr(Start, Text.find('\n', Start) - Start);
}

TEST(Printer, A4PagesAtItsResolution) {
  TPrinter P;
  EXPECT_EQ(P.PixelsPerInch(), 300);
  // A4 is 210 by 297 mm. At 300 pixels per inch that is 2480.3 and 3507.9 pixels, rounded to 2480
  // and 3508.
  EXPECT_EQ(P.PageWidth(), 2480);
  EXPECT_EQ(P.PageHeight(), 3508);
  EXPECT_TRUE(P.Canvas().IsPrinterCanvas());
  EXPECT_EQ(P.Canvas().Font().PixelsPerInch(), 300);
  // The canvas font keeps its height of -11 when the printer's resolution is applied.
  EXPECT_EQ(P.Canvas().Font().Height(), -11);
  EXPECT_EQ(P.Canvas().ClipRect(), (TRect{0, 0, 0, 0}));  // no document, no pixels
  P.SetPixelsPerInch(150);
  // At 150: 1240.2 and 1753.9 round to 1240 and 1754.
  EXPECT_EQ(P.PageWidth(), 1240);
  EXPECT_EQ(P.PageHeight(), 1754);
  EXPECT_EQ(P.Canvas().Font().PixelsPerInch(), 150);
  // Both out-of-range values are ignored, so 150 stays.
  P.SetPixelsPerInch(0);  // ignored
  P.SetPixelsPerInch(100000);
  EXPECT_EQ(P.PixelsPerInch(), 150);
  // Printer() hands out one shared object.
  EXPECT_EQ(&Printer(), &Printer());
  EXPECT_TRUE(Printer().Canvas().IsPrinterCanvas());
}

TEST(Printer, StepsTheStateDoesNotAllowRaise) {
  TPrinter P;
  P.SetPixelsPerInch(30);
  // Page and document steps outside a document raise, while Abort when idle does nothing.
  EXPECT_THROW(P.NewPage(), EPrinter);
  EXPECT_THROW(P.EndDoc(), EPrinter);
  P.Abort();  // nothing to abort
  EXPECT_FALSE(P.Aborted());
  P.BeginDoc();
  EXPECT_TRUE(P.Printing());
  EXPECT_EQ(P.PageNumber(), 1);
  EXPECT_THROW(P.BeginDoc(), EPrinter);
  // The resolution is fixed while a document is open.
  EXPECT_THROW(P.SetPixelsPerInch(300), EPrinter);
  try {
    P.EndDoc();  // no file name: the document keeps running
    ADD_FAILURE() << "EndDoc without a file name";
  } catch (const EPrinter& E) {
    EXPECT_EQ(E.Message(), u"No output file for the printed document");
  }
  EXPECT_TRUE(P.Printing());
  P.Abort();
  EXPECT_FALSE(P.Printing());
  EXPECT_TRUE(P.Aborted());
  // Abort ends the document, clears the page count and leaves no pixels.
  EXPECT_EQ(P.PageNumber(), 0);
  EXPECT_EQ(P.Canvas().ClipRect(), (TRect{0, 0, 0, 0}));
}

TEST(Printer, EndDocWritesOnePdfPagePerPage) {
  test::TempDir Dir;
  TPrinter P;
  P.SetPixelsPerInch(72);
  P.SetFileName(FromUtf8(Dir.File("doc.pdf")));
  P.SetTitle(u"Test \u00E9tude");
  P.BeginDoc();
  TCanvas& C = P.Canvas();
  EXPECT_EQ(C.ClipRect(), (TRect{0, 0, P.PageWidth(), P.PageHeight()}));
  EXPECT_EQ(C.Pixels(0, 0), 0xFFFFFFu);
  C.Brush().SetColor(0);
  C.Rectangle(10, 10, 100, 100);
  // NewPage starts a white page and counts it. The third page stays blank but is still written, so
  // pdfinfo reports 3.
  P.NewPage();
  EXPECT_EQ(P.PageNumber(), 2);
  EXPECT_EQ(C.Pixels(50, 50), 0xFFFFFFu);  // a fresh page
  C.TextOut(10, 10, u"page 2");
  P.NewPage();
  P.EndDoc();
  EXPECT_FALSE(P.Printing());
  EXPECT_FALSE(P.Aborted());
  const std::string Pdf = test::ReadFile(Dir.File("doc.pdf"));
  EXPECT_EQ(Pdf.substr(0, 5), "%PDF-");

  // pdfinfo is an external program, and the path is quoted for the shell.
  const auto Info = test::RunCommand("pdfinfo '" + Dir.File("doc.pdf") + "' 2>&1");
  ASSERT_EQ(Info.Status, 0) << "pdfinfo (poppler-utils, installed by scripts/deps.sh): "
                            << Info.Out;
  EXPECT_EQ(Field(Info.Out, "Pages"), "3");
  EXPECT_EQ(Field(Info.Out, "Title"), "Test \xC3\xA9tude");
  // The size is exact A4 in points (210 mm = 595.276 pt), not derived from the rounded pixel
  // count.
  EXPECT_EQ(Field(Info.Out, "Page size"), "595.276 x 841.89 pts (A4)");
}

TEST(Printer, AFileThatCannotBeWrittenEndsTheDocument) {
  TPrinter P;
  P.SetPixelsPerInch(20);
  P.SetFileName(u"/nonexistent-dir/doc.pdf");
  P.BeginDoc();
  // Unlike the missing file name, a failed write ends the document as it raises.
  EXPECT_THROW(P.EndDoc(), EFOpenError);
  EXPECT_FALSE(P.Printing());
}

TEST(Screen, ResolutionAndFonts) {
  EXPECT_EQ(Screen().PixelsPerInch(), 96);
  const TStrings& Fonts = Screen().Fonts();
  EXPECT_GE(Fonts.IndexOf(u"DejaVu Sans"), 0);
  EXPECT_EQ(Fonts.IndexOf(u"dejavu sans"), Fonts.IndexOf(u"DejaVu Sans"));
  EXPECT_LT(Fonts.IndexOf(u"No Such Font 12345"), 0);
  // Strictly increasing under the locale comparison, so the list is sorted with no duplicates.
  for (int I = 1; I < Fonts.Count(); ++I) EXPECT_LT(LocaleCompareText(Fonts[I - 1], Fonts[I]), 0);
}

}  // namespace
}  // namespace qbl
