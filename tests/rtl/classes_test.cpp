// SPDX-License-Identifier: MIT
// Tests of the object model, variants and the random generator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qbl/rtl/rtl.h"

namespace qbl {
namespace {

// TProbe counts its destructions through a shared counter, so a test can tell how many components
// were deleted.
class TProbe : public TComponent {
 public:
  TProbe(TComponent* AOwner, int* Deaths) : TComponent(AOwner), FDeaths(Deaths) {}
  ~TProbe() override { ++*FDeaths; }

 private:
  int* FDeaths;
};

TEST(Component, OwnerDeletesWhatItOwns) {
  int Deaths = 0;
  auto* Owner = new TProbe(nullptr, &Deaths);
  auto* A = new TProbe(Owner, &Deaths);
  new TProbe(A, &Deaths);
  new TProbe(Owner, &Deaths);
  // ComponentCount counts only direct children: A's child belongs to A, not to Owner.
  EXPECT_EQ(Owner->ComponentCount(), 2);
  EXPECT_EQ(A->Owner(), Owner);
  delete Owner;
  // Deleting Owner deletes its two children, and A deletes its own child in turn, four deaths in
  // all.
  EXPECT_EQ(Deaths, 4);
}

TEST(Component, ComponentFreedFirstLeavesItsOwner) {
  int Deaths = 0;
  TProbe Owner(nullptr, &Deaths);
  auto* A = new TProbe(&Owner, &Deaths);
  delete A;
  EXPECT_EQ(Owner.ComponentCount(), 0);
  // A component deleted first removes itself from its owner, and Components on an empty list gives
  // nullptr.
  EXPECT_EQ(Owner.Components(0), nullptr);
}

TEST(Persistent, DefaultAssignRaisesConvertError) {
  TPersistent P;
  TComponent C;
  try {
    C.Assign(P);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    // The message names the source class first and the destination second, and what() gives the
    // same text as bytes.
    EXPECT_EQ(E.Message(), u"Cannot assign a TPersistent to a TComponent");
    EXPECT_STREQ(E.what(), "Cannot assign a TPersistent to a TComponent");
  }
}

// A class that copies itself through the shared protocol; Copies counts the copies made.
class TBox : public TComponent {
 public:
  explicit TBox(int Value = 0) : FValue(Value) {}
  void Assign(const TPersistent& Source) override {
    // As the cases below show, AssignFrom<TBox> runs the lambda for a TBox source or one derived
    // from it and raises EConvertError for any other, so TRedBox inherits this Assign and accepts
    // a plain TBox.
    AssignFrom<TBox>(*this, Source, [this](const TBox& From) {
      FValue = From.FValue;
      ++Copies;
    });
  }
  // AssignInto<TBox> succeeds, per the cases below, when the destination's class is the source's
  // own class or one of its bases, and raises EConvertError otherwise.
  void AssignTo(TPersistent& Dest) const override { AssignInto<TBox>(*this, Dest); }
  int FValue;
  int Copies = 0;
};

// A derived class that keeps the protocol of TBox.
class TRedBox : public TBox {
 public:
  using TBox::TBox;
};

// A class derived from a derived class, keeping the protocol of TBox.
class TDarkRedBox : public TRedBox {
 public:
  using TRedBox::TRedBox;
};

// A second base besides TBox, so that the class chain branches.
class TLabelled {
 public:
  virtual ~TLabelled() = default;
};
class TTaggedBox : public TLabelled, public TRedBox {
 public:
  using TRedBox::TRedBox;
};

// A derived class whose Assign knows only its own class: handing it a TBox through its Assign
// would come back to the source's AssignTo.
class TBlueBox : public TBox {
 public:
  using TBox::TBox;
  void Assign(const TPersistent& Source) override {
    // Only a TBlueBox source is copied; anything else goes to TPersistent::Assign, which raises.
    if (const auto* B = dynamic_cast<const TBlueBox*>(&Source)) {
      FValue = B->FValue;
      return;
    }
    TPersistent::Assign(Source);
  }
};

TEST(Persistent, SharedProtocolCopiesWithinTheClassAndRaisesOtherwise) {
  using TMake = std::function<std::unique_ptr<TPersistent>(int)>;
  const TMake Box = [](int V) { return std::make_unique<TBox>(V); };
  const TMake Red = [](int V) { return std::make_unique<TRedBox>(V); };
  const TMake Blue = [](int V) { return std::make_unique<TBlueBox>(V); };
  const TMake DarkRed = [](int V) { return std::make_unique<TDarkRedBox>(V); };
  const TMake Tagged = [](int V) { return std::make_unique<TTaggedBox>(V); };
  const TMake Plain = [](int) { return std::make_unique<TPersistent>(); };
  const TMake Component = [](int) { return std::make_unique<TComponent>(); };
  struct Case {
    const char* Name;
    TMake Source;
    TMake Dest;
    bool ThroughAssignTo;  // Source.AssignTo(Dest), else Dest.Assign(Source)
    std::u16string Error;  // empty: the value is copied
  };
  const Case Cases[] = {
      {"box from box", Box, Box, false, u""},
      {"box from red", Red, Box, false, u""},
      {"red from box", Box, Red, false, u""},
      {"box to box", Box, Box, true, u""},
      {"red to box", Red, Box, true, u""},
      {"red to red", Red, Red, true, u""},
      {"box to red", Box, Red, true, u"Cannot assign a TBox to a TRedBox"},
      {"red to blue", Red, Blue, true, u"Cannot assign a TRedBox to a TBlueBox"},
      {"dark red to red", DarkRed, Red, true, u""},
      {"dark red to box", DarkRed, Box, true, u""},
      {"tagged to red", Tagged, Red, true, u""},
      {"red to dark red", Red, DarkRed, true, u"Cannot assign a TRedBox to a TDarkRedBox"},
      {"dark red to blue", DarkRed, Blue, true, u"Cannot assign a TDarkRedBox to a TBlueBox"},
      {"dark red to plain", DarkRed, Plain, true, u"Cannot assign a TDarkRedBox to a TPersistent"},
      {"blue from box", Box, Blue, false, u"Cannot assign a TBox to a TBlueBox"},
      {"box to plain", Box, Plain, true, u"Cannot assign a TBox to a TPersistent"},
      {"box to component", Box, Component, true, u"Cannot assign a TBox to a TComponent"},
      {"component from box", Box, Component, false, u"Cannot assign a TBox to a TComponent"},
      {"box from plain", Plain, Box, false, u"Cannot assign a TPersistent to a TBox"},
  };
  for (const Case& C : Cases) {
    // The source holds 7 and the destination 1, so a copy shows as 7 and a refused one must leave
    // 1.
    const auto Source = C.Source(7);
    const auto Dest = C.Dest(1);
    const auto Run = [&] {
      if (C.ThroughAssignTo) {
        Source->AssignTo(*Dest);
      } else {
        Dest->Assign(*Source);
      }
    };
    if (C.Error.empty()) {
      Run();
      EXPECT_EQ(dynamic_cast<TBox&>(*Dest).FValue, 7) << C.Name;
      continue;
    }
    try {
      Run();
      ADD_FAILURE() << C.Name << ": no exception";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), C.Error) << C.Name;
    }
    // The destination is not always a TBox (plain or component cases), so the value is checked
    // only when it is.
    if (auto* B = dynamic_cast<TBox*>(Dest.get())) {
      EXPECT_EQ(B->FValue, 1) << C.Name;
    }
  }
}

