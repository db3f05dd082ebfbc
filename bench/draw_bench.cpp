// SPDX-License-Identifier: MIT
// Speed of DrawMarkOnCanvas against Cairo: 1 000 000 marks 0..51 at random places on a
// 4000 x 4000 bitmap, and the same shapes (lines, rectangles, circles, polygons, pixels as
// one-pixel rectangles) drawn by Cairo with antialiasing off on an image surface of that size.
// The ratio of processor times is printed after the table.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "qbl/qblbase/draw.h"
#include "support/ratio_reporter.h"

namespace {

// Side of the square bitmap and surface, in pixels.
constexpr int32_t kSide = 4000;
// Number of marks drawn in each iteration of either benchmark.
constexpr int kMarks = 1'000'000;

// One mark number and the pixel it is drawn at.
struct Placed {
  uint8_t Mark;
  int32_t X, Y;
};

const std::vector<Placed>& Places() {
  static const std::vector<Placed> P = [] {
    // A fixed seed gives the same marks at the same places to both benchmarks. Both ranges are
    // inclusive: marks 0 to 51, coordinates 0 to 3999. Marks near an edge fall partly outside the
    // image.
    std::mt19937 Gen(1234);
    std::uniform_int_distribution<int> Mark(0, 51), Coord(0, kSide - 1);
    std::vector<Placed> Out(kMarks);
    for (Placed& M : Out) M = Placed{static_cast<uint8_t>(Mark(Gen)), Coord(Gen), Coord(Gen)};
    return Out;
  }();
  return P;
}

void BM_Marks_qbl(benchmark::State& State) {
  // Allocated once outside the timed loop; marks pile up over iterations, as they do on the Cairo
  // surface.
  qbl::TBitmap B;
  B.SetSize(kSide, kSide);
  qbl::TCanvas& C = B.Canvas();
  for (auto _ : State) {
    for (const Placed& M : Places()) qbl::DrawMarkOnCanvas(C, M.Mark, M.X, M.Y);
    // Reading a scan line keeps the drawing observable.
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
  State.SetItemsProcessed(State.iterations() * kMarks);
}

// ---------------------------------------------------------------------------------------------
// The same shapes through Cairo. Pixel (x, y) is the unit square from (x, y); lines run through
// pixel centres.

using Rows7 = std::array<uint8_t, 7>;
// Seven rows of seven bits per pattern; bit 0x40 is the leftmost column, as Pattern reads them.
constexpr std::array<Rows7, 7> kPatterns{{{0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00},
                                          {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00},
                                          {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08},
                                          {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00},
                                          {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00},
                                          {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41},
                                          {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55}}};

void Pattern(cairo_t* Cr, const Rows7& Rows, int X, int Y) {
  for (int R = 0; R < 7; ++R) {
    for (int Col = 0; Col < 7; ++Col) {
      // Column Col lands at X - 3 + Col, so the 7 x 7 cell is centred on (X, Y). All set pixels
      // join one path that is filled once.
      if ((Rows[R] & (0x40 >> Col)) != 0) cairo_rectangle(Cr, X - 3 + Col, Y - 3 + R, 1, 1);
    }
  }
  cairo_fill(Cr);
}

void Lines(cairo_t* Cr, std::initializer_list<std::array<int, 4>> Segments) {
  for (const auto& S : Segments) {
    // The half-pixel offset puts endpoints on pixel centres, so a one-pixel line with antialiasing
    // off covers whole pixels.
    cairo_move_to(Cr, S[0] + 0.5, S[1] + 0.5);
    cairo_line_to(Cr, S[2] + 0.5, S[3] + 0.5);
  }
  // All segments are stroked in one call.
  cairo_stroke(Cr);
}

void Polygon(cairo_t* Cr, std::initializer_list<std::pair<int, int>> Points, bool Fill) {
  bool First = true;
  for (const auto& [PX, PY] : Points) {
    if (First)
      cairo_move_to(Cr, PX + 0.5, PY + 0.5);
    else
      cairo_line_to(Cr, PX + 0.5, PY + 0.5);
    First = false;
  }
  cairo_close_path(Cr);
  // fill_preserve keeps the path so that the outline is stroked over the fill.
  if (Fill) cairo_fill_preserve(Cr);
  cairo_stroke(Cr);
}

void Box(cairo_t* Cr, int X1, int Y1, int X2, int Y2, bool Fill) {
  if (Fill) {
    // The filled box covers pixels X1 to X2 - 1.
    cairo_rectangle(Cr, X1, Y1, X2 - X1, Y2 - Y1);
    cairo_fill(Cr);
  } else {
    // The outline is inset by half a pixel, so the stroke runs through the centres of the first
    // and last pixel rows and columns; for example, X1 = 0 and X2 = 3 give a path from 0.5 to 2.5.
    cairo_rectangle(Cr, X1 + 0.5, Y1 + 0.5, X2 - X1 - 1, Y2 - Y1 - 1);
    cairo_stroke(Cr);
  }
}

void Circle(cairo_t* Cr, int X1, int Y1, int X2, int Y2, bool Fill) {
  // A new sub-path keeps cairo_arc from drawing a line from any current point to the arc's start.
  cairo_new_sub_path(Cr);
  // Centre at the midpoint and radius (X2 - X1 - 1) / 2, sweeping 0 to 2π. For example, case 24
  // passes x - 3 and x + 4, giving centre x + 0.5 and radius 3.
  cairo_arc(Cr, (X1 + X2) / 2.0, (Y1 + Y2) / 2.0, (X2 - X1 - 1) / 2.0, 0, 6.283185307179586);
  if (Fill) cairo_fill_preserve(Cr);
  cairo_stroke(Cr);
}

// The shapes of the marks, one line each as in the table of DrawMarkOnCanvas.
// clang-format off
void CairoMark(cairo_t* Cr, int M, int x, int y) {
  // The cases derive a size a from M: 7 to 9 give filled boxes with a = 1 to 3 (M = 7 covers x - 1
  // to x + 1), 10 to 12 outlines, and 29 to 32 alternate a = 2, 3 with only 29 and 30 filled. The
  // default covers 51 and any larger M.
  switch (M) {
    case 0: cairo_rectangle(Cr, x, y, 1, 1); cairo_fill(Cr); break;
    case 1: case 2: case 3: case 4: case 5: case 6: Pattern(Cr, kPatterns[M - 1], x, y); break;
    case 7: case 8: case 9: { const int a = M - 6; Box(Cr, x - a, y - a, x + a + 1, y + a + 1, true); break; }
    case 10: case 11: case 12: { const int a = M - 9; Box(Cr, x - a, y - a, x + a + 1, y + a + 1, false); break; }
    case 13: Polygon(Cr, {{x - 3, y}, {x, y + 3}, {x + 3, y}, {x, y - 3}}, false); cairo_rectangle(Cr, x, y, 1, 1); cairo_fill(Cr); break;
    case 14: case 15: { const int a = M - 12; Polygon(Cr, {{x - a, y}, {x, y + a}, {x + a, y}, {x, y - a}}, true); break; }
    case 16: case 17: { const int a = M - 14; Circle(Cr, x - a, y - a, x + a + 1, y + a + 1, false); break; }
    case 18: Pattern(Cr, kPatterns[6], x, y); break;
    case 19: Polygon(Cr, {{x - 3, y}, {x, y + 3}, {x + 3, y}, {x, y - 3}}, false); break;
    case 20: case 21: { const int a = M - 17; Lines(Cr, {{x, y, x - a, y + a}, {x, y, x + a, y + a}}); break; }
    case 22: case 23: { const int a = M - 19; Lines(Cr, {{x, y, x - a, y - a}, {x, y, x + a, y - a}}); break; }
    case 24: Circle(Cr, x - 3, y - 3, x + 4, y + 4, true); break;
    case 25: Lines(Cr, {{x - 3, y - 3, x + 4, y + 4}, {x - 3, y - 2, x + 3, y + 4}, {x - 2, y - 3, x + 4, y + 3},
                        {x - 3, y + 3, x + 4, y - 4}, {x - 3, y + 2, x + 3, y - 4}, {x - 2, y + 3, x + 4, y - 3}}); break;
    case 26: Circle(Cr, x - 2, y - 2, x + 3, y + 3, true); break;
    case 27: Circle(Cr, x - 2, y - 2, x + 2, y + 2, false); break;
    case 28: Circle(Cr, x - 2, y - 2, x + 2, y + 2, true); break;
    case 29: case 30: case 31: case 32: { const int a = 2 + (M - 29) % 2; Polygon(Cr, {{x - a, y}, {x, y + a}, {x + a, y}}, M <= 30); break; }
    case 33: case 34: Polygon(Cr, {{x - 4, y - 3}, {x, y + 4}, {x + 4, y - 3}}, M == 34); break;
    case 35: case 36: Polygon(Cr, {{x - 4, y + 3}, {x, y - 4}, {x + 4, y + 3}}, M == 36); break;
    case 37: Lines(Cr, {{x - 3, y, x + 4, y}, {x, y, x, y - 8}}); break;
    case 38: Lines(Cr, {{x - 3, y - 2, x + 4, y - 2}, {x - 3, y + 2, x + 4, y + 2}, {x, y - 2, x, y + 2}}); break;
    case 39: Circle(Cr, x - 3, y - 3, x + 4, y + 4, false); Lines(Cr, {{x - 3, y, x + 4, y}, {x, y - 3, x, y + 4}}); break;
    case 40: case 41: Polygon(Cr, {{x + 3, y - 2}, {x - 2, y}, {x + 3, y + 2}}, M == 41); break;
    case 42: case 43: Polygon(Cr, {{x + 4, y - 3}, {x - 3, y}, {x + 4, y + 3}}, M == 43); break;
    case 44: case 45: Polygon(Cr, {{x - 3, y - 2}, {x + 2, y}, {x - 3, y + 2}}, M == 45); break;
    case 46: case 47: Polygon(Cr, {{x - 4, y - 3}, {x + 3, y}, {x - 4, y + 3}}, M == 47); break;
    case 48: Box(Cr, x - 3, y - 3, x + 4, y + 4, false); Lines(Cr, {{x - 3, y, x + 4, y}, {x, y - 3, x, y + 4}}); break;
    case 49: Box(Cr, x - 2, y - 2, x + 3, y + 3, false); Lines(Cr, {{x - 4, y, x + 5, y}, {x, y - 4, x, y + 5}}); break;
    case 50: Lines(Cr, {{x - 4, y, x + 5, y}, {x, y - 4, x, y + 5}, {x - 3, y - 3, x + 4, y + 4}, {x - 3, y + 3, x + 4, y - 4}}); break;
    default: Lines(Cr, {{x - 4, y, x + 5, y}, {x, y - 4, x, y + 5}, {x - 1, y - 3, x + 2, y - 3}, {x - 1, y + 3, x + 2, y + 3},
                        {x - 3, y - 1, x - 3, y + 2}, {x + 3, y - 1, x + 3, y + 2}}); break;
  }
}
// clang-format on

void BM_Marks_Cairo(benchmark::State& State) {
  // All setup, including the white background, solid black source, antialiasing off and one-pixel
  // line width, happens outside the timed loop.
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
  cairo_t* Cr = cairo_create(Surface);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_paint(Cr);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(Cr, 1);
  cairo_set_source_rgb(Cr, 0, 0, 0);
  for (auto _ : State) {
    for (const Placed& M : Places()) CairoMark(Cr, M.Mark, M.X, M.Y);
    // Flushing makes all drawing reach the image memory before its data is read.
    cairo_surface_flush(Surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(Surface));
  }
  State.SetItemsProcessed(State.iterations() * kMarks);
  // The context is destroyed before the surface it draws on.
  cairo_destroy(Cr);
  cairo_surface_destroy(Surface);
}

BENCHMARK(BM_Marks_qbl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Marks_Cairo)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  // Builds the placements before any benchmark, so the first timed iteration does not pay for
  // them.
  Places();
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  const auto Ours = Reporter.Seconds("BM_Marks_qbl");
  const auto Peer = Reporter.Seconds("BM_Marks_Cairo");
  // Both times must exist; a benchmark left out of the run prints no ratio.
  if (Ours && Peer) {
    std::printf("\n%d marks 0..51 at random places on %d x %d pixels, processor time:\n", kMarks,
                kSide, kSide);
    // Peer time over our time is the speed factor; for example, Cairo at 800 ms and qbl at 200 ms
    // give 4x.
    std::printf("DrawMarkOnCanvas %6.2fx the speed of Cairo (goal: >= 2x)\n", *Peer / *Ours);
  }
  return 0;
}
