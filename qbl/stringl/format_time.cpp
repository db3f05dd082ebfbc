// SPDX-License-Identifier: MIT
// TimeString: durations as clock texts in six layouts.
#include "qbl/stringl/format.h"

#include <cmath>

namespace qbl {
namespace {

// A non-negative whole number as a 16-bit unsigned count: larger counts wrap.
uint16_t Wrap16(double Whole) {
  if (!(Whole > 0)) return 0;
  return static_cast<uint16_t>(std::fmod(Whole, 65536.0));
}

// V right-aligned in two characters; a wider number is written whole. With ZeroFill the
// leading blank becomes "0".
String Field2(uint16_t V, bool ZeroFill) {
  String S = IntToStr(V);
  if (S.size() < 2) S.insert(S.begin(), ZeroFill ? u'0' : u' ');
  return S;
}

}  // namespace

String TimeString(double Seconds, uint8_t Mode) {
  if (!std::isfinite(Seconds) || Seconds < 0) Seconds = 0;
  // The fields are taken from the unwrapped counts; only the shown hours wrap at 65536.
  const double H = std::trunc(Seconds / 3600);
  const double M = std::trunc((Seconds - H * 3600) / 60);
  const uint16_t Hours = Wrap16(H);
  const uint16_t Minutes = Wrap16(M);
  const uint16_t Secs = Wrap16(std::trunc(Seconds - H * 3600 - M * 60));
  const uint16_t Hundredths = Wrap16(std::trunc((Seconds - std::trunc(Seconds)) * 100));

  switch (Mode) {
    case 0:
      return Field2(Hours, true) + u':' + Field2(Minutes, true) + u':' + Field2(Secs, true) + u'.' +
             Field2(Hundredths, true);
    case 1:
      return Field2(Hours, true) + u':' + Field2(Minutes, true) + u':' + Field2(Secs, true);
    case 2:
      return Field2(Hours, false) + u'h' + Field2(Minutes, true);
    case 3:
      return Field2(Hours, false) + u'h' + Field2(Minutes, true) + u'\'' + Field2(Secs, true) +
             u'"';
    case 4:
      return Field2(Hours, true) + u':' + Field2(Minutes, true);
    case 5: {
      const Char Letter = Hours >= 12 ? u'p' : u'a';
      uint16_t Clock = Hours;
      if (Clock == 0) {
        Clock = 12;
      } else if (Clock > 12) {
        Clock = static_cast<uint16_t>(Clock - 12);
      }
      return Field2(Clock, false) + u':' + Field2(Minutes, true) + Letter;
    }
    default:
      return String();
  }
}

}  // namespace qbl
