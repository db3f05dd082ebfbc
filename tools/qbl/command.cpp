// SPDX-License-Identifier: MIT
// The qbl tool's argument parsing, input/output helpers, progress bar and registries.
#include "command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

#include "qbl/rtl/stream.h"
#include "qbl/rtl/sysio_internal.h"

namespace qbl::tool {
namespace {

// A word counts as an option only with at least two characters, a leading '-', and a second
// character that is neither a digit nor '.'. So "-", "-5" and "-.5" stay positional, while "-x"
// and "--all" do not.
bool LooksLikeOption(const std::string& S) {
  if (S.size() < 2 || S[0] != '-') return false;
  return !(std::isdigit(static_cast<unsigned char>(S[1])) || S[1] == '.');
}

// Finds NAME or NAME=VALUE at Index; returns the value and erases what it used.
std::optional<std::string> TakeAt(std::vector<std::string>& Items, std::size_t Index,
                                  std::string_view Name) {
  // The NAME=VALUE form is checked first. For Name "-o", "-o=out.png" yields "out.png" and erases
  // one item, and "-o=" yields an empty value. "-ofile" matches neither form and returns nullopt.
  const std::string& Item = Items[Index];
  if (Item.size() > Name.size() && Item.compare(0, Name.size(), Name) == 0 &&
      Item[Name.size()] == '=') {
    std::string Value = Item.substr(Name.size() + 1);
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(Index));
    return Value;
  }
  if (Item != Name) return std::nullopt;
  // A NAME at the end is a usage error. Otherwise the next item becomes the value whatever it is,
  // even "--" or something option-like, and both items are erased.
  if (Index + 1 >= Items.size()) throw EUsageError(std::string(Name) + " needs a value");
  std::string Value = Items[Index + 1];
  Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(Index),
              Items.begin() + static_cast<std::ptrdiff_t>(Index) + 2);
  return Value;
}

// A stream buffer over a descriptor: output collects in a block that goes out through
// WriteAll when it is full, at a line end on a terminal, and on a flush.
class TFdOutBuf : public std::streambuf {
 public:
  // Whether the descriptor is a terminal is decided once, here. The whole 64 KiB block becomes the
  // put area.
  explicit TFdOutBuf(int Fd) : FFd(Fd), FLines(isatty(Fd) != 0), FBlock(kBlockSize) {
    setp(FBlock.data(), FBlock.data() + FBlock.size());
  }
  // The errno value of the first failed write, 0 while none failed.
  int Error() const { return FError; }
  // True when the descriptor is a terminal.
  bool Terminal() const { return FLines; }

 protected:
  // overflow runs when the block is full, or with eof for a bare flush. It drains first and then
  // stores C at the start of the emptied block. On a terminal a '\n' drains at once so the line
  // appears immediately. Returning eof makes the ostream set badbit.
  int_type overflow(int_type C) override {
    if (Drain() != 0) return traits_type::eof();
    // With eof there is no character to store; returning not_eof reports the drain as a success.
    if (traits_type::eq_int_type(C, traits_type::eof())) return traits_type::not_eof(C);
    *pptr() = traits_type::to_char_type(C);
    pbump(1);
    if (FLines && traits_type::to_char_type(C) == '\n' && Drain() != 0) return traits_type::eof();
    return C;
  }
  std::streamsize xsputn(const char* Data, std::streamsize Count) override {
    const auto N = static_cast<std::size_t>(Count);
    // Data that does not fit the space left is not split. What is pending goes out first, then
    // Data is written directly, which keeps the order. For example, 60 KiB pending and a 10 KiB
    // write become two writes of 60 KiB and 10 KiB.
    if (N > static_cast<std::size_t>(epptr() - pptr())) {
      // What does not fit goes out at once after what is waiting, without a copy.
      if (Drain() != 0 || Put(Data, N) != 0) return 0;
      return Count;
    }
    std::memcpy(pptr(), Data, N);
    pbump(static_cast<int>(N));
    // On a terminal, any line feed in the chunk drains the whole block, including text after the
    // last line feed. Returning 0 tells the ostream nothing was written.
    if (FLines && std::memchr(Data, '\n', N) != nullptr && Drain() != 0) return 0;
    return Count;
  }
  // flush() calls sync, and -1 makes the stream set badbit.
  int sync() override { return Drain() == 0 ? 0 : -1; }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  // Writes the collected block; 0 or the errno value of the failed write.
  int Drain() {
    // The put area is reset before the write, so the block is reused even when the write fails.
    // Because FError sticks, Put drops all later output while Error() keeps the first errno.
    const auto N = static_cast<std::size_t>(pptr() - pbase());
    setp(FBlock.data(), FBlock.data() + FBlock.size());
    return Put(FBlock.data(), N);
  }
  int Put(const char* Data, std::size_t N) {
    if (FError == 0 && N > 0) FError = detail::WriteAll(FFd, Data, N);
    return FError;
  }

