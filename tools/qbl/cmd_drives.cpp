// SPDX-License-Identifier: MIT
// The drives subcommand: the drives as the library sees them, their types and free space.
#include <cstdint>
#include <ostream>

#include "commands.h"
#include "qbl/filesys/filesys.h"
#include "qbl/rtl/stringlist.h"

namespace qbl::tool {

const char* const kDrivesHelp =
    "usage: qbl drives\n"
    "\n"
    "Lists the drives as the library sees them, one per line: the letter, the type and the\n"
    "bytes available to you. This host has one drive, C:, which is the root \"/\".\n"
    "Example: qbl drives      # C: fixed, 52428800000 bytes free\n";

namespace {

// Maps a drive type code to its name by indexing the table, so 3 gives "fixed". Any code below 0
// or above 6 falls back to "unknown" instead of reading outside the table.
const char* DriveTypeName(int32_t Type) {
  static const char* const kNames[] = {
      "unknown", "no root directory", "removable", "fixed", "remote", "CD-ROM", "RAM disk"};
  return Type >= 0 && Type <= 6 ? kNames[Type] : "unknown";
}

}  // namespace

int RunDrives(TArgs& A, std::ostream& Out) {
  A.Exactly(0, "no arguments");
  TStringList Drives;
  BuildDriveList(Drives);
  for (int I = 0; I < Drives.Count(); ++I) {
    // Turns the entry's first character into a drive index counted from A, so an entry "C:" gives
    // 'C' - 'A' = 2. That index is used for both the type and the free-space query.
    const auto Drive = static_cast<uint8_t>(Drives[I][0] - u'A');
    Out << Drives[I] << " " << DriveTypeName(GetDiskDriveType(Drive));
    const int64_t Free = DiskFreeExtended(Drive);
    // Any negative result is printed as "free space unknown" rather than as a number.
    if (Free >= 0) {
      Out << ", " << Free << " bytes free\n";
    } else {
      Out << ", free space unknown\n";
    }
  }
  return 0;
}

}  // namespace qbl::tool
