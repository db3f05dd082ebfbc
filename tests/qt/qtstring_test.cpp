// SPDX-License-Identifier: MIT
// Tests of the string conversions between String and QString.
#include "qbl/qt/qtstring.h"

#include <gtest/gtest.h>

#include <vector>

namespace qbl {
namespace {

const std::vector<String>& Samples() {
  static const std::vector<String> Cases = {
      String(),
      u"plain ASCII",
      u"Gr\u00FC\u00DFe \u03BB \u20AC",
      u"\U0001F600 outside the BMP",
      String(u"a\0b\0", 4),            // NUL inside and at the end
      String(1, char16_t(0xD800)),     // lone high surrogate
      String(1, char16_t(0xDC00)),     // lone low surrogate
      String(u"x\xDC00\xD800y", 4),    // surrogates in the wrong order
      String(u"\xD83D", 1) + u"tail",  // high surrogate followed by no low one
      String(1, char16_t(0xFFFF)),     // a noncharacter
  };
  return Cases;
}

TEST(QtString, EveryCodeUnitSurvivesTheRoundTrip) {
  for (const String& S : Samples()) {
    const QString Q = qt::ToQString(S);
    ASSERT_EQ(static_cast<std::size_t>(Q.size()), S.size());
    for (std::size_t I = 0; I < S.size(); ++I) {
      EXPECT_EQ(Q.at(static_cast<qsizetype>(I)).unicode(), S[I]);
    }
    EXPECT_EQ(qt::FromQString(Q), S);
  }
}

TEST(QtString, AQStringGoesOverUnchanged) {
  QString Q = QStringLiteral("abc");
  Q.append(QChar(0));
  Q.append(QChar(0xDFFF));
  const String S = qt::FromQString(Q);
  ASSERT_EQ(S.size(), 5u);
  EXPECT_EQ(S[3], 0);
  EXPECT_EQ(S[4], 0xDFFF);
  EXPECT_EQ(qt::ToQString(S), Q);
}

TEST(QtString, TheViewSharesTheString) {
  for (const String& S : Samples()) {
    const QStringView V = qt::AsQStringView(S);
    EXPECT_EQ(static_cast<const void*>(V.utf16()), static_cast<const void*>(S.data()));
    EXPECT_EQ(static_cast<std::size_t>(V.size()), S.size());
    EXPECT_EQ(qt::FromQString(V), S);
  }
}

}  // namespace
}  // namespace qbl
