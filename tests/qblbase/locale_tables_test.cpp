// SPDX-License-Identifier: MIT
// Tests of the locale, number-word and entity tables.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "qbl/qblbase/locale_tables.h"
#include "qbl/qblbase/types.h"

namespace qbl {
namespace {

// A table entry (Windows-1252) as UTF-8, for comparing with the literals below.
std::string Utf8(std::string_view Entry) {
  return ToUtf8(AnsiToString(Entry));
}

// The tables are indexed by language and then by number. Months count 1 to 12 and weekdays 1 to 7,
// with 1 as Monday and 7 as Sunday. LanguageID[A][B] is the name of language B written in language
// A.
TEST(LocaleTables, EntriesAreIndexedAsWritten) {
  struct Case {
    std::string_view Entry;
    const char* Expected;
  };
  const Case Cases[] = {
      {MonthShort[lgFrench][6], "juin"},
      {MonthShort[lgGerman][1], "Jän"},
      {MonthShort[lgFrench][12], "déc"},
      {MonthShort[lgFrench][8], "aoû"},
      {MonthShort[lgSpanish][8], "Ago"},
      {MonthShort[lgUnknown][12], "M12"},
      {MonthLong[lgGerman][1], "Jänner"},
      {MonthLong[lgGerman][3], "März"},
      {MonthLong[lgFrench][2], "février"},
      {MonthLong[lgFrench][12], "décembre"},
      {MonthLong[lgSpanish][5], "mayo"},
      {MonthLong[lgSpanish][9], "septiembre"},
      {MonthLong[lgEnglish][5], "May"},
      {MonthLong[lgUnknown][1], "M01"},
      {WeekDayShort[lgGerman][7], "So"},
      {WeekDayShort[lgEnglish][1], "Mon"},
      {WeekDayShort[lgUnknown][7], "D07"},
      {WeekDayLong[lgSpanish][3], "miércoles"},
      {WeekDayLong[lgSpanish][6], "sábado"},
      {WeekDayLong[lgGerman][4], "Donnerstag"},
      {WeekDayLong[lgFrench][7], "dimanche"},
      {NumWords[lgUnknown][0], "N00"},
      {NumWords[lgGerman][12], "zwölf"},
      {NumWords[lgGerman][5], "fünf"},
      {NumWords[lgFrench][0], "zéro"},
      {NumWords[lgFrench][1], "un"},
      {NumWords[lgSpanish][12], "doce"},
      {NumWords[lgEnglish][11], "eleven"},
      {LanguageID[lgGerman][lgFrench], "französisch"},
      {LanguageID[lgEnglish][lgUnknown], "???"},
      {LanguageID[lgUnknown][lgEnglish], "???"},
      {LanguageID[lgFrench][lgFrench], "français"},
      {LanguageID[lgSpanish][lgEnglish], "inglés"},
      {LanguageID[lgSpanish][lgGerman], "alemán"},
      {LanguageID[lgSpanish][lgFrench], "francés"},
      {LanguageID[lgSpanish][lgSpanish], "español"},
      {LanguageID[lgEnglish][lgGerman], "German"},
      {ISO639_2Char[lgUnknown], "??"},
      {ISO639_2Char[lgGerman], "de"},
      {ISO639_3Char[lgUnknown], "???"},
      {ISO639_3Char[lgFrench], "fre"},
      {ISO639_3Char[lgSpanish], "spa"},
  };
  // Comparing in UTF-8 lets accented letters in the table match the source literals directly.
  for (const Case& C : Cases) EXPECT_EQ(Utf8(C.Entry), C.Expected);
}

TEST(LocaleTables, PlaceholdersAndUnusedSlots) {
  for (int M = 1; M <= 12; ++M) {
    // Worked examples: M = 3 gives "M03" and M = 12 gives "M12". Unknown-language months use these
    // placeholders in both tables.
    const std::string Expected = (M < 10 ? "M0" : "M") + std::to_string(M);
    EXPECT_EQ(MonthShort[lgUnknown][M], Expected);
    EXPECT_EQ(MonthLong[lgUnknown][M], Expected);
  }
  for (int N = 0; N <= 12; ++N)
    EXPECT_EQ(NumWords[lgUnknown][N], (N < 10 ? "N0" : "N") + std::to_string(N));
  // Months and weekdays count from 1; slot 0 is empty in every language.
  for (std::size_t L = 0; L < kLanguageCount; ++L) {
    EXPECT_EQ(MonthShort[L][0], "");
    EXPECT_EQ(WeekDayLong[L][0], "");
    EXPECT_EQ(LanguageID[L][lgUnknown], "???");
  }
}

TEST(LocaleTables, HtmlEntitiesBelongToCodes160To255) {
  // The table starts at code 160, so an entry's index is its code minus 160. For example, 215 is
  // at index 55.
  EXPECT_EQ(HTMLLat1Entities[160 - 160], "&nbsp;");
  EXPECT_EQ(HTMLLat1Entities[215 - 160], "&times;");
  EXPECT_EQ(HTMLLat1Entities[247 - 160], "&divide;");
  EXPECT_EQ(HTMLLat1Entities[255 - 160], "&yuml;");
  EXPECT_EQ(HTMLLat1Entities[223 - 160], "&szlig;");
  EXPECT_EQ(HTMLLat1Entities[198 - 160], "&AElig;");
  // The capital letters 192..222 (but the sign at 215) pair with the small ones 32 codes higher.
  for (int Code = 192; Code <= 222; ++Code) {
    if (Code == 215) continue;
    std::string Lower(HTMLLat1Entities[Code - 160]);
    for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    EXPECT_EQ(Lower, HTMLLat1Entities[Code + 32 - 160]) << Code;
  }
  std::set<std::string_view> Seen;
  for (std::string_view E : HTMLLat1Entities) {
    EXPECT_TRUE(E.size() >= 4 && E.front() == '&' && E.back() == ';') << E;
    // insert returns false in second when the entity is already in the set, so any repeated entry
    // fails here.
    EXPECT_TRUE(Seen.insert(E).second) << "duplicate " << E;
  }
}

}  // namespace
}  // namespace qbl
