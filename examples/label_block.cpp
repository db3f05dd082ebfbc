// SPDX-License-Identifier: MIT
// Example: writing a text label's block into a text file and reading it back by its id.
//   label_block DIR   writes DIR/labels.txt
#include <cstdio>
#include <string>

#include "qbl/qbl.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const qbl::String File = qbl::FromUtf8(std::string(argv[1]) + "/labels.txt");

  // [readme]
  qbl::TCustomTextLabel Label;
  Label.SetTxtLblCaption(u"Peak A");
  Label.SetTxtLblPosX(123.456);  // written with four significant digits
  Label.SetTxtLblPosY(10);
  qbl::TextFile Out;
  Out.Assign(File);
  Out.Rewrite();
  Label.WriteToOpenXMLFile(Out, /*CreateXMLHeader=*/true, u"peak-a", /*Indent=*/2);
  Out.Close();

  qbl::TCustomTextLabel Read;
  qbl::TextFile In;
  In.Assign(File);
  In.Reset();
  const bool Found = Read.ReadFromOpenXMLFile(In, u"peak-a");
  In.Close();
  std::printf("found %d: \"%s\" at %g, %g\n", Found, qbl::ToUtf8(Read.Caption()).c_str(),
              Read.PosX(), Read.PosY());
  // [readme end]
  return Found ? 0 : 1;
}
