// SPDX-License-Identifier: MIT
// Tests of the change notification shared by pens, brushes, fonts and annotation objects.
#include "qbl/rtl/changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace qbl {
namespace {

// Store and Change each write an int field; Store always notifies, while Change notifies only when
// the new value differs.
class TCounter : public TNotifyingPersistent {
 public:
  void SetAlways(int Value) { Store(FAlways, Value); }
  void SetWhenDifferent(int Value) { Change(FWhenDifferent, Value); }
  int Always() const { return FAlways; }
  int WhenDifferent() const { return FWhenDifferent; }

 private:
  int FAlways = 0;
  int FWhenDifferent = 0;
};

TEST(NotifyingPersistent, StoreFiresAlwaysChangeOnlyWhenTheValueDiffers) {
  TCounter C;
  std::vector<TObject*> Senders;
  C.SetOnChange([&](TObject* Sender) { Senders.push_back(Sender); });
  C.SetAlways(0);
  C.SetAlways(3);
  C.SetWhenDifferent(0);
  C.SetWhenDifferent(5);
  C.SetWhenDifferent(5);
  EXPECT_EQ(C.Always(), 3);
  EXPECT_EQ(C.WhenDifferent(), 5);
  // Store(0) on 0 fires, Store(3) fires, Change(0) on 0 stays quiet, Change(5) fires and the
  // second Change(5) stays quiet, giving three events, each sent by the object itself.
  EXPECT_EQ(Senders, (std::vector<TObject*>{&C, &C, &C}));
}

TEST(NotifyingPersistent, WithoutHandlerSettersStoreAndAnEmptyHandlerUnassigns) {
  TCounter C;
  C.SetAlways(1);
  C.SetWhenDifferent(2);
  EXPECT_EQ(C.Always(), 1);
  EXPECT_EQ(C.WhenDifferent(), 2);
  int Fired = 0;
  C.SetOnChange([&](TObject*) { ++Fired; });
  // An empty function clears the handler, so OnChange tests false and later setters fire nothing.
  C.SetOnChange({});
  EXPECT_FALSE(C.OnChange());
  C.SetAlways(4);
  EXPECT_EQ(Fired, 0);
}

}  // namespace
}  // namespace qbl
