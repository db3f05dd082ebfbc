// SPDX-License-Identifier: MIT
// Tests of the associative array TAssocArray: lookups, growth, typed resolution, the stream
// block and attribute strings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "qbl/dstruct/dstruct.h"
#include "qbl/streams/streams.h"

namespace qbl {
namespace {

TEST(AssocArray, NewArray) {
  // A new array starts with granularity 1024 and 1024 slots already allocated, and looks keys up
  // ignoring case.
  TAssocArray A;
  EXPECT_EQ(A.NumEntries(), 0);
  EXPECT_EQ(A.Granularity(), 1024);
  EXPECT_TRUE(A.IgnoreCase());
  EXPECT_EQ(A.DataID(), u"");
  EXPECT_EQ(A.AllocatedEntries(), 1024);
  EXPECT_TRUE(A.Resolve(u"x").IsNull());
  EXPECT_FALSE(A.Remove(u"x"));
}

TEST(AssocArray, OwnerFreesTheArray) {
  auto* Owner = new TComponent;
  // Passing an owner registers the array as one of its components.
  auto* A = new TAssocArray(Owner);
  A->Add(u"k", u"v");
  EXPECT_EQ(A->Owner(), Owner);
  EXPECT_EQ(Owner->ComponentCount(), 1);
  delete Owner;  // frees A; the leak checker of the sanitizer build would see it otherwise
}

TEST(AssocArray, IgnoreCaseStoresLowerCaseKeys) {
  TAssocArray A;
  A.Add(u"Alpha", 1);
  A.Add(u"ALPHA", 2);
  EXPECT_EQ(A.NumEntries(), 1);
  // Indexes of GetKeys start at 1; under IgnoreCase the key is stored lower-cased, and the second
  // Add found the same key and replaced its value.
  EXPECT_EQ(A.GetKeys(1), u"alpha");
  EXPECT_EQ(A.Resolve(u"aLpHa"), Variant(2));

  TAssocArray B;
  B.SetIgnoreCase(false);
  B.Add(u"Alpha", 1);
  B.Add(u"ALPHA", 2);
  EXPECT_EQ(B.NumEntries(), 2);
  EXPECT_EQ(B.GetKeys(1), u"Alpha");
  EXPECT_EQ(B.GetKeys(2), u"ALPHA");
  // With IgnoreCase off the lookup compares keys exactly.
  EXPECT_TRUE(B.Resolve(u"alpha").IsNull());
  // Switched on, the lookup finds the mixed-case keys, the first of them first.
  B.SetIgnoreCase(true);
  EXPECT_EQ(B.Resolve(u"alpha"), Variant(1));
  // Both stored keys fold to "alpha", yet the exact spelling "ALPHA" removes entry 1, and the last
  // entry moves into slot 1.
  EXPECT_TRUE(B.Remove(u"ALPHA"));  // removes entry 1: the last entry takes its place
  EXPECT_EQ(B.GetKeys(1), u"ALPHA");
  EXPECT_EQ(B.Resolve(u"Alpha"), Variant(2));
  // Only ASCII letters fold.
  B.Add(u"\u00c9t\u00c9", 3);
  // É is outside ASCII, so it is not folded and the search differs from the stored key.
  EXPECT_TRUE(B.Resolve(u"\u00e9t\u00e9").IsNull());
  // Matches because only the ASCII "t" differs in case.
  EXPECT_EQ(B.Resolve(u"\u00c9T\u00c9"), Variant(3));
}

TEST(AssocArray, AbsentKeys) {
  TAssocArray A;
  A.Add(u"k", 1);
  EXPECT_TRUE(A.Resolve(u"absent").IsNull());
  EXPECT_EQ(A.ResolveAsString(u"absent"), u"");
  EXPECT_EQ(A.ResolveAsNumber(u"absent"), 0);
  // Index 0 and any index past the count give an empty key, and GetValues gives an empty string
  // value.
  EXPECT_EQ(A.GetKeys(0), u"");
  EXPECT_EQ(A.GetKeys(A.NumEntries() + 1), u"");
  const Variant V0 = A.GetValues(0);
  EXPECT_EQ(V0.ExactKind(), vkString);
  EXPECT_EQ(V0.AsString(), u"");
  EXPECT_EQ(A.GetValues(2).ExactKind(), vkString);
  // Setters with an out-of-range index change nothing.
  A.SetKeys(2, u"x");
  A.SetValues(0, 5);
  EXPECT_EQ(A.NumEntries(), 1);
  EXPECT_EQ(A.Resolve(u"k"), Variant(1));
}

TEST(AssocArray, RemoveMovesTheLastEntry) {
  TAssocArray A;
  A.Add(u"a", 1);
  A.Add(u"b", 2);
  A.Add(u"c", 3);
  // The hole left by "a" is filled with the last entry, so "c" moves to slot 1.
  EXPECT_TRUE(A.Remove(u"a"));
  EXPECT_EQ(A.NumEntries(), 2);
  EXPECT_EQ(A.GetKeys(1), u"c");
  EXPECT_EQ(A.GetKeys(2), u"b");
  EXPECT_EQ(A.GetValues(1), Variant(3));
  EXPECT_TRUE(A.Remove(u"b"));  // the last one
  EXPECT_FALSE(A.Remove(u"b"));
  EXPECT_EQ(A.GetKeys(1), u"c");
  // Removing entries never shrinks the allocation.
  EXPECT_EQ(A.AllocatedEntries(), 1024);
}

TEST(AssocArray, KeysMayMakeDuplicatesAndTheFirstWins) {
  TAssocArray A;
  A.Add(u"a", 1);
  A.Add(u"b", 2);
  // SetKeys does not check for duplicates; Resolve returns the lowest index whose key matches.
  A.SetKeys(2, u"a");
  EXPECT_EQ(A.Resolve(u"a"), Variant(1));
  A.SetKeys(1, u"z");
  EXPECT_EQ(A.Resolve(u"a"), Variant(2));
  // Unlike Add, SetKeys stores the key as given, without lower-casing.
  A.SetKeys(1, u"A");  // not lower-cased; equal to "a" under IgnoreCase, and first again
  EXPECT_EQ(A.GetKeys(1), u"A");
  EXPECT_EQ(A.Resolve(u"a"), Variant(1));
  A.SetValues(2, u"two");
  EXPECT_EQ(A.GetValues(2), Variant(u"two"));
}

TEST(AssocArray, GrowthAndClear) {
  TAssocArray A;
  for (int i = 0; i < 1024; ++i) A.Add(u"k" + IntToStr(i), i);
  EXPECT_EQ(A.AllocatedEntries(), 1024);
  A.Add(u"k1024", 1024);
  // A full array grows by Granularity + 1 slots: 1024 + 1024 + 1 = 2049.
  EXPECT_EQ(A.AllocatedEntries(), 2049);
  for (int i = 1025; i < 2049; ++i) A.Add(u"k" + IntToStr(i), i);
  EXPECT_EQ(A.AllocatedEntries(), 2049);
  // Upper-case searches find the keys Add stored in lower case.
  for (int i = 0; i < 2049; ++i) ASSERT_EQ(A.Resolve(u"K" + IntToStr(i)), Variant(i));
  A.Clear();
  EXPECT_EQ(A.NumEntries(), 0);
  EXPECT_EQ(A.AllocatedEntries(), 1024);
  EXPECT_TRUE(A.Resolve(u"k1").IsNull());
  A.Add(u"again", 1);
  EXPECT_EQ(A.Resolve(u"again"), Variant(1));

  struct Case {
    int32_t Granularity;
    int Adds;
    int32_t Allocated;
  };
  // Clear after SetGranularity resets the allocation from 1024 to the granularity; with 2 the
  // slots go 2, then 5 on the third Add, then 8 on the sixth, and a granularity of zero or less
  // grows one slot at a time.
  const Case Cases[] = {{0, 3, 3}, {-5, 3, 3}, {2, 5, 5}, {2, 6, 8}, {1, 1, 1}, {1, 2, 3}};
  for (const Case& C : Cases) {
    TAssocArray B;
    B.SetGranularity(C.Granularity);
    B.Clear();
    for (int i = 0; i < C.Adds; ++i) B.Add(IntToStr(i), i);
    EXPECT_EQ(B.AllocatedEntries(), C.Allocated) << C.Granularity;
    EXPECT_EQ(B.Granularity(), C.Granularity);
  }
}

TEST(AssocArray, ResolveAsNumberAndAsString) {
  struct Case {
    Variant Value;
    double Number;
    String Text;
  };
  // ResolveAsNumber gives 0 for unsigned 64-bit, date, boolean and unparsable text, reads a comma
  // as decimal point and the leading number of " 42abc"; currency 12345 is shown with four
  // decimals as 1.2345.
  const Case Cases[] = {
      {7, 7, u"7"},
      {int8_t{-8}, -8, u"-8"},
      {int16_t{300}, 300, u"300"},
      {int64_t{-1} << 40, -1099511627776.0, u"-1099511627776"},
      {uint8_t{255}, 255, u"255"},
      {uint16_t{65535}, 65535, u"65535"},
      {uint32_t{4000000000u}, 4e9, u"4000000000"},
      {uint64_t{5}, 0, u"5"},  // unsigned 64-bit: no number
      {0.1f, static_cast<double>(0.1f), u"0.1"},
      {2.5, 2.5, u"2.5"},
      {Variant::FromCurrency(12345), 1.2345, u"1.2345"},
      {Variant::FromDate(45000.5), 0, u"2023-03-15 12:00:00"},
      {true, 0, u"True"},
      {u"2,5", 2.5, u"2,5"},
      {u"1.5e3", 1500, u"1.5e3"},
      {u" 42abc", 42, u" 42abc"},
      {u"abc", 0, u"abc"},
      {Variant(), 0, u""},
      {Variant::Null(), 0, u""},
  };
  TAssocArray A;
  for (const Case& C : Cases) {
    // Each round replaces the value of the one key "v", so the array holds a single entry.
    A.Add(u"v", C.Value);
    EXPECT_EQ(A.ResolveAsNumber(u"v"), C.Number) << ToUtf8(C.Text);
    EXPECT_EQ(A.ResolveAsString(u"v"), C.Text);
    // Resolve keeps the exact variant kind that was stored.
    EXPECT_EQ(A.Resolve(u"V").ExactKind(), C.Value.ExactKind());
  }
}

// The lookup rule without an index: the first entry whose key equals the searched one, both in
// ASCII lower case when IgnoreCase is set.
struct TModel {
  std::vector<String> Keys;
  std::vector<Variant> Values;
  bool IgnoreCase = true;

