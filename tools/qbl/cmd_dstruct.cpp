// SPDX-License-Identifier: MIT
// The checksum and coder subcommands: crc32, crc16, sha1, a85, rle.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/dstruct/dstruct.h"
#include "qbl/rtl/random.h"

namespace qbl::tool {

const char* const kCrc32Help =
    "usage: qbl crc32 [FILE...]\n"
    "\n"
    "Prints the CRC-32 (the CRC of zip, gzip and PNG) of each FILE, or of standard input\n"
    "when no FILE is given (\"-\" names standard input), as sha1sum prints digests: 8\n"
    "hexadecimal digits, two blanks, the name. A FILE that cannot be read is reported and\n"
    "the exit status is 1.\n"
    "Example: qbl crc32 data.bin     (\"123456789\" gives cbf43926)\n";

// The two modes differ only in the start value that RunCrc16 picks; the polynomial and the output
// are the same.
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

// Each ForEachBlock read asks for up to 1 << 20 = 1048576 bytes.
constexpr std::size_t kBlock = 1 << 20;

// An input stream that drives a progress bar (shown for large inputs on a terminal) as it is read.
class TProgressStream : public TStream {
 public:
  // Total is the byte count the bar measures against. OpenInput passes 0 when the size cannot be
  // known.
  TProgressStream(std::unique_ptr<TStream> Inner, uint64_t Total)
      : FInner(std::move(Inner)), FBar(Total) {}
  // Forwards the read, then gives the bar the running total of bytes read so far, so two full 1
  // MiB reads report 2097152.
  int64_t Read(void* Buffer, int64_t Count) override {
    const int64_t n = FInner->Read(Buffer, Count);
    FDone += static_cast<uint64_t>(n);
    FBar.Update(FDone);
    return n;
  }
  // The stream is input-only: writes are discarded and report 0 bytes written.
  int64_t Write(const void*, int64_t) override { return 0; }
  // Seeking passes through to the inner stream. FDone counts bytes read, not the position, so a
  // seek does not change it.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FInner->Seek(Offset, Origin); }
  bool CanSeek() const noexcept override { return FInner->CanSeek(); }

 private:
  std::unique_ptr<TStream> FInner;
  TProgressBar FBar;
  uint64_t FDone = 0;
};

// FILE, or standard input for "-"; raises EFOpenError when the file cannot be opened.
std::unique_ptr<TProgressStream> OpenInput(const std::string& Path) {
  std::unique_ptr<TStream> S;
  if (Path == "-") {
    // Standard input is wrapped by its descriptor and is never opened by name.
    S = std::make_unique<THandleStream>(STDIN_FILENO);
  } else {
    // The TFileStream constructor is where EFOpenError is raised for a file that cannot be opened.
    S = std::make_unique<TFileStream>(PathArg(Path), fmOpenRead);
  }
  // Unknown for pipes: no progress bar.
  const uint64_t Size = S->CanSeek() ? static_cast<uint64_t>(S->Size() - S->Position()) : 0;
  // Size is what remains from the current position. A standard input redirected from a partly read
  // file is therefore measured only from where it stands.
  return std::make_unique<TProgressStream>(std::move(S), Size);
}

// Feeds every block of In to Consume.
template <typename F>
void ForEachBlock(TStream& In, F&& Consume) {
  // One buffer is allocated per call and reused for every block.
  std::vector<uint8_t> Block(kBlock);
  // The loop ends when Read returns 0. The span covers only the n bytes actually read, so a short
  // last block is passed at its true length.
  while (const int64_t n = In.Read(Block.data(), static_cast<int64_t>(Block.size()))) {
    Consume(std::span<const uint8_t>(Block.data(), static_cast<std::size_t>(n)));
  }
}

// Prints "DIGEST  NAME" for each file (standard input without files); a file that fails is
// reported on stderr and makes the status 1.
template <typename DigestFn>
int DigestFiles(TArgs& A, std::ostream& Out, const char* Command, DigestFn&& Digest) {
  // With no FILE arguments, "-" is used, which makes OpenInput read standard input.
  std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) Files.push_back("-");
  int Status = 0;
  for (const std::string& File : Files) {
    // Each file has its own try, so a file that fails to open or read is reported and the
    // remaining files are still digested.
    try {
      auto In = OpenInput(File);
      // Digest runs before anything of this line is written, so a file whose read fails leaves no
      // partial line on Out.
      Out << Digest(*In) << "  " << File << "\n";
    } catch (const Exception& E) {
      // Flushing Out first keeps the digests already printed ahead of the error text when both
      // streams go to one terminal.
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
    // CRC32Update carries the raw register. The start value of all ones and the final inversion
    // happen here, giving cbf43926 for "123456789". LowerHex pads the result to 8 digits.
    uint32_t crc = 0xFFFFFFFFu;
    ForEachBlock(In, [&](std::span<const uint8_t> B) { crc = CRC32Update(crc, B); });
    return LowerHex(crc ^ 0xFFFFFFFFu, 8);
  });
}

