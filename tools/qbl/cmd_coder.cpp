// SPDX-License-Identifier: MIT
// The coder subcommands a85 and rle: ASCII85 and run-length coding from a file or standard
// input to standard output.
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "qbl/dstruct/dstruct.h"

namespace qbl::tool {

// Runs the a85 and rle coders from a file or standard input to standard output, with CoderArgs
// supplying the direction and the file. a85 hands the whole input to EncodeASCII85 or
// DecodeASCII85 through a TOStreamAdapter over Out, while rle feeds each block to a TRLEncoder and
// drains its output in 65536-byte buffers. Both finish the output before reporting bad input, so
// everything decoded up to the error is written.
const char* const kA85Help =
    "usage: qbl a85 encode|decode [FILE]\n"
    "\n"
    "ASCII85 coding from FILE (default: standard input) to standard output.\n"
    "  encode  writes full groups of 4 bytes as 5 characters (\"z\" for 4 zero bytes), a\n"
    "          last group of n bytes as n + 1 characters, then \"~>\"; no line breaks\n"
    "  decode  skips CR and LF, stops after \"~>\" (or at the end); bad characters give\n"
    "          exit status 1 and the reason, after the bytes have been written; so does a\n"
    "          group of five characters above 2^32 - 1 (its bytes are the value modulo 2^32)\n"
    "Example: printf 'Man ' | qbl a85 encode     (9jqo^~>)\n";

const char* const kRleHelp =
    "usage: qbl rle encode|decode [FILE]\n"
    "\n"
    "Run-length coding from FILE (default: standard input) to standard output. Encoded\n"
    "form: a byte other than 165 stands for itself; 165, c, v stands for c copies of v.\n"
    "Runs of 3 or more equal bytes, and every run of 165, become such items; the output\n"
    "always ends with one. Decoding data that ends inside a run item writes what came\n"
    "before it, then exits with status 1 and the reason.\n"
    "Example: qbl rle encode image.raw > image.rle\n";

namespace {

// "encode" or "decode" and the optional FILE of a coder subcommand.
std::pair<bool, std::string> CoderArgs(TArgs& A) {
  const std::vector<std::string> P = A.Positionals();
  // No words, more than two, or a first word other than encode or decode is a usage error.
  if (P.empty() || P.size() > 2 || (P[0] != "encode" && P[0] != "decode")) {
    throw EUsageError("needs encode or decode, and at most one FILE");
  }
  // Without FILE the input is "-", standard input.
  return {P[0] == "encode", P.size() == 2 ? P[1] : "-"};
}

}  // namespace

int RunA85(TArgs& A, std::ostream& Out) {
  const auto [Encoding, File] = CoderArgs(A);
  auto In = OpenInput(File);
  TOStreamAdapter Sink(Out);
  int32_t Result = 0;
  bool Overflow = false;
  if (Encoding) {
    EncodeASCII85(*In, Sink);
  } else {
    Result = DecodeASCII85(*In, Sink, Overflow);
  }
  FinishOutput(Out);
  // DecodeASCII85's -1 and -2 become messages; a bad character is reported ahead of an overflow.
  if (Result == -1) throw EFailure("bad input: a character outside '!'..'u' inside a group");
  if (Result == -2) throw EFailure("bad input: a 'z' inside a group");
  if (Overflow) throw EFailure("bad input: a group stands for a value above 2^32 - 1");
  return 0;
}

int RunRle(TArgs& A, std::ostream& Out) {
  const auto Coder = CoderArgs(A);
  const bool Encoding = Coder.first;  // a plain variable: the lambda below captures it
  auto In = OpenInput(Coder.second);
  TRLEncoder Rle;
  Rle.SetBufLeng(1 << 16);
  // Block holds exactly one buffer, 65536 bytes.
  std::vector<uint8_t> Block(static_cast<std::size_t>(Rle.BufLeng()));
  auto Put = [&](int32_t n) { Out.write(reinterpret_cast<const char*>(Block.data()), n); };
  ForEachBlock(*In, [&](std::span<const uint8_t> B) {
    const auto n = static_cast<int32_t>(B.size());
    if (Encoding) {
      Rle.Encode(B, n);
    } else {
      Rle.Decode(B, n);
    }
    // Output is taken one full buffer at a time whenever that much waits, so less than one buffer
    // is left pending after each block.
    while (Rle.BytesWaiting() >= Rle.BufLeng()) {
      Rle.GetResult(Block);
      Put(Rle.BufLeng());
    }
  });
  // Finish writes the closing run item into Block and returns how many bytes of it to write.
  if (Encoding) Put(Rle.Finish(Block));
  while (const int32_t n = Rle.FlushDecoded(Block)) Put(n);
  FinishOutput(Out);
  // A state other than rlData after the last byte means the input stopped inside a 165, c, v item.
  if (!Encoding && Rle.DecodeState() != rlData) {
    throw EFailure("bad input: the data ends inside a run item");
  }
  return 0;
}

}  // namespace qbl::tool