  int FFd;
  bool FLines;
  std::vector<char> FBlock;
  int FError = 0;
};

// This is a function-local static, built on first use. StdOut, FinishOutput and IsTerminal all
// recognise the tool's stdout by comparing addresses with this one buffer.
TFdOutBuf& StdOutBuf() {
  static TFdOutBuf Buf(STDOUT_FILENO);
  return Buf;
}

}  // namespace

// Only items before the first "--" are searched, so a "-w" after "--" stays a positional. remove
// compacts the non-matching items, and erase drops the gap up to End, leaving "--" and what
// follows intact.
bool TArgs::Flag(std::string_view Name) {
  const auto End = std::find(FItems.begin(), FItems.end(), "--");
  const auto NewEnd = std::remove(FItems.begin(), End, std::string(Name));
  const bool Found = NewEnd != End;
  FItems.erase(NewEnd, End);
  return Found;
}

// Every occurrence is consumed, not only the last one kept, so an earlier repeat is not later
// rejected as an unknown option by Positionals.
std::optional<std::string> TArgs::Option(std::string_view Name) {
  std::optional<std::string> Last;
  for (auto& V : Options(Name)) Last = std::move(V);
  return Last;
}

std::vector<std::string> TArgs::Options(std::string_view Name) {
  std::vector<std::string> Values;
  std::size_t I = 0;
  while (I < FItems.size() && FItems[I] != "--") {
    if (auto V = TakeAt(FItems, I, Name)) {
      Values.push_back(std::move(*V));
    } else {
      ++I;
    }
  }
  return Values;
}

// The first "--" is dropped and everything after it is kept verbatim, a second "--" included.
// FItems is emptied, so Flag and Option must be called before this.
std::vector<std::string> TArgs::Positionals() {
  std::vector<std::string> Out;
  bool Literal = false;
  for (const std::string& Item : FItems) {
    if (!Literal && Item == "--") {
      Literal = true;
    } else if (!Literal && LooksLikeOption(Item)) {
      throw EUsageError("unknown option " + Item);
    } else {
      Out.push_back(Item);
    }
  }
  FItems.clear();
  return Out;
}

std::vector<std::string> TArgs::Exactly(std::size_t N, std::string_view What) {
  std::vector<std::string> P = Positionals();
  if (P.size() != N) throw EUsageError("expects " + std::string(What));
  return P;
}

namespace {

// Everything Fd gives up to its end; EFailure naming Name when a read fails.
std::string ReadToEnd(int Fd, const std::string& Name) {
  std::string Bytes;
  struct stat Info {};
  // For a regular file, reserving size+1 lets the first round ask for one byte more than the file
  // holds. A 1 MiB file then reads 1048576 of 1048577 bytes and ends in a single pass. Without the
  // extra byte, another read and buffer growth would follow.
  const bool Regular = fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode);
  if (Regular && Info.st_size > 0) Bytes.reserve(static_cast<std::size_t>(Info.st_size) + 1);
  for (;;) {
    const std::size_t Old = Bytes.size();
    // Each round asks for the spare capacity, but never less than 64 KiB, and resize grows the
    // buffer when needed.
    const std::size_t Want = std::max(Bytes.capacity() - Old, std::size_t{1} << 16);
    Bytes.resize(Old + Want);
    std::size_t Got = 0;
    const int Code = detail::ReadAll(Fd, Bytes.data() + Old, Want, Got);
    Bytes.resize(Old + Got);
    if (Code != 0) throw EFailure("cannot read " + Name + ": " + std::strerror(Code));
    // The loop takes a read shorter than requested as the end of the input.
    if (Got < Want) return Bytes;
  }
}

}  // namespace

