// SPDX-License-Identifier: MIT
// The printer: a document of raster pages, written as a PDF of A4 pages through Cairo.
#include "qbl/rtl/printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "qbl/rtl/font.h"
#include "qbl/rtl/stream.h"

namespace qbl {
namespace {

// White in 0x00RRGGBB, the layout CAIRO_FORMAT_RGB24 uses with its top byte unused, so page pixels
// copy into the image unchanged.
constexpr uint32_t kPaperPixel = 0xFFFFFF;
constexpr int32_t kMaxPixelsPerInch = 2400;
// A4 in PDF points (1/72 inch).
constexpr double kA4WidthPt = kA4WidthMM / 25.4 * 72;
// Millimetres divided by 25.4 give inches, and times 72 give PDF points.
constexpr double kA4HeightPt = kA4HeightMM / 25.4 * 72;

// Cairo's output sink: the PDF bytes collect in a string.
cairo_status_t AppendBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
  // No exception may cross into Cairo's C code; a failed append becomes CAIRO_STATUS_NO_MEMORY,
  // which Cairo keeps as the surface status that BeginDoc, EmitPage and EndDoc check.
  try {
    static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

[[noreturn]] void PdfFailure(cairo_status_t Status) {
  throw EPrinter(u"Cannot write the PDF document: " + FromUtf8(cairo_status_to_string(Status)));
}

}  // namespace

struct TPrinter::TDocument {
  std::string Bytes;
  cairo_surface_t* Surface = nullptr;

