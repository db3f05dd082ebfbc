// SPDX-License-Identifier: MIT
// The password subcommand: pronounceable random passwords.
#include <sys/random.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/rtl/random.h"

namespace qbl::tool {

const char* const kPasswordHelp =
    "usage: qbl password [LEN] [--mixcase] [--specials] [--count N]\n"
    "\n"
    "Prints N (default 1) pronounceable passwords of LEN characters (default 8, clamped to\n"
    "4..14): consonant-vowel pairs with two digits. --mixcase capitalises random letters,\n"
    "--specials turns random characters into digits or the signs _!$%#=. The generator is\n"
    "seeded from the operating system's random source before each password, but it is a\n"
    "32-bit generator: each password has at most 32 bits of entropy.\n"
    "Example: qbl password 10 --mixcase --specials --count 5\n";

namespace {

// Seeds the process generator from the operating system's random source.
void SeedFromSystem() {
  // getrandom returns -1 on an error and a smaller count on a short read. Both fail this
  // comparison, so no partly filled seed is ever used.
  uint32_t Seed = 0;
  if (::getrandom(&Seed, sizeof Seed, 0) != static_cast<ssize_t>(sizeof Seed)) {
    throw EFailure("the operating system's random source cannot be read");
  }
  // The process-wide generator's state is replaced by the fresh 32-bit value. The next
  // InventPassword call therefore starts from it.
  RandSeed = Seed;
}

}  // namespace

// N is limited to 1 to 1000000 here. LEN is parsed as a 32-bit number and handed on without a
// range check of its own.
int RunPassword(TArgs& A, std::ostream& Out) {
  const bool MixCase = A.Flag("--mixcase");
  const bool Specials = A.Flag("--specials");
  const std::optional<std::string> CountText = A.Option("--count");
  const int32_t Count = CountText ? ParseNumber<int32_t>(*CountText, "N") : 1;
  if (Count < 1 || Count > 1000000) throw EUsageError("N must be from 1 to 1000000");
  const std::vector<std::string> P = A.Positionals();
  if (P.size() > 1) throw EUsageError("expects at most one LEN");
  const int32_t Len = P.empty() ? 8 : ParseNumber<int32_t>(P[0], "LEN");
  for (int32_t I = 0; I < Count; ++I) {
    // The generator is reseeded before every password, so each password depends only on its own
    // fresh seed and not on the previous one.
    SeedFromSystem();
    Out << InventPassword(Len, MixCase, Specials) << "\n";
  }
  return 0;
}

}  // namespace qbl::tool
