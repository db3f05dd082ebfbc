// SPDX-License-Identifier: MIT
// The screen: its resolution and the installed font families.
#include "qbl/rtl/screen.h"

#include "qbl/rtl/fontface_internal.h"

namespace qbl {

TScreen::TScreen() = default;
TScreen::~TScreen() = default;

const TStrings& TScreen::Fonts() {
  if (FFonts == nullptr) {
    auto List = std::make_unique<TStringList>();
    List->SetSorted(true);
    List->SetDuplicates(dupIgnore);
    for (const String& Family : detail::InstalledFamilies()) List->Add(Family);
    FFonts = std::move(List);
  }
  return *FFonts;
}

void TScreen::ResetFonts() {
  FFonts.reset();
  detail::ForgetFontMatches();
}

TScreen& Screen() {
  static TScreen Instance;
  return Instance;
}

}  // namespace qbl
