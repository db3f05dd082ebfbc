// SPDX-License-Identifier: MIT
// Tests of TStrings / TStringList.
#include "qbl/rtl/stringlist.h"

#include <gtest/gtest.h>

#include "support/testutil.h"

namespace qbl {
namespace {

// Copies every string of L, in index order, into a vector so that a whole list can be checked with
// a single EXPECT_EQ.
std::vector<String> Items(const TStrings& L) {
  std::vector<String> R;
  for (int I = 0; I < L.Count(); ++I) R.push_back(L[I]);
  return R;
}

TEST(StringList, AddInsertDeleteAndBounds) {
  TStringList L;
  EXPECT_EQ(L.Add(u"a"), 0);
  EXPECT_EQ(L.Add(u"c"), 1);
  // Insert(1) moves "c" to index 2; Insert(3) with Count 3 adds at the end, so an index equal to
  // Count is accepted, while Insert(5) below is refused.
  L.Insert(1, u"b");
  L.Insert(3, u"d");
  EXPECT_EQ(Items(L), (std::vector<String>{u"a", u"b", u"c", u"d"}));
  L.Delete(0);
  L.Put(0, u"B");
  EXPECT_EQ(Items(L), (std::vector<String>{u"B", u"c", u"d"}));
  // After the Delete, Count is 3, so index 3 is one past the last string and throws.
  EXPECT_THROW(L[3], EStringListError);
  EXPECT_THROW(L.Delete(-1), EStringListError);
  EXPECT_THROW(L.Insert(5, u"x"), EStringListError);
  // The message carries the bad index in parentheses; if L[7] did not throw, the catch is skipped
  // and nothing is checked.
  try {
    (void)L[7];
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.Message(), u"List index out of bounds (7)");
  }
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive) {
  TStringList L;
  L.Add(u"Alpha");
  L.Add(u"\u00c4rger");
  EXPECT_EQ(L.IndexOf(u"ALPHA"), 0);
  EXPECT_EQ(L.IndexOf(u"\u00e4rger"), 1);  // locale-aware, not ASCII only
  EXPECT_EQ(L.IndexOf(u"beta"), -1);
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOf(u"ALPHA"), -1);
  EXPECT_EQ(L.IndexOf(u"Alpha"), 0);
}

TEST(StringList, SortedListPlacesAddsAndHandlesDuplicates) {
  TStringList L;
  L.Add(u"pear");
  L.Add(u"Apple");
  L.Add(u"fig");
  // Turning Sorted on reorders the strings already held, ignoring case: "Apple" goes before "fig"
  // and "pear".
  L.SetSorted(true);
  EXPECT_EQ(Items(L), (std::vector<String>{u"Apple", u"fig", u"pear"}));
  // Add on a sorted list returns the position the string landed at: "banana" falls between "Apple"
  // and "fig", so 1.
  EXPECT_EQ(L.Add(u"banana"), 1);
  EXPECT_EQ(L.Add(u"APPLE"), 0);  // dupIgnore: the existing index, nothing added
  EXPECT_EQ(L.Count(), 4);
  EXPECT_EQ(L.IndexOf(u"PEAR"), 3);
  // On a sorted list the order picks each position, so Insert and Put at a given index both throw.
  EXPECT_THROW(L.Insert(0, u"x"), EStringListError);
  EXPECT_THROW(L.Put(0, u"x"), EStringListError);
  L.SetDuplicates(dupAccept);
  EXPECT_EQ(L.Add(u"FIG"), 3);  // after the equal one
  EXPECT_EQ(L[3], u"FIG");
  L.SetDuplicates(dupError);
  EXPECT_THROW(L.Add(u"fig"), EStringListError);
  // Find returns false for a missing string and sets Index to where it would go: "cherry" follows
  // "Apple" and "banana", so 2.
  int Index = -1;
  EXPECT_FALSE(L.Find(u"cherry", Index));
  EXPECT_EQ(Index, 2);
}

TEST(StringList, TextSplitsAtEveryLineEndAndJoinsWithCrLf) {
  TStringList L;
  L.SetText(u"a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(Items(L), (std::vector<String>{u"a", u"b", u"c", u"d", u"", u"e"}));
  EXPECT_EQ(L.Text(), u"a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  L.SetText(u"");
  EXPECT_EQ(L.Count(), 0);
}

TEST(StringList, FilesAreWindows1252WithCrLf) {
  test::TempDir D;
  const String Name = FromUtf8(D.File("l.txt"));
  TStringList L;
  L.Add(u"caf\u00e9 \u20ac");
  L.Add(u"\u263a");
  L.SaveToFile(Name);
  EXPECT_EQ(test::ReadFile(ToUtf8(Name)), "caf\xE9 \x80\r\n?\r\n");
  TStringList M;
  M.LoadFromFile(Name);
  EXPECT_EQ(Items(M), (std::vector<String>{u"caf\u00e9 \u20ac", u"?"}));
  EXPECT_THROW(M.LoadFromFile(Name + u".missing"), EFOpenError);
}

TEST(StringList, AssignAndAddStringsCopy) {
  TStringList A;
  A.Add(u"x");
  A.Add(u"y");
  TStringList B;
  B.Add(u"old");
  B.Assign(A);
  EXPECT_EQ(Items(B), Items(A));
  B.AddStrings(B);
  EXPECT_EQ(Items(B), (std::vector<String>{u"x", u"y", u"x", u"y"}));
}

}  // namespace
}  // namespace qbl
