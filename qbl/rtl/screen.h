// SPDX-License-Identifier: MIT
// The screen of the graphics layer: its resolution and the list of installed fonts.
//
// There is one screen, `Screen()`. It has 96 pixels per inch. Its font list holds the family
// names of every font fontconfig knows, sorted, compared without regard to case (so
// `Screen().Fonts().IndexOf(u"dejavu sans")` finds "DejaVu Sans").
//
// Thread safety: one thread at a time (Screen() is one object for the process).
#ifndef QBL_RTL_SCREEN_H
#define QBL_RTL_SCREEN_H

#include <cstdint>
#include <memory>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/font.h"
#include "qbl/rtl/stringlist.h"

namespace qbl {

// The screen: resolution and fonts.
// Thread safety: one thread at a time (Screen() is one object for the process).
class QBL_API TScreen : public TObject {
 public:
  TScreen();
  ~TScreen() override;
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // 96.
  int32_t PixelsPerInch() const { return kScreenPixelsPerInch; }
  // The installed font families, read from fontconfig on first use (and after ResetFonts).
  const TStrings& Fonts();
  // Forgets the font list and which font file each family was found in, so that the next
  // call of Fonts and the next font a canvas opens look again (after fonts were added to or
  // removed from fontconfig's configuration).
  void ResetFonts();

 private:
  std::unique_ptr<TStringList> FFonts;
};

// The screen object of the program.
// Thread safety: one thread at a time (one object for the process).
QBL_API TScreen& Screen();

}  // namespace qbl

#endif  // QBL_RTL_SCREEN_H
