// SPDX-License-Identifier: MIT
// Tests of the qbl subcommand table (sort, find, convert).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/testutil.h"
#include "tool/inject.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// Each test gets people.csv with CR LF endings, a header, a field with blanks around it, a quoted
// field with a comma and doubled quotes, and a last line of only two fields.
class TableTool : public ::testing::Test {
 protected:
  void SetUp() override {
    People = Dir.File("people.csv");
    test::WriteFile(People,
                    "name,city,age\r\n"
                    "Miller,Oslo,40\r\n"
                    "adams, Rome ,31\r\n"
                    "\"Baker, \"\"Jr.\"\"\",Lima,22\r\n"
                    "adams,Bonn\r\n");
  }
  test::TempDir Dir;
  std::string People;
};

TEST_F(TableTool, Sort) {
  struct Case {
    std::string Args;
    std::string Out;
  };
  // Sorting ignores case (adams, adams, Baker, Miller), and --sec 2 breaks the tie, putting Bonn
  // before Rome. The output drops the blanks around " Rome ", fills the short line with an empty
  // third field, ends lines with LF and quotes Baker's field again. By age descending, the empty
  // field comes last.
  const Case Cases[] = {
      {"--col 1 --sec 2 --header",
       "name,city,age\nadams,Bonn,\nadams,Rome,31\n\"Baker, \"\"Jr.\"\"\",Lima,22\n"
       "Miller,Oslo,40\n"},
      {"--col 3 --header --desc",
       "name,city,age\nMiller,Oslo,40\nadams,Rome,31\n\"Baker, \"\"Jr.\"\"\",Lima,22\n"
       "adams,Bonn,\n"},
  };
  for (const Case& C : Cases) {
    const test::ToolResult R = test::RunTool("table sort " + People + " " + C.Args);
    EXPECT_EQ(R.Status, 0) << C.Args;
    EXPECT_EQ(R.Out, C.Out) << C.Args;
  }
  // --col=2 is accepted as well as "--col 2", and '-' reads standard input; cities sort Bonn,
  // Lima, Oslo, Rome.
  const test::ToolResult ByCity = test::RunTool("table sort --col=2 --header - < " + People);
  EXPECT_EQ(ByCity.Out,
            "name,city,age\nadams,Bonn,\n\"Baker, \"\"Jr.\"\"\",Lima,22\nMiller,Oslo,40\n"
            "adams,Rome,31\n");
  // A missing file gives 1, while an empty file succeeds and prints nothing.
  EXPECT_EQ(test::RunTool("table sort " + Dir.File("none.csv") + " --col 1").Status, 1);
  test::WriteFile(Dir.File("empty.csv"), "");
  const test::ToolResult Empty = test::RunTool("table sort " + Dir.File("empty.csv") + " --col 1");
  EXPECT_EQ(Empty.Status, 0);
  EXPECT_EQ(Empty.Out, "");
}

TEST_F(TableTool, Find) {
  test::ToolResult R = test::RunTool("table find " + People + " ADAMS");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "3:1:adams\n5:1:adams\n");
  // With --case there is no match, which gives status 1 and no output.
  R = test::RunTool("table find " + People + " ADAMS --case");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "");
  R = test::RunTool("table find " + People + " o --case");
  EXPECT_EQ(R.Out, "2:2:Oslo\n3:2:Rome\n5:2:Bonn\n");
  // --exact compares the whole field after its blanks are trimmed.
  R = test::RunTool("table find " + People + " rome --exact");
  EXPECT_EQ(R.Out, "3:2:Rome\n");  // blanks around fields are dropped
  // An empty text matches empty fields in exact mode, but not the cells beyond a short line.
  R = test::RunTool("table find " + People + " '' --exact");
  // Status 1 means no field matched: no field of the file is empty, and the cell missing from the
  // short last line does not count.
  EXPECT_EQ(R.Status, 1);
  // The text is matched against the field's value, in which each doubled quote is one quote.
  R = test::RunTool("table find " + People + " '\"jr'");
  EXPECT_EQ(R.Out, "4:1:Baker, \"Jr.\"\n");
}

