// SPDX-License-Identifier: MIT
// The system subcommands: drives, dirs, env, assoc, writable and password.
#include <sys/random.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/rtl/random.h"
#include "qbl/rtl/stringlist.h"

namespace qbl::tool {

const char* const kDrivesHelp =
    "usage: qbl drives\n"
    "\n"
    "Lists the drives as the library sees them, one per line: the letter, the type and the\n"
    "bytes available to you. This host has one drive, C:, which is the root \"/\".\n"
    "Example: qbl drives      # C: fixed, 52428800000 bytes free\n";

const char* const kDirsHelp =
    "usage: qbl dirs\n"
    "\n"
    "Prints the system folders: the system directory (/usr/lib), the Windows directory\n"
    "(/usr) and the temporary directory ($TMPDIR when it names a directory, else /tmp,\n"
    "resolved, with a trailing \"/\"). Exit status 1 when the temporary directory cannot be\n"
    "resolved.\n"
    "Example: TMPDIR=/var/tmp qbl dirs\n";

const char* const kEnvHelp =
    "usage: qbl env NAME\n"
    "\n"
    "Prints the value of the environment variable NAME, compared without regard to case (the\n"
    "last match wins). Exit status 1 when it is not set or empty.\n"
    "Example: qbl env path\n";

const char* const kAssocHelp =
    "usage: qbl assoc EXT\n"
    "\n"
    "Prints the open command registered for files with extension EXT (a leading \".\" may be\n"
    "given): the command line of the default application of its MIME type, field codes such\n"
    "as %f kept; else, when the type has no application, the MIME type's name. Exit status 1\n"
    "when the shared MIME database knows no type for EXT.\n"
    "Example: qbl assoc pdf\n";

const char* const kWritableHelp =
    "usage: qbl writable DIR\n"
    "\n"
    "Tests whether a file can be created in DIR by creating and removing a probe file; an\n"
    "existing file of the probe's name is never touched. Prints \"writable\" (exit status 0)\n"
    "or \"read-only\" (exit status 1: a missing directory, a file, a read-only mount, no\n"
    "permission). A probe that cannot be removed again is reported with exit status 1.\n"
    "Example: qbl writable /mnt/usb && cp data.csv /mnt/usb/\n";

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

// The positional arguments, which must be exactly N.
std::vector<std::string> Exactly(TArgs& A, std::size_t N, const char* What) {
  // Any count other than N is a usage error whose text is "expects " followed by What, e.g.
  // "expects one NAME"; on success the caller may index 0..N-1 without a further check.
  std::vector<std::string> P = A.Positionals();
  if (P.size() != N) throw EUsageError(std::string("expects ") + What);
  return P;
}

const char* DriveTypeName(int32_t Type) {
  static const char* const kNames[] = {
      "unknown", "no root directory", "removable", "fixed", "remote", "CD-ROM", "RAM disk"};
  // Values 0..6 pick one of the seven names (3 gives "fixed"); any other value, negative ones
  // included, falls back to "unknown".
  return Type >= 0 && Type <= 6 ? kNames[Type] : "unknown";
}

}  // namespace

int RunDrives(TArgs& A, std::ostream& Out) {
  // Called only for its check: any positional argument is rejected, and the returned empty vector
  // is dropped.
  Exactly(A, 0, "no arguments");
  TStringList Drives;
  BuildDriveList(Drives);
  for (int I = 0; I < Drives.Count(); ++I) {
    // The first character of each entry is the drive letter, turned into a 0-based drive number
    // for the library calls: 'C' minus 'A' gives 2.
    const auto Drive = static_cast<uint8_t>(Drives[I][0] - u'A');
    Out << Drives[I] << " " << DriveTypeName(GetDiskDriveType(Drive));
    const int64_t Free = DiskFreeExtended(Drive);
    // A negative result is treated as "unknown" and gets its own wording instead of a number.
    if (Free >= 0) {
      Out << ", " << Free << " bytes free\n";
    } else {
      Out << ", free space unknown\n";
    }
  }
  return 0;
}

int RunDirs(TArgs& A, std::ostream& Out) {
  Exactly(A, 0, "no arguments");
  // The system and Windows lines are written before the temporary directory is checked, so when
  // that check fails they are already on the output.
  Out << "system   " << GetSystemDir() << "\n";
  Out << "windows  " << GetWindowsDir() << "\n";
  const String Temp = GetTempDir();
  if (Temp.empty()) throw EFailure("the temporary directory cannot be resolved");
  Out << "temp     " << Temp << "\n";
  return 0;
}

int RunEnv(TArgs& A, std::ostream& Out) {
  const std::string Name = Exactly(A, 1, "one NAME")[0];
  const String Value = GetEnviroVar(FromUtf8(Name));
  // An empty result covers both a missing variable and one set to an empty string; the two are not
  // told apart, and both end in a failure.
  if (Value.empty()) throw EFailure(Name + " is not set or empty");
  Out << Value << "\n";
  return 0;
}

int RunAssoc(TArgs& A, std::ostream& Out) {
  std::string Ext = Exactly(A, 1, "one EXT")[0];
  // Only one leading dot is removed: ".pdf" becomes "pdf", "..pdf" becomes ".pdf"; the error
  // message adds a dot back for display.
  if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
  const String Command = GetProgAssoc(FromUtf8(Ext));
  if (Command.empty()) throw EFailure("no file type known for '." + Ext + "'");
  Out << Command << "\n";
  return 0;
}

int RunWritable(TArgs& A, std::ostream& Out) {
  const std::string Dir = Exactly(A, 1, "one DIR")[0];
  const bool ReadOnly = DirIsReadOnly(PathArg(Dir));
  Out << (ReadOnly ? "read-only" : "writable") << "\n";
  // The verdict is printed in both cases; only the exit status separates them for scripts.
  return ReadOnly ? 1 : 0;
}

namespace {

// Seeds the process generator from the operating system's random source.
void SeedFromSystem() {
  uint32_t Seed = 0;
  // With flags 0, getrandom reads the urandom source and waits until it is initialised; a return
  // of -1 and a short count both count as failure, so a partly filled seed is never used.
  if (::getrandom(&Seed, sizeof Seed, 0) != static_cast<ssize_t>(sizeof Seed)) {
    throw EFailure("the operating system's random source cannot be read");
  }
  // Replaces the seed of the library's global generator, so the next random draws start from this
  // value.
  RandSeed = Seed;
}

}  // namespace

int RunPassword(TArgs& A, std::ostream& Out) {
  const bool MixCase = A.Flag("--mixcase");
  const bool Specials = A.Flag("--specials");
  const std::optional<std::string> CountText = A.Option("--count");
  const int32_t Count = CountText ? ParseNumber<int32_t>(*CountText, "N") : 1;
  // Only N is range-checked here; LEN below is parsed but not bounded in this function.
  if (Count < 1 || Count > 1000000) throw EUsageError("N must be from 1 to 1000000");
  const std::vector<std::string> P = A.Positionals();
  if (P.size() > 1) throw EUsageError("expects at most one LEN");
  const int32_t Len = P.empty() ? 8 : ParseNumber<int32_t>(P[0], "LEN");
  for (int32_t I = 0; I < Count; ++I) {
    // Seeding again before every password means no password continues the generator sequence of
    // the one printed before it.
    SeedFromSystem();
    Out << InventPassword(Len, MixCase, Specials) << "\n";
  }
  return 0;
}

}  // namespace qbl::tool
