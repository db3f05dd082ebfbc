// SPDX-License-Identifier: MIT
// The printer of the graphics layer: pages drawn on a canvas and written as one PDF document.
//
// This host has no print spooler behind the library; the printer is a page canvas whose
// document goes to a PDF file that the application names (print it or view it with any PDF
// program). A page is A4 (210 x 297 mm) at the printer's resolution, 300 pixels per inch
// unless set otherwise: 2480 x 3508 pixels, white when it starts. `EndDoc` writes every page as
// one page of the PDF document, its raster placed over the whole A4 page, so one pixel is
// 1/300 inch on paper.
//
// A document runs from `BeginDoc` to `EndDoc` (or `Abort`); `NewPage` closes one page and
// starts the next. The canvas draws on the current page while a document runs; outside one it
// has no pixels and draws nothing, but its font measures text. Its font's resolution is the
// printer's, so a font height in pixels means printer pixels; a new font keeps the screen's
// 11 pixels, which `SetSize` turns into points on paper.
//
//   TPrinter& P = Printer();
//   P.SetFileName(u"chart.pdf");
//   P.SetTitle(u"Chart");
//   P.BeginDoc();
//   P.Canvas().Rectangle(300, 300, 2180, 1500);
//   P.NewPage();
//   P.Canvas().TextOut(300, 300, u"page 2");
//   P.EndDoc();                                  // chart.pdf: two A4 pages
//
// Thread safety: one thread at a time (Printer() is one object for the process).
#ifndef QBL_RTL_PRINTER_H
#define QBL_RTL_PRINTER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/canvas.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Raised for a printer step that its state does not allow: "Printing in progress" (BeginDoc
// or a change of resolution during a document), "Printer is not currently printing" (NewPage
// or EndDoc outside one), "No output file for the printed document" (EndDoc with no file
// name), or a PDF that cannot be made ("Cannot write the PDF document: <reason>").
// Thread safety: one thread at a time.
class QBL_API EPrinter : public Exception {
 public:
  using Exception::Exception;
};

// The width and height of an A4 page in millimetres.
inline constexpr int32_t kA4WidthMM = 210;
inline constexpr int32_t kA4HeightMM = 297;
// The printer's resolution unless set otherwise.
inline constexpr int32_t kPrinterPixelsPerInch = 300;

// Thread safety: one thread at a time (Printer() is one object for the process).
class QBL_API TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The page canvas; IsPrinterCanvas() is true for it.
  TCanvas& Canvas() { return FCanvas; }

  // The resolution in pixels per inch. Setting it outside a document changes the page size in
  // pixels and the canvas font's resolution; values below 1 are ignored; during a document it
  // raises EPrinter "Printing in progress".
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t Value);
  // The page size in pixels: A4 at the resolution, rounded to whole pixels.
  int32_t PageWidth() const;
  int32_t PageHeight() const;

  // The document's title, stored as the PDF's title.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // The PDF file EndDoc writes ("\" and a drive letter read as on the rest of the library).
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }

  // Whether a document runs; whether the last one was aborted.
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  // The number of the page being drawn, from 1; 0 outside a document.
  int32_t PageNumber() const { return FPrinting ? FPageNumber : 0; }

  // Starts a document on a white first page. Raises EPrinter "Printing in progress" when one
  // runs; std::bad_alloc when the page does not fit in memory.
  void BeginDoc();
  // Ends the current page and starts a white one. EPrinter outside a document.
  void NewPage();
  // Ends the document and writes its pages as one PDF file of A4 pages to FileName. Raises
  // EPrinter outside a document, and EPrinter "No output file for the printed document" when
  // FileName is empty (the document keeps running, so that a name can still be given). Once
  // the pages are handed over the document is over, even when writing fails: EPrinter when
  // the PDF cannot be made, the file errors of TFileStream (EFOpenError, EWriteError).
  void EndDoc();
  // Ends the document without writing anything; nothing happens outside a document.
  void Abort();

 private:
  // Adds the current page to the PDF document.
  void EmitPage();
  void ClearPage();
  void Detach();

  TCanvas FCanvas;
  int32_t FPixelsPerInch = kPrinterPixelsPerInch;
  String FTitle;
  String FFileName;
  bool FPrinting = false;
  bool FAborted = false;
  int32_t FPageNumber = 0;
  std::vector<uint32_t> FPage;
  // The PDF being made (Cairo's surface and the bytes it has produced).
  struct TDocument;
  std::unique_ptr<TDocument> FDocument;
};

// The printer of the program.
// Thread safety: one thread at a time (one object for the process).
QBL_API TPrinter& Printer();

}  // namespace qbl

#endif  // QBL_RTL_PRINTER_H