void NoArguments(TArgs& A) {
  if (!A.Positionals().empty()) throw EUsageError("takes no arguments");
}

std::string DoubleText(double V) {
  char Buf[64];
  // to_chars without a format gives the shortest text that round-trips, and 64 bytes is enough for
  // any double.
  const auto Result = std::to_chars(Buf, Buf + sizeof Buf, V);
  return std::string(Buf, Result.ptr);
}

std::string ExtendedText(Extended V) {
  char Buf[64];
  // max_digits10 significant digits are enough for the text to read back as the same Extended
  // value.
  std::snprintf(Buf, sizeof Buf, "%.*Lg", std::numeric_limits<Extended>::max_digits10, V);
  return Buf;
}

std::string LowerHex(uint64_t Value, int Digits) {
  static const char* kDigits = "0123456789abcdef";
  // Digits characters are filled from the right, four bits each, and higher bits are dropped.
  // LowerHex(0x1ff, 2) gives "ff"; LowerHex(255, 4) gives "00ff".
  std::string S(static_cast<std::size_t>(Digits), '0');
  for (int i = Digits - 1; i >= 0; --i, Value >>= 4)
    S[static_cast<std::size_t>(i)] = kDigits[Value & 15];
  return S;
}

std::string SystemReason(int Code) {
  return Code != 0 ? std::strerror(Code) : "unknown error";
}

detail::TFd OpenInputFile(const std::string& Path) {
  detail::TFd Fd(detail::OpenFd(Path.c_str(), O_RDONLY | O_NOCTTY));
  // errno is read right after the failed open, before anything else can change it. A directory
  // opens read-only without error, so fstat catches it and the message names EISDIR.
  if (!Fd.Valid()) throw EFailure("cannot read " + Path + ": " + SystemReason(errno));
  if (struct stat Info{}; fstat(Fd.Get(), &Info) == 0 && S_ISDIR(Info.st_mode)) {
    throw EFailure("cannot read " + Path + ": " + SystemReason(EISDIR));
  }
  return Fd;
}

std::string ReadInput(const std::string& Path) {
  // "-" always means standard input, so a file named "-" has to be given as "./-".
  if (Path == "-") return ReadToEnd(STDIN_FILENO, "standard input");
  const detail::TFd Fd = OpenInputFile(Path);
  return ReadToEnd(Fd.Get(), Path);
}

void ReadInputInto(const std::string& Path, TMemoryStream& M) {
  const std::string Bytes = ReadInput(Path);
  M.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  // The position is reset so the caller reads M from its start and not from behind the written
  // bytes.
  M.SetPosition(0);
}

void WriteOutput(const std::string& Path, std::string_view Bytes, bool Replace) {
  if (Path == "-") {
    StdOut().write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // Standard output is flushed at once, so a write failure surfaces here as EOutputFailure.
    // Replace has no effect for "-".
    FinishOutput(StdOut());
    return;
  }
  // Written beside the target and renamed over it only when complete, so a failed write never
  // leaves a truncated file or destroys the one that was there.
  detail::TAtomicFile File(Path);
  // Each step runs only when the previous one succeeded, so Code keeps the first error. On any
  // error Discard runs, and a failed removal of the temporary file is added to the message.
  int Code = File.Open();
  if (Code == 0) Code = detail::WriteAll(File.Fd(), Bytes.data(), Bytes.size());
  if (Code == 0) Code = File.Commit(Replace);
  if (Code == 0) return;
  std::string Message = "cannot write " + Path + ": " + std::strerror(Code);
  if (const int Stray = File.Discard(); Stray != 0) {
    Message +=
        " (its temporary file could not be removed: " + std::string(std::strerror(Stray)) + ")";
  }
  throw EFailure(Message);
}

std::ostream& StdOut() {
  static std::ostream Out(&StdOutBuf());
  return Out;
}

void FinishOutput(std::ostream& Out) {
  // errno is cleared so a stale value is not reported for another stream. For the tool's stdout,
  // the buffer's recorded first error is used instead, since errno may have changed since that
  // write. The test also fails for a stream that went bad earlier, when flush itself does nothing.
  errno = 0;
  Out.flush();
  if (Out) return;
  const int Error = Out.rdbuf() == &StdOutBuf() ? StdOutBuf().Error() : errno;
  throw EOutputFailure(Error != 0
                           ? "cannot write to standard output: " + std::string(std::strerror(Error))
                           : std::string("cannot write to standard output"));
}