  // Both sides of a comparison are folded, matching the array's lookup after IgnoreCase is
  // switched on.
  String Norm(const String& S) const { return IgnoreCase ? AsciiLowerCase(S) : S; }
  int Find(const String& Key) const {
    for (std::size_t i = 0; i < Keys.size(); ++i) {
      if (Norm(Keys[i]) == Norm(Key)) return static_cast<int>(i);
    }
    return -1;
  }
  void Add(const String& Key, const Variant& V) {
    const int e = Find(Key);
    if (e >= 0) {
      Values[static_cast<std::size_t>(e)] = V;
      return;
    }
    // Add stores the folded key, as the array does.
    Keys.push_back(Norm(Key));
    Values.push_back(V);
  }
  bool Remove(const String& Key) {
    const int e = Find(Key);
    if (e < 0) return false;
    // Moves the last entry into the hole, mirroring the array's Remove.
    Keys[static_cast<std::size_t>(e)] = Keys.back();
    Values[static_cast<std::size_t>(e)] = Values.back();
    Keys.pop_back();
    Values.pop_back();
    return true;
  }
};

TEST(AssocArray, IndexGivesTheLinearLookupsAnswer) {
  // A small set of keys differing only in case forces frequent collisions, and the empty key is
  // included.
  const String Universe[] = {u"a", u"A", u"b", u"B", u"ab", u"Ab", u"aB", u"AB", u"", u"c", u"C1"};
  std::mt19937 Rng(99);
  for (int Round = 0; Round < 20; ++Round) {
    TAssocArray A;
    // Granularities from -1 to 2 make the array grow often.
    A.SetGranularity(static_cast<int32_t>(Rng() % 4) - 1);
    TModel M;
    for (int Step = 0; Step < 400; ++Step) {
      const String& Key = Universe[Rng() % std::size(Universe)];
      switch (Rng() % 8) {
        case 0:
        case 1:
        case 2:
          A.Add(Key, Step);
          M.Add(Key, Step);
          break;
        case 3:
          ASSERT_EQ(A.Remove(Key), M.Remove(Key));
          break;
        case 4:
          if (!M.Keys.empty()) {
            const auto ix = static_cast<int32_t>(Rng() % M.Keys.size()) + 1;
            A.SetKeys(ix, Key);
            // SetKeys stores the key unfolded, so the model does the same.
            M.Keys[static_cast<std::size_t>(ix - 1)] = Key;
          }
          break;
        case 5:
          if (Rng() % 3 == 0) {
            // Toggling the flag with keys already stored checks that lookups follow the new
            // setting at once.
            M.IgnoreCase = !M.IgnoreCase;
            A.SetIgnoreCase(M.IgnoreCase);
          }
          break;
        default: {
          const int e = M.Find(Key);
          ASSERT_EQ(A.Resolve(Key), e < 0 ? Variant::Null() : M.Values[static_cast<std::size_t>(e)])
              << Round << " " << Step;
        }
      }
      // After every step the whole content, in order, must equal the model's.
      ASSERT_EQ(A.NumEntries(), static_cast<int32_t>(M.Keys.size()));
      for (std::size_t i = 0; i < M.Keys.size(); ++i) {
        ASSERT_EQ(A.GetKeys(static_cast<int32_t>(i + 1)), M.Keys[i]);
        ASSERT_EQ(A.GetValues(static_cast<int32_t>(i + 1)), M.Values[i]);
      }
    }
  }
}

TEST(AssocArray, ManyKeys) {
  TAssocArray A;
  A.SetIgnoreCase(false);
  for (int i = 0; i < 100000; ++i) A.Add(u"key" + IntToStr(i), i);
  // Removing every even key moves 50000 entries out of the last slot, so the lookup must follow
  // those moves.
  for (int i = 0; i < 100000; i += 2) ASSERT_TRUE(A.Remove(u"key" + IntToStr(i)));
  EXPECT_EQ(A.NumEntries(), 50000);
  for (int i = 0; i < 100000; ++i) {
    ASSERT_EQ(A.Resolve(u"key" + IntToStr(i)), i % 2 == 0 ? Variant::Null() : Variant(i)) << i;
  }
  A.SetIgnoreCase(true);
  // Keys stored with case kept must still be found under a different case once IgnoreCase is
  // switched on.
  EXPECT_EQ(A.Resolve(u"KEY99999"), Variant(99999));
}

TEST(AssocArray, AssignCopiesEverything) {
  TAssocArray Src;
  Src.SetGranularity(3);
  Src.SetIgnoreCase(false);
  Src.SetDataID(u"id");
  Src.Add(u"K", 1.5);
  Src.Add(u"k", u"text");
  TAssocArray Dst;
  // Assign copies the settings, the data ID and every entry.
  Dst.Assign(Src);
  EXPECT_EQ(Dst.NumEntries(), 2);
  EXPECT_EQ(Dst.Granularity(), 3);
  EXPECT_FALSE(Dst.IgnoreCase());
  EXPECT_EQ(Dst.DataID(), u"id");
  EXPECT_EQ(Dst.Resolve(u"K"), Variant(1.5));
  EXPECT_EQ(Dst.Resolve(u"k"), Variant(u"text"));
  Dst.Add(u"new", 1);
  // Entries are copied, not shared: a change in the copy leaves the source alone.
  EXPECT_TRUE(Src.Resolve(u"new").IsNull());
  TAssocArray Dst2;
  Src.AssignTo(Dst2);
  EXPECT_EQ(Dst2.GetKeys(2), u"k");
  TStringAccu Other;
  // Assigning from or to a different class raises EConvertError.
  EXPECT_THROW(Dst.Assign(Other), EConvertError);
  EXPECT_THROW(Src.AssignTo(Other), EConvertError);
}

TEST(AssocArray, AddXMLAttributes) {
  TAssocArray A;
  // Values may be quoted, bare or missing (stored as empty), and names are lower-cased under
  // IgnoreCase; the result is the number of attributes added.
  EXPECT_EQ(A.AddXMLAttributes(u" Width = \"12\" Color=red flag"), 3);
  EXPECT_EQ(A.Resolve(u"width"), Variant(u"12"));
  EXPECT_EQ(A.Resolve(u"color"), Variant(u"red"));
  EXPECT_EQ(A.Resolve(u"flag"), Variant(u""));
  EXPECT_EQ(A.GetKeys(1), u"width");
  // Parsing stops at "a==", so only width is updated and b is never added.
  EXPECT_EQ(A.AddXMLAttributes(u"width=13 a==\"1\" b=2"), 1);  // the second "=" ends the list
  EXPECT_EQ(A.Resolve(u"width"), Variant(u"13"));
  EXPECT_TRUE(A.Resolve(u"b").IsNull());
  EXPECT_EQ(A.AddXMLAttributes(u"x=\"a b\"  "), 1);  // trailing blanks make no entry
  EXPECT_EQ(A.Resolve(u"x"), Variant(u"a b"));
  EXPECT_EQ(A.AddXMLAttributes(u""), 0);
  // width, color, flag and x.
  EXPECT_EQ(A.NumEntries(), 4);
}

// ----------------------------------------------------------------------------------------------
// The stream block
// ----------------------------------------------------------------------------------------------

std::vector<Variant> EveryKind() {
  // One value of each kind at its edge: lowest signed, highest unsigned, denormal, negative zero,
  // infinity, markup and control characters, a surrogate pair, an embedded zero and a lone high
  // surrogate.
  return {Variant(),
          Variant::Null(),
          int8_t{-128},
          int16_t{-32768},
          int32_t{-2147483647 - 1},
          std::numeric_limits<int64_t>::min(),
          uint8_t{255},
          uint16_t{65535},
          uint32_t{4294967295u},
          std::numeric_limits<uint64_t>::max(),
          0.1f,
          std::numeric_limits<float>::denorm_min(),
          0.1 + 0.2,
          -0.0,
          std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::max(),
          Variant::FromCurrency(std::numeric_limits<int64_t>::min()),
          Variant::FromCurrency(-12345),
          Variant::FromDate(45000.25),
          Variant::FromDate(-1.75),
          true,
          false,
          u"",
          String(u"<&>\"\r\n\t\u00e9\u20ac\U0001F600\0", 12),
          String(1, static_cast<Char>(0xD800))};
}

void ExpectSameEntries(const TAssocArray& A, const TAssocArray& B) {
  ASSERT_EQ(A.NumEntries(), B.NumEntries());
  for (int32_t i = 1; i <= A.NumEntries(); ++i) {
    EXPECT_EQ(A.GetKeys(i), B.GetKeys(i)) << i;
    const Variant X = A.GetValues(i);
    const Variant Y = B.GetValues(i);
    EXPECT_EQ(X.ExactKind(), Y.ExactKind()) << i;
    EXPECT_EQ(X, Y) << i;
    // -0.0 equals 0.0, so only the sign bit shows whether negative zero survived.
    if (X.Kind() == varDouble) {
      EXPECT_EQ(std::signbit(X.AsDouble()), std::signbit(Y.AsDouble()));
    }
  }
}

TEST(AssocArrayStream, EveryKindAndEveryCodeUnitRoundTrips) {
  TAssocArray A;
  A.SetIgnoreCase(false);
  const std::vector<Variant> Values = EveryKind();
  for (std::size_t i = 0; i < Values.size(); ++i)
    A.Add(u"k" + IntToStr(static_cast<int64_t>(i)), Values[i]);
  // Keys of every UTF-16 code unit, 64 to a key.
  for (uint32_t u = 0; u < 0x10000; u += 64) {
    String Key;
    for (uint32_t k = u; k < u + 64; ++k) Key += static_cast<Char>(k);
    // Every UTF-16 code unit, including zero and lone surrogates, appears in some key.
    A.Add(Key, static_cast<int32_t>(u));
  }
  A.SetKeys(1, u"k1");  // a duplicate made through Keys survives too
  TMemoryStream M;
  A.WriteToXMLStream(M, true, u"Data");
  const std::string Bytes(reinterpret_cast<const char*>(M.Memory()),
                          static_cast<std::size_t>(M.Size()));
  // Everything outside printable ASCII must be escaped in the written text.
  for (const unsigned char C : Bytes) ASSERT_TRUE(C == '\r' || C == '\n' || (C >= 32 && C <= 126));
  M.SetPosition(0);
  TAssocArray B;
  B.SetGranularity(10);
  // The id is matched ignoring case, so "data" finds the block written as "Data".
  ASSERT_TRUE(B.ReadFromXMLStream(M, u"data"));
  // The last two bytes are the line break after the end element, left unread.
  EXPECT_EQ(M.Position(), M.Size() - 2);  // just after the end element
  ExpectSameEntries(A, B);
  // Entry 1 held the empty variant under key "k0"; renamed "k1", it now precedes the entry that
  // has held "k1" since Add.
  EXPECT_TRUE(B.Resolve(u"k1").IsEmpty());  // entry 1, now also "k1", holds empty: found first
  // Entry k14 is the infinity of EveryKind, at index 14.
  EXPECT_TRUE(std::isinf(B.Resolve(u"k14").AsDouble()));
  EXPECT_EQ(B.Granularity(), 10);
  EXPECT_TRUE(B.IgnoreCase());  // the reader's own settings stay
  const int32_t n = B.NumEntries();
  // Reading grows the array with the reader's granularity: each growth adds 11 slots to the
  // initial 10.
  EXPECT_EQ(B.AllocatedEntries(), 10 + n / 11 * 11);

  TMemoryStream Nan;
  TAssocArray C;
  C.Add(u"nan", std::numeric_limits<double>::quiet_NaN());
  C.WriteToXMLStream(Nan, false, u"");
  Nan.SetPosition(0);
  // A NaN value must come back as NaN.
  ASSERT_TRUE(B.ReadFromXMLStream(Nan, u""));
  EXPECT_TRUE(std::isnan(B.Resolve(u"nan").AsDouble()));
}

TEST(AssocArrayStream, Layout) {
  TAssocArray A;
  A.Add(u"Alpha", 2.5);
  A.Add(u"name", u"Smith & Sons");
  A.Add(u"n", int16_t{-3});
  TStringStream S("");
  A.WriteToXMLStream(S, false, u"ID");
  // The key is stored and written lower-cased, the kind is named (int16 as smallint), and "&" in a
  // value is written as "&amp;".
  EXPECT_EQ(S.DataString(),
            "\r\n"
            "<!-- TAssocArray / QBL Component Suite -->\r\n"
            "<assocarray sig=\"QBLAssoc\" vers=\"1.0\" id=\"ID\">\r\n"
            "  <numentries val=3 />\r\n"
            "  <assoc key=\"alpha\" kind=double>2.5</assoc>\r\n"
            "  <assoc key=\"name\" kind=string>Smith &amp; Sons</assoc>\r\n"
            "  <assoc key=\"n\" kind=smallint>-3</assoc>\r\n"
            "</assocarray>\r\n");
}

TEST(AssocArrayStream, BlocksAreFoundByTheirId) {
  TAssocArray A;
  A.Add(u"a", 1);
  TAssocArray B;
  B.Add(u"b", 2);
  TMemoryStream M;
  WriteLnStream(M, u"leading text");
  A.WriteToXMLStream(M, true, u"first");
  B.WriteToXMLStream(M, false, u"Second");
  WriteStringStream(M, u"tail");
  M.SetPosition(0);
  TAssocArray T;
  // The block id is matched ignoring case, so the first block, with another id, is passed over.
  ASSERT_TRUE(T.ReadFromXMLStream(M, u"SECOND"));
  ExpectSameEntries(B, T);
  // Reading stops right after the end element, so the rest of the stream starts with its line
  // break.
  EXPECT_EQ(StreamAsString(M), u"\r\ntail");
  M.SetPosition(0);
  // An empty id takes the first block found.
  ASSERT_TRUE(T.ReadFromXMLStream(M, u""));
  ExpectSameEntries(A, T);
  // The stream now lies past the first block, so searching on finds no block with that id.
  EXPECT_FALSE(T.ReadFromXMLStream(M, u"first"));
}

TEST(AssocArrayStream, MalformedBlocksAreRefused) {
  const std::string Start = "<assocarray sig=\"QBLAssoc\" vers=\"1.0\" id=\"\">\r\n";
  const std::string One = "  <numentries val=1 />\r\n";
  const std::string End = "</assocarray>\r\n";
  struct Case {
    const char* Name;
    std::string Text;
  };
  const Case Cases[] = {
      {"empty stream", ""},
      {"no block", "<other/>\r\n"},
      {"other signature", "<assocarray sig=\"QBLStrArr\">\r\n" + One + End},
      {"missing end", Start + One + "  <assoc key=\"a\" kind=integer>1</assoc>\r\n"},
      {"no numentries", Start + "  <assoc key=\"a\" kind=integer>1</assoc>\r\n" + End},
      {"too few entries",
       Start + "  <numentries val=2 />\r\n  <assoc key=\"a\" kind=integer>1</assoc>\r\n" + End},
      {"too many entries",
       Start + "  <numentries val=0 />\r\n  <assoc key=\"a\" kind=integer>1</assoc>\r\n" + End},
      {"huge count", Start + "  <numentries val=2000000000 />\r\n" + End},
      {"negative count", Start + "  <numentries val=-1 />\r\n" + End},
      {"unknown kind", Start + One + "  <assoc key=\"a\" kind=complex>1</assoc>\r\n" + End},
      {"no kind", Start + One + "  <assoc key=\"a\">1</assoc>\r\n" + End},
      {"shortint out of range",
       Start + One + "  <assoc key=\"a\" kind=shortint>128</assoc>\r\n" + End},
      {"byte negative", Start + One + "  <assoc key=\"a\" kind=byte>-1</assoc>\r\n" + End},
      {"integer text", Start + One + "  <assoc key=\"a\" kind=integer>1x</assoc>\r\n" + End},
      {"integer plus", Start + One + "  <assoc key=\"a\" kind=integer>+1</assoc>\r\n" + End},
      {"double empty", Start + One + "  <assoc key=\"a\" kind=double></assoc>\r\n" + End},
      {"boolean other", Start + One + "  <assoc key=\"a\" kind=boolean>yes</assoc>\r\n" + End},
      {"null with value", Start + One + "  <assoc key=\"a\" kind=null>x</assoc>\r\n" + End},
      {"bad entity in value", Start + One + "  <assoc key=\"a\" kind=string>&x;</assoc>\r\n" + End},
      {"bad entity in key",
       Start + One + "  <assoc key=\"&#99999;\" kind=string>x</assoc>\r\n" + End},
      {"missing assoc end", Start + One + "  <assoc key=\"a\" kind=string>x\r\n" + End},
  };
  // Every malformed case must fail without touching the array's existing entries.
  TAssocArray A;
  A.Add(u"kept", 1);
  for (const Case& C : Cases) {
    TStringStream S(C.Text);
    EXPECT_FALSE(A.ReadFromXMLStream(S, u"")) << C.Name;
    ASSERT_EQ(A.NumEntries(), 1) << C.Name;
    EXPECT_EQ(A.Resolve(u"kept"), Variant(1)) << C.Name;
  }
  TStringStream Good(Start + One +
                     "  <future/>\r\n  <assoc key=\"A\" kind=boolean>TRUE</assoc>\r\n" + End);
  ASSERT_TRUE(A.ReadFromXMLStream(Good, u""));
  // A successful read replaces the entries, and the key is kept as written rather than
  // lower-cased.
  EXPECT_EQ(A.GetKeys(1), u"A");  // as written, not lower-cased
  EXPECT_EQ(A.Resolve(u"a"), Variant(true));
}

}  // namespace
}  // namespace qbl