TEST_F(TableTool, ReadsWhatSpreadsheetsWrite) {
  // A byte-order mark ("CSV UTF-8") and lines ending in a lone CR read as the plain file does.
  const std::string Plain = test::ReadFile(People);
  std::string CrOnly;
  for (const char C : Plain) {
    // Dropping every LF turns each CR LF ending into a lone CR.
    if (C != '\n') CrOnly += C;
  }
  // The plain text with a byte-order mark, with lone CR endings, and with both.
  const std::string Variants[] = {"\xEF\xBB\xBF" + Plain, CrOnly, "\xEF\xBB\xBF" + CrOnly};
  const std::string Other = Dir.File("other.csv");
  for (const std::string& Args : {std::string("sort FILE --col 2 --header"),
                                  std::string("find FILE adams"), std::string("convert FILE -")}) {
    // The output for the plain file is what each variant must give.
    const auto Expected =
        test::RunTool("table " + std::regex_replace(Args, std::regex("FILE"), People));
    ASSERT_EQ(Expected.Status, 0) << Args;
    for (const std::string& V : Variants) {
      test::WriteFile(Other, V);
      const auto R = test::RunTool("table " + std::regex_replace(Args, std::regex("FILE"), Other));
      EXPECT_EQ(R.Status, 0) << Args;
      EXPECT_EQ(R.Out, Expected.Out) << Args;
    }
  }
}

TEST_F(TableTool, ReadsALineOfManyFields) {
  std::string Line;
  // 80000 fields of the values 0 to 999 in turn, so 999 is fields 1000, 2000 and so on. The second
  // line has a quoted field holding a comma, doubled quotes and a blank inside the quotes.
  for (int I = 0; I < 80000; ++I) Line += (I == 0 ? "" : ",") + std::to_string(I % 1000);
  const std::string Wide = Dir.File("wide.csv");
  test::WriteFile(Wide, Line + "\n\"a,\"\"b\"\" \" , x\n");
  const auto R = test::RunTool("table find '" + Wide + "' 999 --exact");
  EXPECT_EQ(R.Status, 0);
  // "1:1000:999\n" is 11 characters, and "1:2000:99" fills the 20 compared.
  EXPECT_EQ(R.Out.substr(0, 20), "1:1000:999\n1:2000:99");
  const auto Quoted = test::RunTool("table find '" + Wide + "' '\"b' ");
  // The blank inside the quotes is kept, and the field " x" is not matched.
  EXPECT_EQ(Quoted.Out, "2:1:a,\"b\" \n");
}

TEST_F(TableTool, ConvertRoundTrip) {
  const std::string Xml = Dir.File("people.xml");
  ASSERT_EQ(test::RunTool("table convert " + People + " " + Xml + " --id People").Status, 0);
  const std::string File = test::ReadFile(Xml);
  EXPECT_NE(File.find("<strarray sig=\"QBLStrArr\" vers=\"1.0\" id=\"People\">\r\n"),
            std::string::npos);
  // Baker's line is row 4 because the header is row 1; each quote is written as &quot;.
  EXPECT_NE(File.find("  <cell col=1 row=4>Baker, &quot;Jr.&quot;</cell>\r\n"), std::string::npos);
  // The id PEOPLE finds the block written as People, so ids are compared without case; '-' writes
  // CSV to standard output.
  const test::ToolResult Back = test::RunTool("table convert " + Xml + " - --id PEOPLE");
  EXPECT_EQ(Back.Status, 0);
  EXPECT_EQ(Back.Out,
            "name,city,age\nMiller,Oslo,40\nadams,Rome,31\n\"Baker, \"\"Jr.\"\"\",Lima,22\n"
            "adams,Bonn,\n");
  const std::string Csv = Dir.File("back.csv");
  ASSERT_EQ(test::RunTool("table convert " + Xml + " " + Csv).Status, 0);
  // Writing to a file gives the same bytes as standard output.
  EXPECT_EQ(test::ReadFile(Csv), Back.Out);

  // An id with no block gives status 1 and names the id.
  const test::ToolResult Missing = test::RunTool("table convert " + Xml + " - --id other", true);
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_NE(Missing.Out.find("no complete table block with the id 'other'"), std::string::npos);
}

TEST_F(TableTool, ConvertReportsATemporaryFileItCannotRemove) {
  if (!test::CanInject()) GTEST_SKIP() << "strace cannot trace here";
  const std::string Tmp = Dir.File("tmp");
  std::filesystem::create_directory(Tmp);
  const std::string Xml = Dir.File("people.xml");
  for (const std::string& Args :
       {"convert '" + People + "' '" + Xml + "'", "convert '" + People + "' -"}) {
    // strace's -E sets TMPDIR for the tool alone, and every unlink and unlinkat fails with EIO.
    // Both a file destination and standard output must report a temporary file under Tmp whose
    // name starts with qbl-table-.
    const auto R = test::RunToolInjected(
        "-E TMPDIR='" + Tmp + "' -e trace=unlink,unlinkat -e inject=unlink,unlinkat:error=EIO",
        "table " + Args, true);
    EXPECT_EQ(R.Status, 1) << Args;
    EXPECT_NE(R.Out.find("cannot remove the temporary file " + Tmp + "/qbl-table-"),
              std::string::npos)
        << R.Out;
  }
}

