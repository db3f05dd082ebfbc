// SPDX-License-Identifier: MIT
// Reference tables: month and weekday names, number words, language names, ISO 639 codes and
// HTML Latin-1 entity names.
//
// Thread safety: safe from several threads (constant tables).
#ifndef QBL_QBLBASE_LOCALE_TABLES_H
#define QBL_QBLBASE_LOCALE_TABLES_H

#include "qbl/rtl/api.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace qbl {

// Short texts in the 8-bit Windows-1252 code page (convert with AnsiToString), indexed by
// `TLanguage` first. The row of `lgUnknown` holds placeholders: "M01".."M12", "D01".."D07",
// "N00".."N12", "???" and "??". Months and weekdays count from 1 (Monday = 1); their entry 0
// is empty. Number words count from 0.

// Number of languages, the first index of the tables below.
inline constexpr std::size_t kLanguageCount = 5;

// Month names, short (at most 4 characters: `MonthShort[lgFrench][6]` is "juin") and long (at
// most 10: `MonthLong[lgGerman][1]` is "Jänner").
QBL_API extern const std::array<std::array<std::string_view, 13>, kLanguageCount> MonthShort;
QBL_API extern const std::array<std::array<std::string_view, 13>, kLanguageCount> MonthLong;

// Weekday names, short (at most 3 characters) and long (at most 10), Monday = 1 to Sunday = 7:
// `WeekDayShort[lgGerman][7]` is "So", `WeekDayLong[lgSpanish][3]` is "miércoles".
QBL_API extern const std::array<std::array<std::string_view, 8>, kLanguageCount> WeekDayShort;
QBL_API extern const std::array<std::array<std::string_view, 8>, kLanguageCount> WeekDayLong;

// The number words 0 to 12 (at most 6 characters): `NumWords[lgGerman][12]` is "zwölf".
QBL_API extern const std::array<std::array<std::string_view, 13>, kLanguageCount> NumWords;

// The name of a language written in a language (at most 15 characters), indexed by the
// language of the text, then the language named: `LanguageID[lgGerman][lgFrench]` is
// "französisch". Row and column `lgUnknown` hold "???".
QBL_API extern const std::array<std::array<std::string_view, kLanguageCount>, kLanguageCount>
    LanguageID;

// ISO 639 codes of the languages: two-letter ("??", "en", "de", "fr", "es") and bibliographic
// three-letter ("???", "eng", "ger", "fre", "spa").
QBL_API extern const std::array<std::string_view, kLanguageCount> ISO639_2Char;
QBL_API extern const std::array<std::string_view, kLanguageCount> ISO639_3Char;

// The HTML 4 entity references of the Latin-1 characters 160 to 255: entry k belongs to the
// character code 160 + k (`HTMLLat1Entities[0]` is "&nbsp;", `HTMLLat1Entities[95]` is
// "&yuml;").
QBL_API extern const std::array<std::string_view, 96> HTMLLat1Entities;

}  // namespace qbl

#endif  // QBL_QBLBASE_LOCALE_TABLES_H