void WritePng(const std::string& Path, const TBitmap& Bitmap) {
  TMemoryStream Png;
  Bitmap.SaveToStream(Png);
  // The PNG is encoded in memory first, so a file target gets it through WriteOutput's
  // replace-when-complete path.
  WriteOutput(Path, std::string_view(reinterpret_cast<const char*>(Png.Memory()),
                                     static_cast<std::size_t>(Png.Size())));
}

TScratchFile::TScratchFile(std::string_view Prefix) {
  std::string Pattern =
      (std::filesystem::temp_directory_path() / ("qbl-" + std::string(Prefix) + "-XXXXXX"))
          .string();
  detail::TFd Fd(detail::MakeTempFile(Pattern));
  if (!Fd.Valid()) {
    throw EFailure("cannot create a temporary file " + Pattern + ": " + std::strerror(errno));
  }
  // FPath is set only once the file exists, so the destructor never unlinks a path it did not
  // create.
  FPath = std::move(Pattern);
}

TScratchFile::~TScratchFile() {
  // An empty FPath means Remove already ran, and ENOENT counts as already removed. A destructor
  // cannot report by throwing, so other failures go to stderr.
  if (FPath.empty() || unlink(FPath.c_str()) == 0 || errno == ENOENT) return;
  std::fprintf(stderr, "qbl: cannot remove the temporary file %s: %s\n", FPath.c_str(),
               std::strerror(errno));
}

void TScratchFile::Remove() {
  // FPath is cleared before the unlink, so the destructor does not try again even when this
  // throws. A moved-from string is not guaranteed empty, hence clear().
  const std::string Path = std::move(FPath);
  FPath.clear();
  if (unlink(Path.c_str()) != 0 && errno != ENOENT) {
    throw EFailure("cannot remove the temporary file " + Path + ": " + std::strerror(errno));
  }
}

TColor ParseRGB(const std::string& Text) {
  const std::string Digits = !Text.empty() && Text[0] == '#' ? Text.substr(1) : Text;
  const bool Valid =
      Digits.size() == 6 && Digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!Valid) throw EUsageError("a color must be #RRGGBB, not '" + Text + "'");
  const auto RGB = static_cast<TColor>(std::stoul(Digits, nullptr, 16));
  // TColor keeps red in the low byte, so the parsed value's outer bytes are swapped: "#112233"
  // parses to 0x112233 and returns 0x332211.
  return ((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF);
}

std::string RGBText(TColor Color) {
  // The low byte is printed first, reversing ParseRGB. The buffer holds '#', six digits and the
  // terminator.
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "#%02X%02X%02X", Color & 0xFF, (Color >> 8) & 0xFF,
                (Color >> 16) & 0xFF);
  return Buf;
}

String PathArg(const std::string& Arg) {
  return FromHostName(Arg);
}

bool IsTerminal(const std::ostream& Out) {
  // Standard output's answer comes from its buffer. The stderr test is done once and cached, and
  // any other stream counts as not a terminal.
  if (&Out == &StdOut()) return StdOutBuf().Terminal();
  static const bool ErrTerminal = isatty(STDERR_FILENO) != 0;
  return &Out == &std::cerr && ErrTerminal;
}

