// SPDX-License-Identifier: MIT
// The locale reference tables: month and weekday names, number words, language names, ISO 639
// codes and the HTML Latin-1 entity names.
//
// Entries are Windows-1252 bytes. The accented letters are written as octal escapes, which end
// after three digits and so never run on into the next letter ("d\351c" is "déc").
#include "qbl/qblbase/locale_tables.h"

namespace qbl {
namespace {

// True when no entry of the table (or the entry itself) is longer than Max characters.
consteval bool EntriesFit(std::string_view Entry, std::size_t Max) {
  // Base case: an entry fits when its byte count is at most Max; each accented letter is one
  // Windows-1252 byte, so "ao\373t" counts 4.
  return Entry.size() <= Max;
}

// Handles any nesting of std::array: in a two-level table each Item is an inner array and the call
// recurses into this template, while a string_view Item picks the overload above. Being consteval,
// it runs only at compile time.
template <typename T, std::size_t N>
consteval bool EntriesFit(const std::array<T, N>& Table, std::size_t Max) {
  for (const T& Item : Table)
    if (!EntriesFit(Item, Max)) return false;
  // Reached after every entry passed; an empty table counts as fitting.
  return true;
}

}  // namespace

// Rows run placeholder, English, German, French, Spanish; column 0 stays empty so month numbers
// 1..12 index directly. French "juin" is the only four-letter entry and sets the bound of 4.
constexpr std::array<std::array<std::string_view, 13>, kLanguageCount> MonthShort = {{
    {"", "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"", "J\344n", "Feb", "M\344r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    {"", "jan", "f\351v", "mar", "avr", "mai", "juin", "jul", "ao\373", "sep", "oct", "nov",
     "d\351c"},
    {"", "Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
}};

// Spanish "septiembre" is the longest at 10 characters, matching the bound checked below.
constexpr std::array<std::array<std::string_view, 13>, kLanguageCount> MonthLong = {{
    {"", "M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"", "January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"", "J\344nner", "Februar", "M\344rz", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"},
    {"", "janvier", "f\351vrier", "mars", "avril", "mai", "juin", "juillet", "ao\373t", "septembre",
     "octobre", "novembre", "d\351cembre"},
    {"", "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
     "octubre", "noviembre", "diciembre"},
}};

// Column 1 is Monday and 7 Sunday, as in ISO 8601; the German forms have two letters, within the
// bound of 3.
constexpr std::array<std::array<std::string_view, 8>, kLanguageCount> WeekDayShort = {{
    {"", "D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"", "lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
    {"", "lun", "mar", "mie", "jue", "vie", "sab", "dom"},
}};

// German "Donnerstag" reaches the bound of 10.
constexpr std::array<std::array<std::string_view, 8>, kLanguageCount> WeekDayLong = {{
    {"", "D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
    {"", "lunes", "martes", "mi\351rcoles", "jueves", "viernes", "s\341bado", "domingo"},
}};

// Column 0 holds a real word, so 0..12 index directly; six-letter words such as "eleven" and
// "quatre" set the bound of 6.
constexpr std::array<std::array<std::string_view, 13>, kLanguageCount> NumWords = {{
    {"N00", "N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"},
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
     "eleven", "twelve"},
    {"null", "eins", "zwei", "drei", "vier", "f\374nf", "sechs", "sieben", "acht", "neun", "zehn",
     "elf", "zw\366lf"},
    {"z\351ro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix",
     "onze", "douze"},
    {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez",
     "once", "doce"},
}};

// Row 3, column 2 is French for German: "allemand".
constexpr std::array<std::array<std::string_view, kLanguageCount>, kLanguageCount> LanguageID = {{
    {"???", "???", "???", "???", "???"},
    {"???", "English", "German", "French", "Spanish"},
    {"???", "englisch", "deutsch", "franz\366sisch", "spanisch"},
    {"???", "anglais", "allemand", "fran\347ais", "espagnol"},
    {"???", "ingl\351s", "alem\341n", "franc\351s", "espa\361ol"},
}};

constexpr std::array<std::string_view, kLanguageCount> ISO639_2Char = {"??", "en", "de", "fr",
                                                                       "es"};
// German and French use the bibliographic forms "ger" and "fre".
constexpr std::array<std::string_view, kLanguageCount> ISO639_3Char = {"???", "eng", "ger", "fre",
                                                                       "spa"};

// Entry 55 is character 215 ("&times;") and 87 is 247 ("&divide;"); each entry includes the & and
// the semicolon.
constexpr std::array<std::string_view, 96> HTMLLat1Entities = {
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",    "&shy;",    "&reg;",    "&macr;",
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",
};

// The stored entries have fixed maximum lengths; readers may rely on them.
static_assert(EntriesFit(MonthShort, 4) && EntriesFit(MonthLong, 10));
// An edit that lengthens an entry past its bound stops compilation here.
static_assert(EntriesFit(WeekDayShort, 3) && EntriesFit(WeekDayLong, 10));
// The LanguageID bound of 15 leaves slack: its longest entry, "franz\366sisch", has 11 bytes.
static_assert(EntriesFit(NumWords, 6) && EntriesFit(LanguageID, 15));
// Only an upper bound is checked, so a code shorter than 2 or 3 characters would still pass.
static_assert(EntriesFit(ISO639_2Char, 2) && EntriesFit(ISO639_3Char, 3));
// The longest entity names, such as "&plusmn;" and "&Agrave;", have exactly 8 characters.
static_assert(EntriesFit(HTMLLat1Entities, 8));

}  // namespace qbl
