// SPDX-License-Identifier: MIT
// Strings between qbl and Qt (library qbl::qt): `String` and `QString` are both UTF-16.
//
// The conversions copy the 16-bit code units as they are, with no transcoding step: a string
// goes over in one copy, and `AsQStringView` shows a `String` to Qt with no copy at all. Every
// code unit survives a round trip, NUL characters and lone surrogates included (neither side
// checks UTF-16 validity).
//
//   qbl::String Name = qbl::qt::FromQString(LineEdit->text());
//   Label->setText(qbl::qt::ToQString(qbl::FormatTime(...)));
//   if (qbl::qt::AsQStringView(Name).startsWith(u"tmp")) ...
#ifndef QBL_QT_QTSTRING_H
#define QBL_QT_QTSTRING_H

#include <QString>
#include <QStringView>

#include "qbl/rtl/text.h"

namespace qbl::qt {

// A QString holding the code units of S (one copy).
// Thread safety: safe from several threads (pure).
inline QString ToQString(StringView S) {
  return QString::fromUtf16(S.data(), static_cast<qsizetype>(S.size()));
}

// The code units of S as a String (one copy).
// Thread safety: safe from several threads (pure).
inline String FromQString(QStringView S) {
  return String(S.utf16(), static_cast<std::size_t>(S.size()));
}

// A view of S for Qt's functions that take a QStringView; no copy. It is valid while S lives
// and is not changed.
// Thread safety: safe from several threads (pure).
inline QStringView AsQStringView(StringView S) noexcept {
  return QStringView(S.data(), static_cast<qsizetype>(S.size()));
}

}  // namespace qbl::qt

#endif  // QBL_QT_QTSTRING_H