  TDocument() = default;
  TDocument(const TDocument&) = delete;
  TDocument& operator=(const TDocument&) = delete;
  // The surface is destroyed in the destructor body while Bytes, which it may still write to, is
  // still alive; copying is deleted because the surface holds the address of Bytes.
  ~TDocument() {
    if (Surface != nullptr) cairo_surface_destroy(Surface);
  }
};

TPrinter::TPrinter() {
  FCanvas.FIsPrinterCanvas = true;
  // The canvas font uses the printer's resolution, so a size given in points maps to page pixels.
  FCanvas.Font().SetPixelsPerInch(FPixelsPerInch);
}

TPrinter::~TPrinter() = default;

void TPrinter::SetPixelsPerInch(int32_t Value) {
  // Refused while printing because the page raster and canvas surface were sized from the old
  // value; values outside 1..2400 are silently ignored.
  if (FPrinting) throw EPrinter(u"Printing in progress");
  if (Value < 1 || Value > kMaxPixelsPerInch) return;
  FPixelsPerInch = Value;
  FCanvas.Font().SetPixelsPerInch(Value);
}

int32_t TPrinter::PageWidth() const {
  // Tenths of a millimetre over 254 tenths per inch: a 210 mm width at 300 pixels per inch gives
  // 2100 * 300 / 254, about 2480 pixels.
  return MulDiv(kA4WidthMM * 10, FPixelsPerInch, 254);
}

int32_t TPrinter::PageHeight() const {
  return MulDiv(kA4HeightMM * 10, FPixelsPerInch, 254);
}

void TPrinter::BeginDoc() {
  if (FPrinting) throw EPrinter(u"Printing in progress");
  // The surface is created and checked before any member changes, so a failure leaves the printer
  // idle, and the unique_ptr frees the error surface.
  auto Document = std::make_unique<TDocument>();
  Document->Surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &Document->Bytes, kA4WidthPt, kA4HeightPt);
  if (const cairo_status_t S = cairo_surface_status(Document->Surface); S != CAIRO_STATUS_SUCCESS)
    PdfFailure(S);
  // The product is taken in size_t because width times height at high resolutions exceeds the
  // int32 range.
  FPage.assign(static_cast<std::size_t>(PageWidth()) * static_cast<std::size_t>(PageHeight()),
               kPaperPixel);
  FDocument = std::move(Document);
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
  // The canvas draws straight into FPage, which EmitPage copies out.
  FCanvas.SetSurface(FPage.data(), PageWidth(), PageHeight());
  FCanvas.MoveTo(0, 0);
}

void TPrinter::EmitPage() {
  const int32_t W = PageWidth(), H = PageHeight();
  // Cairo gets its own copy of the raster, since the page is cleared for the next one while the
  // document may still refer to this one.
  cairo_surface_t* Image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  if (const cairo_status_t S = cairo_surface_status(Image); S != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(Image);
    PdfFailure(S);
  }
  cairo_surface_flush(Image);
  unsigned char* Data = cairo_image_surface_get_data(Image);
  const int Stride = cairo_image_surface_get_stride(Image);
  // Copied row by row because Cairo's stride may be wider than W * 4 bytes.
  for (int32_t Y = 0; Y < H; ++Y)
    std::memcpy(Data + static_cast<std::ptrdiff_t>(Y) * Stride,
                FPage.data() + static_cast<std::size_t>(Y) * W, static_cast<std::size_t>(W) * 4);
  cairo_surface_mark_dirty(Image);

  cairo_t* Cr = cairo_create(FDocument->Surface);
  // The scale makes W by H pixels fill the A4 page at any resolution, and the nearest filter keeps
  // pixels sharp instead of interpolated.
  cairo_scale(Cr, kA4WidthPt / W, kA4HeightPt / H);
  cairo_set_source_surface(Cr, Image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_NEAREST);
  cairo_paint(Cr);
  cairo_show_page(Cr);
  // The status is read before cairo_destroy, and the image is freed on both paths before any
  // throw.
  const cairo_status_t S = cairo_status(Cr);
  cairo_destroy(Cr);
  cairo_surface_destroy(Image);
  if (S != CAIRO_STATUS_SUCCESS) PdfFailure(S);
}

void TPrinter::ClearPage() {
  std::fill(FPage.begin(), FPage.end(), kPaperPixel);
}

void TPrinter::Detach() {
  FCanvas.SetSurface(nullptr, 0, 0);
  // Swapping with an empty vector releases the raster's memory, which clear would keep; the canvas
  // was detached first so it never points into freed memory.
  std::vector<uint32_t>().swap(FPage);
  FDocument.reset();
  FPrinting = false;
}

void TPrinter::NewPage() {
  if (!FPrinting) throw EPrinter(u"Printer is not currently printing");
  EmitPage();
  ClearPage();
  ++FPageNumber;
  FCanvas.MoveTo(0, 0);
}

void TPrinter::EndDoc() {
  if (!FPrinting) throw EPrinter(u"Printer is not currently printing");
  // Checked before anything is emitted, so a missing file name leaves the document open.
  if (FFileName.empty()) throw EPrinter(u"No output file for the printed document");
  std::string Pdf;
  try {
    // The last page is emitted here, so every document has at least one page; the title must be
    // set before the surface is finished.
    EmitPage();
    if (!FTitle.empty())
      cairo_pdf_surface_set_metadata(FDocument->Surface, CAIRO_PDF_METADATA_TITLE,
                                     ToUtf8(FTitle).c_str());
    cairo_surface_finish(FDocument->Surface);
    if (const cairo_status_t S = cairo_surface_status(FDocument->Surface);
        S != CAIRO_STATUS_SUCCESS)
      PdfFailure(S);
    Pdf.swap(FDocument->Bytes);
  } catch (...) {
    Detach();
    throw;
  }
  // Detach comes before the file is written, so a write failure leaves the printer idle and the
  // document discarded.
  Detach();
  TFileStream File(FFileName, fmCreate);
  File.WriteBuffer(Pdf.data(), static_cast<int64_t>(Pdf.size()));
}

void TPrinter::Abort() {
  if (!FPrinting) return;
  // Nothing is written; FAborted is set only when a document was open.
  Detach();
  FAborted = true;
}

TPrinter& Printer() {
  static TPrinter Instance;
  return Instance;
}

}  // namespace qbl
