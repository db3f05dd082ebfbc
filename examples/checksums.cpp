// SPDX-License-Identifier: MIT
// Example: the CRC-32 and the SHA-1 digest of files.
//   checksums FILE...
#include <cstdio>

#include "qbl/qbl.h"

int main(int argc, char** argv) {
  // [readme]
  for (int I = 1; I < argc; ++I) {
    const qbl::String Name = qbl::FromUtf8(argv[I]);
    const uint32_t Crc = qbl::CalcCRC32ofFile(Name);
    const qbl::String Sha1 = qbl::SHA1DigestToHex(qbl::SHA1FromFile(Name));
    std::printf("%08x  %s  %s\n", Crc, qbl::ToUtf8(Sha1).c_str(), argv[I]);
  }
  // [readme end]
  return 0;
}
