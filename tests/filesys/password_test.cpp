// SPDX-License-Identifier: MIT
// Tests of the pronounceable passwords: lengths, shapes, the draws and their order.
#include "qbl/filesys/password.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "qbl/rtl/random.h"

namespace qbl {
namespace {

// Letter classes that shapes are checked against. kSigns lists the symbols the extras may put in.
const String kVowels = u"aeiouy";
const String kConsonants = u"bcdfghjklmnpqrstvwxz";
const String kSigns = u"_!$%#=";

// The shape of a password of clamped length Len: 'V' vowel, 'C' consonant, 'D' digit.
std::string Shape(int32_t Len) {
  // An odd length starts with a vowel, followed by Len/2-1 consonant-vowel pairs. The two digits
  // go in at index 6, or at the end if the string is shorter. Len 9 gives "V" + "CVCVCV", then
  // "DD" at 6: "VCVCVCDDV". Len 4 gives "CV" with "DD" at 2: "CVDD".
  std::string S = Len % 2 == 1 ? "V" : "";
  for (int32_t I = 0; I < Len / 2 - 1; ++I) S += "CV";
  S.insert(std::min<std::size_t>(6, S.size()), "DD");
  return S;
}

char ClassOf(Char C) {
  if (kVowels.find(C) != String::npos) return 'V';
  if (kConsonants.find(C) != String::npos) return 'C';
  if (C >= u'0' && C <= u'9') return 'D';
  // '?' marks any character outside the three classes, so a capital or a sign breaks the shape.
  return '?';
}

std::string ShapeOf(const String& P) {
  std::string S;
  for (Char C : P) S += ClassOf(C);
  return S;
}

TEST(InventPassword, ClampsTheLength) {
  const struct {
    int32_t Len;
    std::size_t Want;
  } kCases[] = {{INT32_MIN, 4}, {-1, 4}, {0, 4},   {2, 4},   {4, 4},   {5, 5},         {7, 7},
                {8, 8},         {9, 9},  {14, 14}, {15, 14}, {20, 14}, {INT32_MAX, 14}};
  // The results show the length clamped to 4..14, even at INT32_MIN and INT32_MAX.
  for (const auto& C : kCases) {
    RandSeed = 77;
    EXPECT_EQ(InventPassword(C.Len).size(), C.Want) << C.Len;
  }
}

TEST(InventPassword, HasTheShapeOfItsLength) {
  EXPECT_EQ(Shape(4), "CVDD");
  EXPECT_EQ(Shape(5), "VCVDD");
  EXPECT_EQ(Shape(8), "CVCVCVDD");
  EXPECT_EQ(Shape(9), "VCVCVCDDV");
  EXPECT_EQ(Shape(14), "CVCVCVDDCVCVCV");
  for (int32_t Len = 4; Len <= 14; ++Len) {
    for (uint32_t Seed = 0; Seed < 200; ++Seed) {
      RandSeed = Seed * 2654435761u;
      EXPECT_EQ(ShapeOf(InventPassword(Len)), Shape(Len)) << Len << " " << Seed;
    }
  }
}

// The expected password is rebuilt from the same draws in the same order. First comes an optional
// vowel, then consonant-vowel pairs, then one Random(100) for both digits, tens before units.
// After then shows that InventPassword draws nothing more.
TEST(InventPassword, DrawsInItsOrderFromTheGenerator) {
  for (int32_t Len : {4, 5, 8, 9, 14}) {
    RandSeed = 20240601;
    const String Got = InventPassword(Len);
    const uint32_t After = RandSeed;

    RandSeed = 20240601;
    String Want;
    if (Len % 2 == 1) Want += kVowels[Random(6)];
    for (int32_t I = 0; I < Len / 2 - 1; ++I) {
      Want += kConsonants[Random(20)];
      Want += kVowels[Random(6)];
    }
    const int32_t N = Random(100);
    Want.insert(std::min<std::size_t>(6, Want.size()),
                String{static_cast<Char>(u'0' + N / 10), static_cast<Char>(u'0' + N % 10)});
    EXPECT_EQ(Got, Want) << Len;
    EXPECT_EQ(RandSeed, After) << Len;
  }
}

TEST(InventPassword, AFixedSeedGivesAFixedPassword) {
  RandSeed = 42;
  const String A = InventPassword(12, true, true);
  RandSeed = 42;
  EXPECT_EQ(InventPassword(12, true, true), A);
  RandSeed = 43;
  EXPECT_NE(InventPassword(12, true, true), A);
}

// For length 10 the shape is "CVCVCVDDCV", so indices 6 and 7 are the digits. Mixing case may only
// turn a lowercase letter into its ASCII capital.
TEST(InventPassword, MixCaseCapitalisesOnlyLetters) {
  int Capitals = 0;
  for (uint32_t Seed = 1; Seed < 300; ++Seed) {
    RandSeed = Seed;
    const String Base = InventPassword(10);
    RandSeed = Seed;
    const String Mixed = InventPassword(10, true, false);
    ASSERT_EQ(Mixed.size(), Base.size());
    for (std::size_t I = 0; I < Base.size(); ++I) {
      if (Mixed[I] != Base[I]) {
        EXPECT_EQ(Mixed[I], AsciiUpCase(Base[I])) << Seed;
        ++Capitals;
      }
    }
    EXPECT_EQ(Mixed.substr(6, 2), Base.substr(6, 2)) << "the digits stay";
  }
  EXPECT_GT(Capitals, 0);
}

// The extras are replayed from the same seed. After the base password, MixCase takes one Random()
// per position up to min(Len, size). The substitution pass then takes one Random() per position,
// and a draw above 0.8 replaces that character using R in 1..16: 1–6 pick a sign and 7–16 give the
// digits 0–9, so R=7 gives '0'.
TEST(InventPassword, ExtrasReplayTheDraws) {
  for (const bool MixCase : {false, true}) {
    for (int32_t Len : {3, 4, 9, 14, 20}) {
      RandSeed = 987654321;
      const String Got = InventPassword(Len, MixCase, true);

      RandSeed = 987654321;
      String Want = InventPassword(Len);
      const std::size_t Last = std::min<std::size_t>(static_cast<std::size_t>(Len), Want.size());
      if (MixCase) {
        for (std::size_t I = 0; I < Last; ++I) {
          // Subtracting 32 turns a..z into A..Z in UTF-16.
          if (Random() > 0.5 && Want[I] >= u'a' && Want[I] <= u'z') Want[I] -= 32;
        }
      }
      for (std::size_t I = 0; I < Last; ++I) {
        if (Random() > 0.8) {
          const int32_t R = Random(16) + 1;
          Want[I] = R >= 7 ? static_cast<Char>(u'0' + R - 7) : kSigns[R - 1];
        }
      }
      EXPECT_EQ(Got, Want) << Len << " " << MixCase;
    }
  }
}

TEST(InventPassword, ExtrasStayWithinTheGivenLength) {
  // Len 3 builds four characters but visits only the first three.
  const String Allowed = kVowels + kConsonants + u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" + kSigns;
  bool SawSign = false;
  for (uint32_t Seed = 0; Seed < 500; ++Seed) {
    RandSeed = Seed;
    const String Base = InventPassword(3);
    RandSeed = Seed;
    const String P = InventPassword(3, true, true);
    ASSERT_EQ(P.size(), 4u);
    // Len 3 is clamped to four characters, but only indices 0–2 are visited, so index 3 must equal
    // the base password.
    EXPECT_EQ(P[3], Base[3]) << Seed;
    for (Char C : P) {
      EXPECT_NE(Allowed.find(C), String::npos) << Seed;
      SawSign = SawSign || kSigns.find(C) != String::npos;
    }
  }
  EXPECT_TRUE(SawSign);
  // A length below 1 visits nothing.
  RandSeed = 5;
  const String Base = InventPassword(-3);
  RandSeed = 5;
  EXPECT_EQ(InventPassword(-3, true, true), Base);
}

}  // namespace
}  // namespace qbl
