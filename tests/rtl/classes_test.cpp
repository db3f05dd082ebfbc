// Tests of the object model, variants and the random generator.
#include <gtest/gtest.h>

#include "qbl/rtl/rtl.h"

namespace qbl {
namespace {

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
  EXPECT_EQ(Owner->ComponentCount(), 2);
  EXPECT_EQ(A->Owner(), Owner);
  delete Owner;
  EXPECT_EQ(Deaths, 4);
}

TEST(Component, ComponentFreedFirstLeavesItsOwner) {
  int Deaths = 0;
  TProbe Owner(nullptr, &Deaths);
  auto* A = new TProbe(&Owner, &Deaths);
  delete A;
  EXPECT_EQ(Owner.ComponentCount(), 0);
  EXPECT_EQ(Owner.Components(0), nullptr);
}

TEST(Persistent, DefaultAssignRaisesConvertError) {
  TPersistent P;
  TComponent C;
  try {
    C.Assign(P);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Cannot assign a TPersistent to a TComponent");
    EXPECT_STREQ(E.what(), "Cannot assign a TPersistent to a TComponent");
  }
}

TEST(Variant, KindsAndText) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(VarIsNull(Variant::Null()));
  EXPECT_FALSE(Variant::Null().IsEmpty());
  struct Case {
    Variant V;
    String Text;
  };
  const Case Cases[] = {{Variant(), u""},      {true, u"True"},    {-42, u"-42"},
                        {42u, u"42"},          {1.5, u"1.5"},      {1e20, u"1E20"},
                        {1.25e-7, u"1.25E-7"}, {0.001, u"0.001"},  {123456.0, u"123456"},
                        {u"text", u"text"},    {0.1 + 0.2, u"0.3"}};
  for (const Case& C : Cases) EXPECT_EQ(VarToStr(C.V), C.Text);
  EXPECT_THROW(Variant(u"x").AsDouble(), EConvertError);
  EXPECT_EQ(Variant(3).AsDouble(), 3.0);
}

TEST(Random, SeedReproducesSequenceAndStaysInRange) {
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
  EXPECT_EQ(Random(0), 0);
}

}  // namespace
}  // namespace qbl
