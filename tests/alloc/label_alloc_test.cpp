// SPDX-License-Identifier: MIT
// Allocation failures in the text label's block reader and writer and its copying.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "alloc_support.h"
#include "failing_new.h"
#include "qbl/qblbase/annotation.h"
#include "qbl/rtl/rtl.h"

namespace qbl {
namespace {

// Every property of a label as text, for comparing states.
std::string State(const TCustomTextLabel& L) {
  std::string S;
  // Each value is appended through std::to_string with a ';' after it; a bool gives 0 or 1.
  const auto Add = [&S](const auto& V) { S += std::to_string(V) + ";"; };
  Add(L.PosX());
  Add(L.PosY());
  Add(L.Layer());
  Add(L.ColorBkg());
  Add(L.ColorBrd());
  Add(L.ColorShadow());
  Add(L.Visible());
  Add(L.TransPar());
  // The enumerations are cast to int, since std::to_string takes only arithmetic types.
  Add(static_cast<int>(L.Alignment()));
  Add(static_cast<int>(L.Mode()));
  Add(L.Font().Size());
  Add(L.Font().Color());
  // The font name and the caption are appended last, as UTF-8, with no separator after the
  // caption.
  return S + ToUtf8(L.Font().Name()) + ";" + ToUtf8(L.Caption());
}

// A label unlike the default one, with a long caption and font name (allocated, not inline).
void MakeLabel(TCustomTextLabel& L, const String& Caption, const String& FontName, double X) {
  L.SetTxtLblPosX(X);
  L.SetTxtLblPosY(-2.5);
  L.SetTxtLblLayer(7);
  L.SetTxtLblColorBkg(0x123456);
  L.SetTxtLblVisible(false);
  L.SetTxtLblAlignment(taLeftJustify);
  L.SetTxtLblMode(tlBox);
  // The font is built on its own and then given to the label as a whole.
  TFont F;
  F.SetName(FontName);
  F.SetSize(14);
  F.SetColor(0x00FF00);
  L.SetTxtLblFont(F);
  L.SetTxtLblCaption(Caption);
}

TEST(AllocLabel, ReadFromOpenXMLFileCommitsAllOrNothing) {
  test::TempDir Dir;
  const std::string Path = Dir.File("l.xml");
  TCustomTextLabel Written;
  MakeLabel(Written, u"a caption long enough to need its own block", u"DejaVu Serif Condensed",
            250);
  {
    TextFile F;
    F.Assign(FromUtf8(Path));
    F.Rewrite();
    Written.WriteToOpenXMLFile(F, true, u"id1", 2);
    F.Close();
  }
  TCustomTextLabel Expected;
  // Expected takes Written's state and then reads the file back, so it holds what a clean read
  // gives; it is the reference for every successful trial.
  Expected.Assign(Written);
  {
    TextFile F;
    F.Assign(FromUtf8(Path));
    F.Reset();
    ASSERT_TRUE(Expected.ReadFromOpenXMLFile(F, u"id1"));
  }
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    TCustomTextLabel L;
    // The caption "old" differs from the file's caption, so a partial read shows in State.
    L.SetTxtLblCaption(u"old");
    const std::string Before = State(L);
    int Fired = 0;
    // The handler is set after Before is taken, so only notifications raised by the read are
    // counted.
    L.SetOnChange([&Fired](TObject*) { ++Fired; });
    TextFile F;
    F.Assign(FromUtf8(Path));
    // The file is opened outside Run on every trial, so opening it is neither counted as an
    // injection point nor failed.
    F.Reset();
    bool Ok = false;
    try {
      // Failure shows only as std::bad_alloc leaving Run; the label must then be as before, with
      // no notification, and still accept a caption.
      T.Run([&] { Ok = L.ReadFromOpenXMLFile(F, u"id1"); });
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(State(L), Before) << T.Label();
      EXPECT_EQ(Fired, 0) << T.Label();
      L.SetTxtLblCaption(u"usable");
      EXPECT_EQ(L.Caption(), u"usable") << T.Label();
      return test::toFailed;
    }
    EXPECT_TRUE(Ok) << T.Label();
    EXPECT_EQ(State(L), State(Expected)) << T.Label();
    // A successful read must raise exactly one notification, not one per property.
    EXPECT_EQ(Fired, 1) << T.Label();
    return test::toSucceeded;
  });
  test::RecordSweep("TCustomTextLabel::ReadFromOpenXMLFile", Report);
}

TEST(AllocLabel, AssignCopiesAllOrNothing) {
  TCustomTextLabel Source;
  MakeLabel(Source, u"a caption long enough to need its own block", u"DejaVu Serif Condensed", 250);
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    TCustomTextLabel L;
    const std::string Before = State(L);
    try {
      // Assign reports failure only by raising; the target must then still equal a default label.
      T.Run([&] { L.Assign(Source); });
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(State(L), Before) << T.Label();
      return test::toFailed;
    }
    EXPECT_EQ(State(L), State(Source)) << T.Label();
    return test::toSucceeded;
  });
  test::RecordSweep("TCustomTextLabel::Assign", Report);
}

TEST(AllocLabel, WriteToOpenXMLFileRaisesAndLeavesTheLabel) {
  test::TempDir Dir;
  const std::string Path = Dir.File("l.xml");
  TCustomTextLabel L;
  MakeLabel(L, u"a caption long enough to need its own block", u"DejaVu Serif Condensed", 250);
  const std::string Before = State(L);
  const auto Report = test::SweepAllocations([&](test::TAllocTrial& T) {
    TextFile F;
    F.Assign(FromUtf8(Path));
    // Rewrite empties the file at the start of every trial.
    F.Rewrite();
    test::TTrialOutcome Outcome = test::toSucceeded;
    try {
      T.Run([&] { L.WriteToOpenXMLFile(F, true, u"id1", 2); });
    } catch (const std::bad_alloc&) {
      Outcome = test::toFailed;
    }
    // The file is closed on both paths, unarmed, before anything is read back.
    F.Close();
    // Writing must leave the label unchanged whether it succeeded or raised.
    EXPECT_EQ(State(L), Before) << T.Label();
    if (Outcome == test::toSucceeded) {
      TCustomTextLabel Back;
      F.Reset();
      // A successful write is checked only by finding and reading the id1 block again, not by
      // comparing its properties.
      EXPECT_TRUE(Back.ReadFromOpenXMLFile(F, u"id1")) << T.Label();
      F.Close();
    }
    return Outcome;
  });
  test::RecordSweep("TCustomTextLabel::WriteToOpenXMLFile", Report);
}

}  // namespace
}  // namespace qbl
