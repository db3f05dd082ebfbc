// SPDX-License-Identifier: MIT
// The rasteriser under the canvas: spans, lines, wide strokes, ellipse rows and polygon fills.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "qbl/rtl/canvas.h"
#include "qbl/rtl/raster_internal.h"

namespace qbl::detail {
namespace {

// 128-bit products keep exact products such as 2 * K * A, squared semi-axes and Y * DX from
// overflowing int64.
__extension__ typedef __int128 Int128;

// Floor of N / D for D > 0.
template <typename T>
T FloorDiv(T N, T D) {
  T Q = N / D;
  // C++ division truncates toward zero, so a negative quotient with a remainder is one too high;
  // with D > 0 only a negative N needs the step down. For example, FloorDiv(-7, 2) gives -3, then
  // -4.
  if (N % D != 0 && N < 0) --Q;
  return Q;
}

// The largest R with R * R <= N (N >= 0).
int64_t ISqrt(int64_t N) {
  // The double square root is only an estimate that can be off by one for large N; the two loops
  // correct it to the exact floor.
  auto R = static_cast<int64_t>(std::sqrt(static_cast<double>(N)));
  while (R > 0 && R * R > N) --R;
  while ((R + 1) * (R + 1) <= N) ++R;
  return R;
}

int64_t ISqrt(Int128 N) {
  // The same correction for 128-bit N, starting from a long double estimate.
  auto R = static_cast<int64_t>(std::sqrt(static_cast<long double>(N)));
  while (R > 0 && static_cast<Int128>(R) * R > N) --R;
  while (static_cast<Int128>(R + 1) * (R + 1) <= N) ++R;
  return R;
}

// On/off runs of the pen styles, in pixels, starting with a painted run.
constexpr std::array<uint8_t, 2> kDash{18, 6};
constexpr std::array<uint8_t, 2> kDot{3, 3};
constexpr std::array<uint8_t, 4> kDashDot{9, 6, 3, 6};
constexpr std::array<uint8_t, 6> kDashDotDot{9, 3, 3, 3, 3, 3};

// Solid and any other style give an empty pattern, which TDash treats as painting every pixel.
std::span<const uint8_t> PatternOf(TPenStyle Style) {
  switch (Style) {
    case psDash:
      return kDash;
    case psDot:
      return kDot;
    case psDashDot:
      return kDashDot;
    case psDashDotDot:
      return kDashDotDot;
    default:
      return {};
  }
}

}  // namespace

uint32_t PixelOf(TColor Color) {
  const TColor C = ColorToRGB(Color);
  // Moves the low byte of the RGB value to bits 16..23 and the high byte down, so 0x123456 becomes
  // 0x563412 as a surface pixel.
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

void FillSpan(const TSurface& S, int64_t Y, int64_t X0, int64_t X1, uint32_t Pixel) {
  if (Y < 0 || Y >= S.Height) return;
  X0 = std::max<int64_t>(X0, 0);
  X1 = std::min<int64_t>(X1, S.Width - 1);
  if (X0 > X1) return;
  uint32_t* Row = S.Row(static_cast<int32_t>(Y));
  // X1 is inclusive, so the fill ends one past it.
  std::fill(Row + X0, Row + X1 + 1, Pixel);
}

void FillBox(const TSurface& S, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
             uint32_t Pixel) {
  const int64_t Y0 = std::max<int64_t>(Top, 0);
  const int64_t Y1 = std::min<int64_t>(Bottom, S.Height);
  // Rows are clipped here; each row passes Right - 1 because FillSpan takes an inclusive end.
  for (int64_t Y = Y0; Y < Y1; ++Y) FillSpan(S, Y, Left, Right - 1, Pixel);
}

// ---------------------------------------------------------------------------------------------
// Pen styles

TDash::TDash(TPenStyle Style, uint8_t Index, int32_t Left) : FPattern(PatternOf(Style)) {
  // With no pattern FIndex and FLeft stay 0, and Next and Skip never read them.
  if (FPattern.empty()) return;
  FIndex = static_cast<uint8_t>(Index % FPattern.size());
  // Index wraps into the pattern; a Left of 0 or below starts the run at Index afresh.
  FLeft = Left > 0 ? Left : FPattern[FIndex];
}

bool TDash::Next() {
  if (FPattern.empty()) return true;
  // Even indices are painted runs and odd ones gaps. The pixel is decided before the count moves
  // on, so with kDot pixels 1 to 3 are painted and 4 to 6 are not.
  const bool On = FIndex % 2 == 0;
  if (--FLeft == 0) {
    FIndex = static_cast<uint8_t>((FIndex + 1) % FPattern.size());
    FLeft = FPattern[FIndex];
  }
  return On;
}

void TDash::Skip(int64_t Count) {
  if (FPattern.empty() || Count <= 0) return;
  int64_t Period = 0;
  for (uint8_t Run : FPattern) Period += Run;
  // Whole periods change nothing, so only the remainder is walked. FLeft stays at least 1
  // afterwards. For example, kDash at its start, skipping 20, leaves 2, crosses the 18-pixel run
  // and lands in the gap with 4 pixels left.
  Count %= Period;
  while (Count >= FLeft) {
    Count -= FLeft;
    FIndex = static_cast<uint8_t>((FIndex + 1) % FPattern.size());
    FLeft = FPattern[FIndex];
  }
  FLeft -= static_cast<int32_t>(Count);
}

// ---------------------------------------------------------------------------------------------
// Lines

void ThinLine(const TSurface& S, int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, uint32_t Pixel,
              TDash& Dash) {
  const int64_t DX = X1 - X0;
  const int64_t DY = Y1 - Y0;
  // A zero-length line paints nothing and leaves the dash where it was.
  if (DX == 0 && DY == 0) return;
  // Steps go along the major axis; the minor coordinate after k steps is the exact one rounded,
  // a half going to the smaller coordinate: upwards-rounding when the minor axis runs backwards.
  const bool XMajor = std::llabs(DX) >= std::llabs(DY);
  const int64_t D = XMajor ? std::llabs(DX) : std::llabs(DY);
  const int64_t A = XMajor ? std::llabs(DY) : std::llabs(DX);
  const int64_t MinorDelta = XMajor ? DY : DX;
  const int64_t SM = (XMajor ? DX : DY) > 0 ? 1 : -1;
  // SN is 0 for a line parallel to the major axis; the error test still runs, but N does not move.
  const int64_t SN = MinorDelta > 0 ? 1 : (MinorDelta < 0 ? -1 : 0);
  const bool TieSteps = MinorDelta < 0;
  const int64_t M0 = XMajor ? X0 : Y0;
  const int64_t N0 = XMajor ? Y0 : X0;
  const int64_t MLimit = XMajor ? S.Width : S.Height;

  // The steps 0 .. D - 1 whose major coordinate lies on the surface.
  int64_t KFirst = 0, KLast = D - 1;
  // Only the major axis is clipped here; pixels whose minor coordinate is off the surface are
  // dropped by PutPixel.
  if (SM > 0) {
    KFirst = std::max(KFirst, -M0);
    KLast = std::min(KLast, MLimit - 1 - M0);
  } else {
    KFirst = std::max(KFirst, M0 - (MLimit - 1));
    KLast = std::min(KLast, M0);
  }
  if (KFirst > KLast) {
    // A line wholly off the surface still moves the dash by its length, so the pattern of the next
    // segment continues as if it had been drawn.
    Dash.Skip(D);
    return;
  }
  const Int128 TwoKA = static_cast<Int128>(2) * KFirst * A;
  // The minor offset at step KFirst is computed directly, as K * A / D rounded, with a half
  // rounding down when going forwards and up when going backwards. Both numerators are
  // non-negative, so plain division floors. For example, D = 4, A = 1, KFirst = 2 gives O = 0
  // forwards and 1 backwards.
  const auto O = static_cast<int64_t>(TieSteps ? (TwoKA + D) / (2 * D) : (TwoKA + D - 1) / (2 * D));
  // Err is 2 * K * A - D * (2O + 1), the scaled distance past the next half-pixel threshold. The
  // minor step is due once it turns positive, or reaches zero on a tie.
  auto Err = static_cast<int64_t>(TwoKA - static_cast<Int128>(D) * (2 * O + 1));
  Dash.Skip(KFirst);

  int64_t M = M0 + SM * KFirst;
  int64_t N = N0 + SN * O;
  const int64_t TwoA = 2 * A, TwoD = 2 * D;
  // Solid is read once so that solid pens never call Next inside the loop.
  const bool Solid = Dash.Solid();
  for (int64_t K = KFirst; K <= KLast; ++K) {
    if (Solid || Dash.Next()) {
      if (XMajor)
        PutPixel(S, M, N, Pixel);
      else
        PutPixel(S, N, M, Pixel);
    }
    M += SM;
    Err += TwoA;
    if (Err > 0 || (TieSteps && Err == 0)) {
      N += SN;
      Err -= TwoD;
    }
  }
  // Together with the earlier skip, the dash always moves by exactly D, the painted steps
  // included.
  Dash.Skip(D - 1 - KLast);
}

void ThickLine(const TSurface& S, double AX, double AY, double BX, double BY, double Width,
               uint32_t Pixel) {
  // A centre exactly on the stroke's border is inside; the slack absorbs rounding only.
  constexpr double kSlack = 1e-7;
  const double R = Width / 2;
  const double Top = std::min(AY, BY) - R;
  const double Bottom = std::max(AY, BY) + R;
  // The rows whose centres lie within R of the segment's vertical extent, clipped to the surface.
  const auto Y0 = static_cast<int64_t>(std::max(std::ceil(Top - kSlack), 0.0));
  const auto Y1 = static_cast<int64_t>(
      std::min(std::floor(Bottom + kSlack), static_cast<double>(S.Height - 1)));
  const double VX = BX - AX, VY = BY - AY;
  const double L = std::hypot(VX, VY);
  // A zero-length segment leaves the unit vector at 0; the band step below is skipped and only the
  // round ends draw, which makes a disc.
  const double UX = L > 0 ? VX / L : 0, UY = L > 0 ? VY / L : 0;
  constexpr double kInf = std::numeric_limits<double>::infinity();

  for (int64_t Y = Y0; Y <= Y1; ++Y) {
    const double PY = static_cast<double>(Y);
    double Lo = kInf, Hi = -kInf;
    // The round ends.
    for (const auto& [CX, CY] : {std::pair{AX, AY}, std::pair{BX, BY}}) {
      const double DY = PY - CY;
      const double H2 = R * R - DY * DY;
      // A slightly negative H2 within the slack is treated as the tangent point of the circle.
      if (H2 < -kSlack) continue;
      const double H = std::sqrt(std::max(H2, 0.0));
      Lo = std::min(Lo, CX - H);
      Hi = std::max(Hi, CX + H);
    }
    // The band between them: with T = x - AX and C = y - AY, the distance along the segment
    // T*UX + C*UY lies in 0 .. L and the distance across T*UY - C*UX in -R .. R.
    if (L > 0) {
      const double C = PY - AY;
      double TLo = -kInf, THi = kInf;
      bool Empty = false;
      // Clip narrows TLo .. THi to the T where Slope * T + Offset lies in Low .. High. A near-zero
      // slope makes the form constant along the row, so the row is either wholly in or wholly out.
      const auto Clip = [&](double Slope, double Offset, double Low, double High) {
        if (std::fabs(Slope) < 1e-12) {
          if (Offset < Low - kSlack || Offset > High + kSlack) Empty = true;
          return;
        }
        double T1 = (Low - Offset) / Slope, T2 = (High - Offset) / Slope;
        if (T1 > T2) std::swap(T1, T2);
        TLo = std::max(TLo, T1);
        THi = std::min(THi, T2);
      };
      Clip(UX, C * UY, 0, L);
      Clip(UY, -C * UX, -R, R);
      // The stroke is convex, so its ends and band meet in one interval per row, and the min and
      // max of their extents give the whole span.
      if (!Empty && TLo <= THi) {
        Lo = std::min(Lo, AX + TLo);
        Hi = std::max(Hi, AX + THi);
      }
    }
    if (Lo <= Hi) {
      // Ceiling and floor turn the real extent into the pixels whose centres lie inside.
      FillSpan(S, Y, static_cast<int64_t>(std::ceil(Lo - kSlack)),
               static_cast<int64_t>(std::floor(Hi + kSlack)), Pixel);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Ellipses

TEllipseRows::TEllipseRows(int64_t CX2, int64_t CY2, int64_t A2, int64_t B2)
    : FCX2(CX2), FCY2(CY2), FA2(A2), FB2(B2) {
  if (A2 < 0 || B2 < 0) {
    // Negative axes give Top > Bottom, so no row holds pixels.
    FTop = 1;
    FBottom = 0;
    return;
  }
  // Rows with |2y - CY2| <= B2.
  FTop = -FloorDiv(B2 - CY2, int64_t{2});
  // The top is the ceiling of (CY2 - B2) / 2, written as a negated floor. For example, CY2 = 9 and
  // B2 = 4 give rows 3 to 6.
  FBottom = FloorDiv(CY2 + B2, int64_t{2});
}

TSpan TEllipseRows::Row(int64_t Y) const {
  if (Y < FTop || Y > FBottom) return {};
  const int64_t YD = 2 * Y - FCY2;
  // The largest |X| with X^2 * B2^2 <= A2^2 * (B2^2 - Y^2).
  int64_t XMax;
  // A zero B2 is a flat ellipse: only a row with YD = 0 is in range, spanning the whole A2.
  if (FB2 == 0) {
    XMax = FA2;
  } else if (FA2 < (int64_t{1} << 15) && FB2 < (int64_t{1} << 15)) {
    // Below 2^15 the product A2^2 * B2^2 stays under 2^60, so int64 is exact. Flooring the
    // quotient before the root does not change the floored root.
    XMax = ISqrt(FA2 * FA2 * (FB2 * FB2 - YD * YD) / (FB2 * FB2));
  } else if (FA2 <= (int64_t{1} << 31) && FB2 <= (int64_t{1} << 31)) {
    const Int128 B2Sq = static_cast<Int128>(FB2) * FB2;
    XMax = ISqrt(static_cast<Int128>(FA2) * FA2 * (B2Sq - static_cast<Int128>(YD) * YD) / B2Sq);
  } else {
    // Beyond 2^31 even 128 bits can overflow, so a long double estimate is used.
    const long double Ratio = static_cast<long double>(YD) / FB2;
    XMax = static_cast<int64_t>(std::floor(FA2 * std::sqrt(1.0L - Ratio * Ratio)));
  }
  // X = 2x - CX2 has the parity of CX2.
  if (((XMax ^ FCX2) & 1) != 0) --XMax;
  // This happens when XMax was 0 and CX2 is odd, so no centre is inside.
  if (XMax < 0) return {};
  return TSpan{(FCX2 - XMax) / 2, (FCX2 + XMax) / 2};
}

// The doubled centre of pixels Left .. Right - 1 is Left + Right - 1, and the doubled semi-axis is
// the width. For example, box 0 .. 10 gives centre 4.5 and semi-axis 5, so the ellipse touches
// -0.5 and 9.5, the box's outer pixel edges.
TBoxEllipse::TBoxEllipse(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom)
    : FRows(Left + Right - 1, Top + Bottom - 1, Right - Left, Bottom - Top),
      FLeft(Left),
      FTop(Top),
      FRight(Right),
      FBottom(Bottom) {}

TSpan TBoxEllipse::Row(int64_t Y) const {
  if (Y < FTop || Y >= FBottom) return {};
  const int64_t YD = 2 * Y - (FTop + FBottom - 1);
  // |YD| <= 1 picks the single middle row of an odd height or the two of an even height.
  if (YD >= -1 && YD <= 1) return TSpan{FLeft, FRight - 1};
  const TSpan Span = FRows.Row(Y);
  if (!Span.Empty()) return Span;
  const int64_t CX2 = FLeft + FRight - 1;
  // Near the tips no centre may be inside, so such rows keep the middle pixel: one when CX2 is
  // even, two when it is odd (CX2 = 9 gives 4 .. 5).
  return TSpan{FloorDiv(CX2, int64_t{2}), -FloorDiv(-CX2, int64_t{2})};
}

// ---------------------------------------------------------------------------------------------
// Polygons

void FillPolygon(const TSurface& S, std::span<const TPoint> Points, uint32_t Pixel,
                 std::vector<TEdge>& Edges) {
  Edges.clear();
  const std::size_t N = Points.size();
  int64_t YMin = std::numeric_limits<int64_t>::max();
  int64_t YMax = std::numeric_limits<int64_t>::min();
  for (std::size_t I = 0; I < N; ++I) {
    TPoint P = Points[I];
    TPoint Q = Points[(I + 1) % N];
    // Each point joins the next, the last joining the first. Horizontal edges never cross a row's
    // centre line under the top-inclusive, bottom-exclusive rule, so they are dropped.
    if (P.Y == Q.Y) continue;
    if (P.Y > Q.Y) std::swap(P, Q);
    TEdge E;
    E.YTop = P.Y;
    E.YBottom = Q.Y;
    E.X0 = P.X;
    E.DX = static_cast<int64_t>(Q.X) - P.X;
    E.DY = static_cast<int64_t>(Q.Y) - P.Y;
    E.StepQ = FloorDiv(E.DX, E.DY);
    // The per-row move DX / DY is kept as a floored quotient and a remainder in 0 .. DY - 1. For
    // example, DX = -7 and DY = 2 give StepQ = -4 and StepR = 1.
    E.StepR = E.DX - E.StepQ * E.DY;
    Edges.push_back(E);
    YMin = std::min(YMin, E.YTop);
    YMax = std::max(YMax, E.YBottom);
  }
  // No points, or only horizontal edges, fill nothing.
  if (Edges.empty()) return;
  // Sorting by top lets activation scan forward, each edge being looked at once.
  std::sort(Edges.begin(), Edges.end(),
            [](const TEdge& A, const TEdge& B) { return A.YTop < B.YTop; });

  // Edges[0 .. Active) cross the current row; Edges[Next ..) are still below it, by top.
  std::size_t Active = 0, Next = 0;
  const int64_t RowEnd = std::min<int64_t>(YMax, S.Height);
  // YBottom is exclusive, and rows are clipped to the surface.
  for (int64_t Y = std::max<int64_t>(YMin, 0); Y < RowEnd; ++Y) {
    while (Next < Edges.size() && Edges[Next].YTop <= Y) {
      TEdge& E = Edges[Next];
      if (E.YBottom > Y) {
        // The crossing Y - YTop rows down: X0 + (Y - YTop) * DX / DY = X0 + Q + R / DY.
        const Int128 Num = static_cast<Int128>(Y - E.YTop) * E.DX;
        // An edge whose top lies above the first row drawn gets its crossing exactly, so clipping
        // does not shift it.
        E.Q = static_cast<int64_t>(FloorDiv(Num, static_cast<Int128>(E.DY)));
        E.R = static_cast<int64_t>(Num - static_cast<Int128>(E.Q) * E.DY);
        // The edge now sitting at Next is already used up, either expired or passed over, so
        // moving past it loses nothing.
        std::swap(Edges[Active++], E);
      }
      ++Next;
    }
    std::size_t Kept = 0;
    for (std::size_t I = 0; I < Active; ++I) {
      // Edges whose bottom row has been reached are dropped, and the live ones are packed to the
      // front.
      if (Edges[I].YBottom > Y) std::swap(Edges[Kept++], Edges[I]);
    }
    Active = Kept;
    if (Active == 0) {
      // No edge is live: stop when none are left to start, otherwise go on to the rows below.
      if (Next == Edges.size()) break;
      continue;
    }
    for (std::size_t I = 0; I < Active; ++I) {
      TEdge& E = Edges[I];
      // Since 0 <= R < DY, this is the ceiling of the crossing. A centre exactly on a left edge is
      // painted, and on a right edge the span ends one pixel before it.
      E.Crossing = E.X0 + E.Q + (E.R > 0 ? 1 : 0);
    }
    // Few edges cross a row: insertion sort by crossing.
    for (std::size_t I = 1; I < Active; ++I) {
      for (std::size_t J = I; J > 0 && Edges[J - 1].Crossing > Edges[J].Crossing; --J)
        std::swap(Edges[J - 1], Edges[J]);
    }
    // Even-odd rule: the crossings pair up left to right, and the inside lies between each pair.
    for (std::size_t I = 0; I + 1 < Active; I += 2)
      FillSpan(S, Y, Edges[I].Crossing, Edges[I + 1].Crossing - 1, Pixel);
    for (std::size_t I = 0; I < Active; ++I) {
      TEdge& E = Edges[I];
      E.Q += E.StepQ;
      E.R += E.StepR;
      if (E.R >= E.DY) {
        E.R -= E.DY;
        // A remainder that reaches DY carries one into Q, keeping R in 0 .. DY - 1.
        ++E.Q;
      }
    }
  }
}

}  // namespace qbl::detail
