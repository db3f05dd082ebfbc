// SPDX-License-Identifier: MIT
// The checksum subcommands crc32, crc16 and sha1: digests of files or standard input.
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/dstruct/dstruct.h"

namespace qbl::tool {

// Computes CRC-32, CRC-16 or SHA-1 digests through the shared DigestFiles loop: each FILE, or "-"
// for standard input, is opened with OpenInput, read block by block with ForEachBlock into an
// incremental checksum, and printed as lowercase hex, two blanks and the name. Each subcommand
// supplies only the lambda that holds its running state and turns the final value into text. A
// file whose opening or reading throws an Exception is reported on stderr and sets status 1, and
// the loop goes on to the next file.
const char* const kCrc32Help =
    "usage: qbl crc32 [FILE...]\n"
    "\n"
    "Prints the CRC-32 (the CRC of zip, gzip and PNG) of each FILE, or of standard input\n"
    "when no FILE is given (\"-\" names standard input), as sha1sum prints digests: 8\n"
    "hexadecimal digits, two blanks, the name. A FILE that cannot be read is reported and\n"
    "the exit status is 1.\n"
    "Example: qbl crc32 data.bin     (\"123456789\" gives cbf43926)\n";

const char* const kCrc16Help =
    "usage: qbl crc16 [--mode zmodem|ccitt] [FILE...]\n"
    "\n"
    "Prints the CRC-16 (polynomial 1021 hex, no reflection, no final inversion) of each\n"
    "FILE, or of standard input, as 4 hexadecimal digits, two blanks and the name.\n"
    "  --mode zmodem  start value 0 (CRC-16/XMODEM; the default)\n"
    "  --mode ccitt   start value FFFF (CRC-16/CCITT-FALSE)\n"
    "Example: qbl crc16 --mode ccitt data.bin     (\"123456789\" gives 29b1)\n";

const char* const kSha1Help =
    "usage: qbl sha1 [FILE...]\n"
    "\n"
    "Prints the SHA-1 digest of each FILE, or of standard input, in the form of sha1sum:\n"
    "40 hexadecimal digits, two blanks, the name (\"-\" for standard input).\n"
    "Example: printf abc | qbl sha1     (a9993e364706816aba3e25717850c26c9cd0d89d  -)\n";

namespace {

// Prints "DIGEST  NAME" for each file (standard input without files); a file that fails is
// reported on stderr and makes the status 1.
template <typename DigestFn>
int DigestFiles(TArgs& A, std::ostream& Out, const char* Command, DigestFn&& Digest) {
  std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) Files.push_back("-");
  int Status = 0;
  for (const std::string& File : Files) {
    try {
      auto In = OpenInput(File);
      // The digest is computed before anything of this line is written, so a file that fails
      // midway leaves no partial line.
      Out << Digest(*In) << "  " << File << "\n";
    } catch (const Exception& E) {
      // Digests written so far are flushed first, so they come before the error when both streams
      // share a terminal.
      Out.flush();
      std::cerr << "qbl " << Command << ": " << File << ": " << E.what() << "\n";
      Status = 1;
    }
  }
  return Status;
}

}  // namespace

int RunCrc32(TArgs& A, std::ostream& Out) {
  return DigestFiles(A, Out, "crc32", [](TStream& In) {
    // The register starts all ones and is inverted at the end, the CRC-32 framing the help names.
    uint32_t crc = 0xFFFFFFFFu;
    ForEachBlock(In, [&](std::span<const uint8_t> B) { crc = CRC32Update(crc, B); });
    return LowerHex(crc ^ 0xFFFFFFFFu, 8);
  });
}

int RunCrc16(TArgs& A, std::ostream& Out) {
  const std::string ModeName = A.Option("--mode").value_or("zmodem");
  if (ModeName != "zmodem" && ModeName != "ccitt") {
    throw EUsageError("--mode must be zmodem or ccitt, not '" + ModeName + "'");
  }
  // The mode is checked before any file is opened, so a bad mode reads nothing.
  const uint16_t Start = ModeName == "ccitt" ? 0xFFFF : 0;
  return DigestFiles(A, Out, "crc16", [Start](TStream& In) {
    uint16_t crc = Start;
    ForEachBlock(In, [&](std::span<const uint8_t> B) { crc = CRC16Update(crc, B); });
    // Four hex digits and no final inversion: the register is printed as it stands.
    return LowerHex(crc, 4);
  });
}

int RunSha1(TArgs& A, std::ostream& Out) {
  return DigestFiles(A, Out, "sha1", [](TStream& In) {
    TSHA1Hasher H;
    ForEachBlock(In, [&](std::span<const uint8_t> B) { H.Update(B); });
    std::string Hex;
    // Each digest byte becomes two hex digits, 20 bytes giving 40.
    for (uint8_t b : H.Digest()) Hex += LowerHex(b, 2);
    return Hex;
  });
}

}  // namespace qbl::tool