TEST(Persistent, InheritsFromFollowsEveryPublicBase) {
  const TTaggedBox Tagged;
  EXPECT_TRUE(Tagged.InheritsFrom(typeid(TTaggedBox)));
  EXPECT_TRUE(Tagged.InheritsFrom(typeid(TRedBox)));
  EXPECT_TRUE(Tagged.InheritsFrom(typeid(TBox)));
  EXPECT_TRUE(Tagged.InheritsFrom(typeid(TLabelled)));
  // Every public base counts, the second base TLabelled included, but derived or sibling classes
  // do not.
  EXPECT_TRUE(Tagged.InheritsFrom(typeid(TObject)));
  EXPECT_FALSE(Tagged.InheritsFrom(typeid(TDarkRedBox)));
  EXPECT_FALSE(Tagged.InheritsFrom(typeid(TBlueBox)));
  EXPECT_FALSE(TBox().InheritsFrom(typeid(TRedBox)));
}

TEST(Persistent, SharedProtocolSkipsAssigningAnObjectToItself) {
  TBox B(5);
  // Assigning an object to itself, in either direction, runs no copy, so Copies stays 0.
  B.Assign(B);
  EXPECT_EQ(B.FValue, 5);
  EXPECT_EQ(B.Copies, 0);
  B.AssignTo(B);
  EXPECT_EQ(B.Copies, 0);
}

TEST(Variant, KindsAndText) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(VarIsNull(Variant::Null()));
  // Null and empty are distinct variants: Null is not empty.
  EXPECT_FALSE(Variant::Null().IsEmpty());
  struct Case {
    Variant V;
    String Text;
  };
  // Very large and very small numbers use an E exponent without a plus sign or leading zeros, and
  // 0.1 + 0.2 prints as 0.3, so the text is not a full round-trip rendering.
  const Case Cases[] = {{Variant(), u""},      {true, u"True"},    {-42, u"-42"},
                        {42u, u"42"},          {1.5, u"1.5"},      {1e20, u"1E20"},
                        {1.25e-7, u"1.25E-7"}, {0.001, u"0.001"},  {123456.0, u"123456"},
                        {u"text", u"text"},    {0.1 + 0.2, u"0.3"}};
  for (const Case& C : Cases) EXPECT_EQ(VarToStr(C.V), C.Text);
  // Text does not convert to a number, while an integer does.
  EXPECT_THROW(Variant(u"x").AsDouble(), EConvertError);
  EXPECT_EQ(Variant(3).AsDouble(), 3.0);
}

TEST(Random, SeedReproducesSequenceAndStaysInRange) {
  // Setting RandSeed restarts the global generator, so the same seed reproduces the same values
  // from Random(n) and Random().
  RandSeed = 12345;
  const int32_t A = Random(1000);
  const double B = Random();
  RandSeed = 12345;
  EXPECT_EQ(Random(1000), A);
  EXPECT_EQ(Random(), B);
  for (int I = 0; I < 1000; ++I) {
    const int32_t R = Random(7);
    EXPECT_GE(R, 0);
    EXPECT_LT(R, 7);
    const double D = Random();
    EXPECT_GE(D, 0.0);
    EXPECT_LT(D, 1.0);
  }
  // Random(n) stays in [0, n) and Random() in [0, 1); Random(0) gives 0.
  EXPECT_EQ(Random(0), 0);
}

}  // namespace
}  // namespace qbl