TEST_F(TableTool, CharactersOfTheCodePage) {
  test::WriteFile(Dir.File("w.csv"), "\xC3\xA9t\xC3\xA9,\xE2\x82\xAC 5\n");  // été,€ 5
  const std::string Xml = Dir.File("w.xml");
  ASSERT_EQ(test::RunTool("table convert " + Dir.File("w.csv") + " " + Xml).Status, 0);
  // The euro sign is stored as the numeric reference &#8364;.
  EXPECT_NE(test::ReadFile(Xml).find(">&#8364; 5</cell>"), std::string::npos);
  // Converting back gives the original UTF-8 bytes.
  EXPECT_EQ(test::RunTool("table convert " + Xml + " -").Out, "\xC3\xA9t\xC3\xA9,\xE2\x82\xAC 5\n");
}

TEST_F(TableTool, BadInput) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Message;
  };
  const Case Cases[] = {
      {"long", "a," + std::string(256, 'x') + "\n", "line 1, field 2: longer than 255 characters"},
      {"quote", "a\nb,\"open\n", "line 2: a quote is not closed"},
      {"nul", std::string("a\0b\n", 4), "not a CSV text file (it holds a NUL byte)"},
      {"utf8", "a\n\xFF\xFE\n", "not a CSV text file (line 2 is not UTF-8)"},
      {"codepage", "\xE4\xB8\x80\n", "line 1, field 1: U+4E00 is not a Windows-1252 character"},
  };
  for (const Case& C : Cases) {
    const std::string File = Dir.File(std::string(C.Name) + ".csv");
    test::WriteFile(File, C.Text);
    for (const std::string& Args : {"table sort " + File + " --col 1", "table find " + File + " a",
                                    "table convert " + File + " " + Dir.File("o.xml")}) {
      // stderr is merged, so the message can be found in Out.
      const test::ToolResult R = test::RunTool(Args, true);
      EXPECT_EQ(R.Status, 1) << Args;
      EXPECT_NE(R.Out.find(C.Message), std::string::npos) << Args << ": " << R.Out;
    }
  }
  // A field of exactly 255 characters is fine.
  test::WriteFile(Dir.File("max.csv"), std::string(255, 'x') + "\n");
  // 255 characters pass, while the 256 of the "long" case fail.
  EXPECT_EQ(test::RunTool("table sort " + Dir.File("max.csv") + " --col 1").Status, 0);
  // A cell with a line break has no CSV form.
  test::WriteFile(Dir.File("nl.xml"),
                  "<strarray sig=\"QBLStrArr\" vers=\"1.0\" id=\"\">\r\n  <numcols val=1 />\r\n"
                  "  <numrows val=1 />\r\n  <cell col=1 row=1>a&#10;b</cell>\r\n</strarray>\r\n");
  // The cell holds the reference &#10;, a line feed, which CSV cannot hold.
  const test::ToolResult Nl = test::RunTool("table convert " + Dir.File("nl.xml") + " -", true);
  EXPECT_EQ(Nl.Status, 1);
  EXPECT_NE(Nl.Out.find("a line break or NUL cannot be written to CSV"), std::string::npos);
}

TEST_F(TableTool, UsageErrors) {
  // FILE is literal text here; each line fails on its arguments with 2: --exact belongs to find,
  // --desc to sort, and convert needs one .csv and one .xml and takes no --case.
  for (const std::string Args :
       {"table", "table frob", "table sort", "table sort FILE", "table sort a b --col 1",
        "table sort FILE --col 0", "table sort FILE --col x", "table sort FILE --col 1 --sec -1",
        "table sort FILE --col 1 --exact", "table find FILE", "table find FILE a --desc",
        "table convert a.csv", "table convert a.txt b.xml", "table convert a.csv b.csv",
        "table convert a.csv b.txt", "table convert a.csv b.xml --case"}) {
    EXPECT_EQ(test::RunTool(Args).Status, 2) << Args;
  }
  // A column past the fields of the file is found only once it is read, so it gives 1, not 2.
  const test::ToolResult Col = test::RunTool("table sort " + People + " --col 4", true);
  EXPECT_EQ(Col.Status, 1);
  EXPECT_NE(Col.Out.find("--col 4: the file has 3 field(s) per line"), std::string::npos);
  // --help prints the usage of the table subcommands.
  EXPECT_NE(test::RunTool("table --help").Out.find("usage: qbl table sort"), std::string::npos);
}

}  // namespace
}  // namespace qbl