int RunCrc16(TArgs& A, std::ostream& Out) {
  // Without --mode the start value is 0, which is the zmodem mode.
  const std::string ModeName = A.Option("--mode").value_or("zmodem");
  if (ModeName != "zmodem" && ModeName != "ccitt") {
    throw EUsageError("--mode must be zmodem or ccitt, not '" + ModeName + "'");
  }
  const uint16_t Start = ModeName == "ccitt" ? 0xFFFF : 0;
  // Start is captured by value. Unlike CRC-32, the register is printed as is, with no final
  // inversion.
  return DigestFiles(A, Out, "crc16", [Start](TStream& In) {
    uint16_t crc = Start;
    ForEachBlock(In, [&](std::span<const uint8_t> B) { crc = CRC16Update(crc, B); });
    return LowerHex(crc, 4);
  });
}

int RunSha1(TArgs& A, std::ostream& Out) {
  return DigestFiles(A, Out, "sha1", [](TStream& In) {
    TSHA1Hasher H;
    ForEachBlock(In, [&](std::span<const uint8_t> B) { H.Update(B); });
    std::string Hex;
    // Each digest byte becomes two hex digits, so the 20 bytes of a SHA-1 digest give 40
    // characters.
    for (uint8_t b : H.Digest()) Hex += LowerHex(b, 2);
    return Hex;
  });
}

namespace {

// "encode" or "decode" and the optional FILE of a coder subcommand.
std::pair<bool, std::string> CoderArgs(TArgs& A) {
  const std::vector<std::string> P = A.Positionals();
  // Accepts one or two positionals, and the first must be encode or decode. So "a85 x" and "a85
  // encode f g" are both usage errors.
  if (P.empty() || P.size() > 2 || (P[0] != "encode" && P[0] != "decode")) {
    throw EUsageError("needs encode or decode, and at most one FILE");
  }
  // first is true for encode. second is the FILE, or "-" for standard input when no FILE is given.
  return {P[0] == "encode", P.size() == 2 ? P[1] : "-"};
}

}  // namespace

int RunA85(TArgs& A, std::ostream& Out) {
  const auto [Encoding, File] = CoderArgs(A);
  auto In = OpenInput(File);
  // Adapts Out to the stream interface that the coders write into.
  TOStreamAdapter Sink(Out);
  int32_t Result = 0;
  bool Overflow = false;
  if (Encoding) {
    EncodeASCII85(*In, Sink);
  } else {
    // Only decoding sets Result and Overflow. Encoding leaves Result at 0 and Overflow false, so
    // the checks below never fail for it.
    Result = DecodeASCII85(*In, Sink, Overflow);
  }
  // Output is finished before any error is raised, so the bytes decoded before a bad character
  // still reach standard output.
  FinishOutput(Out);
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
  // Uses a 65536-byte coder buffer, and Block is sized from BufLeng() so that each GetResult fills
  // Block exactly.
  Rle.SetBufLeng(1 << 16);
  std::vector<uint8_t> Block(static_cast<std::size_t>(Rle.BufLeng()));
  // Writes the first n bytes of Block to Out.
  auto Put = [&](int32_t n) { Out.write(reinterpret_cast<const char*>(Block.data()), n); };
  ForEachBlock(*In, [&](std::span<const uint8_t> B) {
    const auto n = static_cast<int32_t>(B.size());
    if (Encoding) {
      Rle.Encode(B, n);
    } else {
      Rle.Decode(B, n);
    }
    // Writes out every full buffer waiting after each input block, so the pending output stays
    // below one buffer between blocks.
    while (Rle.BytesWaiting() >= Rle.BufLeng()) {
      Rle.GetResult(Block);
      Put(Rle.BufLeng());
    }
  });
  // Encoding ends by writing what Finish returns into Block. Then, in both modes, FlushDecoded is
  // drained until it returns 0.
  if (Encoding) Put(Rle.Finish(Block));
  while (const int32_t n = Rle.FlushDecoded(Block)) Put(n);
  // Everything decoded is written before the state check, so truncated input still yields the
  // bytes that came before the unfinished item.
  FinishOutput(Out);
  // Only decoding checks the state. Any state other than rlData means the input stopped inside a
  // run item.
  if (!Encoding && Rle.DecodeState() != rlData) {
    throw EFailure("bad input: the data ends inside a run item");
  }
  return 0;
}

}  // namespace qbl::tool