std::string Shown(std::string_view Bytes, bool Terminal) {
  if (!Terminal) return std::string(Bytes);
  // FromHostName carries a byte that is not UTF-8 as U+DC80..U+DCFF, so byte 0xFF arrives as
  // U+DCFF and is shown as \xFF. Unescaped runs from Start are converted to UTF-8 in one piece,
  // and Start moves past each escaped character.
  const String S = FromHostName(Bytes);
  std::string Result;
  Result.reserve(Bytes.size());
  std::size_t Start = 0;  // the characters from here on are shown as they are
  char Code[8];
  for (std::size_t I = 0; I < S.size(); ++I) {
    const Char C = S[I];
    // A low surrogate right after a high surrogate belongs to a real character and is left alone.
    const bool Paired = I > 0 && S[I - 1] >= 0xD800 && S[I - 1] <= 0xDBFF;
    if (C >= 0xDC80 && C <= 0xDCFF && !Paired) {  // a byte that is not UTF-8
      std::snprintf(Code, sizeof Code, "\\x%02X", static_cast<unsigned>(C - 0xDC00));
    } else if ((C < 0x20 && C != u'\t' && C != u'\n' &&
                !(C == u'\r' && I + 1 < S.size() && S[I + 1] == u'\n')) ||
               C == 0x7F) {
      std::snprintf(Code, sizeof Code, "\\x%02X", static_cast<unsigned>(C));
    } else if (C >= 0x80 && C <= 0x9F) {
      std::snprintf(Code, sizeof Code, "\\u%04X", static_cast<unsigned>(C));
    } else {
      continue;
    }
    Result += ToUtf8(StringView(S).substr(Start, I - Start));
    Result += Code;
    Start = I + 1;
  }
  Result += ToUtf8(StringView(S).substr(Start));
  return Result;
}

std::ostream& operator<<(std::ostream& Out, StringView S) {
  // Names are turned back into host bytes first, so Shown escapes exactly the bytes a file name
  // has.
  return Out << Shown(ToHostName(S), IsTerminal(Out));
}

TProgressBar::TProgressBar(uint64_t Total, uint64_t Threshold)
    : FTotal(Total), FEnabled(Total >= Threshold && Total > 0 && isatty(STDERR_FILENO) != 0) {}

TProgressBar::~TProgressBar() {
  // A line feed ends the bar's line only if a bar was drawn at all.
  if (FEnabled && FLastPercent >= 0) std::fputs("\n", stderr);
}

void TProgressBar::Update(uint64_t Done) {
  if (!FEnabled) return;
  // Done is clamped to FTotal, and the bar is redrawn only when the percentage changes. For a
  // total of 200 MiB, 50 MiB done gives 25%, with 10 of 40 cells filled; "\r" redraws over the
  // same line.
  const int Percent = static_cast<int>(std::min<uint64_t>(Done, FTotal) * 100 / FTotal);
  if (Percent == FLastPercent) return;
  FLastPercent = Percent;
  constexpr int kWidth = 40;
  const int Filled = Percent * kWidth / 100;
  std::fprintf(stderr, "\r[%.*s%*s] %3d%%", Filled, "########################################",
               kWidth - Filled, "", Percent);
  std::fflush(stderr);
}

TProgressCount::TProgressCount(const char* What, uint64_t Threshold, uint64_t Step)
    : FWhat(What),
      FThreshold(Threshold),
      FStep(Step > 0 ? Step : 1),
      FEnabled(isatty(STDERR_FILENO) != 0) {}

TProgressCount::~TProgressCount() {
  if (FShown) std::fputs("\n", stderr);
}

void TProgressCount::Update(uint64_t Done) {
  // The count is drawn only at exact multiples of FStep from FThreshold on. With the defaults,
  // that is 2000, 2100 and so on, so a caller that skips numbers may draw nothing.
  if (!FEnabled || Done < FThreshold || Done % FStep != 0) return;
  FShown = true;
  std::fprintf(stderr, "\r%llu %s", static_cast<unsigned long long>(Done), FWhat);
  std::fflush(stderr);
}

int64_t TProgressStream::Read(void* Buffer, int64_t Count) {
  // Only bytes actually read are counted, and a read of 0 at the end leaves the bar unchanged.
  const int64_t n = FInner->Read(Buffer, Count);
  FDone += static_cast<uint64_t>(n);
  FBar.Update(FDone);
  return n;
}

std::unique_ptr<TProgressStream> OpenInput(const std::string& Path) {
  std::unique_ptr<TStream> S;
  if (Path == "-") {
    S = std::make_unique<THandleStream>(STDIN_FILENO);
  } else {
    S = std::make_unique<TFileStream>(PathArg(Path), fmOpenRead);
  }
  // Unknown for pipes: no progress bar.
  const uint64_t Size = S->CanSeek() ? static_cast<uint64_t>(S->Size() - S->Position()) : 0;
  return std::make_unique<TProgressStream>(std::move(S), Size);
}

}  // namespace qbl::tool
