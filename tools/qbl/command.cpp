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
#include <sstream>

#include "qbl/rtl/stream.h"

namespace qbl::tool {
namespace {

mode_t CurrentUmask() {
  const mode_t Mask = umask(0);
  umask(Mask);
  return Mask;
}

bool LooksLikeOption(const std::string& S) {
  if (S.size() < 2 || S[0] != '-') return false;
  return !(std::isdigit(static_cast<unsigned char>(S[1])) || S[1] == '.');
}

// Finds NAME or NAME=VALUE at Index; returns the value and erases what it used.
std::optional<std::string> TakeAt(std::vector<std::string>& Items, std::size_t Index,
                                  std::string_view Name) {
  const std::string& Item = Items[Index];
  if (Item.size() > Name.size() && Item.compare(0, Name.size(), Name) == 0 &&
      Item[Name.size()] == '=') {
    std::string Value = Item.substr(Name.size() + 1);
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(Index));
    return Value;
  }
  if (Item != Name) return std::nullopt;
  if (Index + 1 >= Items.size()) throw UsageError(std::string(Name) + " needs a value");
  std::string Value = Items[Index + 1];
  Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(Index),
              Items.begin() + static_cast<std::ptrdiff_t>(Index) + 2);
  return Value;
}

std::vector<Command>& CommandList() {
  static std::vector<Command> List;
  return List;
}

std::vector<DemoSection>& DemoList() {
  static std::vector<DemoSection> List;
  return List;
}

}  // namespace

bool Args::Flag(std::string_view Name) {
  const auto End = std::find(FItems.begin(), FItems.end(), "--");
  const auto NewEnd = std::remove(FItems.begin(), End, std::string(Name));
  const bool Found = NewEnd != End;
  FItems.erase(NewEnd, End);
  return Found;
}

std::optional<std::string> Args::Option(std::string_view Name) {
  std::optional<std::string> Last;
  for (auto& V : Options(Name)) Last = std::move(V);
  return Last;
}

std::vector<std::string> Args::Options(std::string_view Name) {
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

std::vector<std::string> Args::Positionals() {
  std::vector<std::string> Out;
  bool Literal = false;
  for (const std::string& Item : FItems) {
    if (!Literal && Item == "--") {
      Literal = true;
    } else if (!Literal && LooksLikeOption(Item)) {
      throw UsageError("unknown option " + Item);
    } else {
      Out.push_back(Item);
    }
  }
  FItems.clear();
  return Out;
}

std::string ReadInput(const std::string& Path) {
  if (Path == "-") {
    std::ostringstream Buf;
    Buf << std::cin.rdbuf();
    return Buf.str();
  }
  // A directory opens as a file stream and only fails (with an exception) when read.
  if (std::error_code Ec; std::filesystem::is_directory(Path, Ec)) {
    throw Failure("cannot read " + Path + ": " + std::strerror(EISDIR));
  }
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw Failure("cannot read " + Path + ": " + std::strerror(errno));
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void WriteOutput(const std::string& Path, std::string_view Bytes) {
  if (Path == "-") {
    std::cout.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    FinishOutput(std::cout);
    return;
  }
  // A regular file is written beside its target and renamed over it only when complete, so a
  // failed write never leaves a truncated file or destroys the one that was there. A device or
  // pipe is written in place; a symbolic link is followed to the file it names.
  std::error_code Ec;
  const std::string Target = std::filesystem::is_symlink(Path, Ec)
                                 ? std::filesystem::weakly_canonical(Path, Ec).string()
                                 : Path;
  struct stat Old {};
  const bool Exists = stat(Target.c_str(), &Old) == 0;
  std::string Temp = Target + ".qbl-XXXXXX";
  const int Fd =
      Exists && !S_ISREG(Old.st_mode) ? open(Target.c_str(), O_WRONLY) : mkstemp(Temp.data());
  if (Fd < 0) throw Failure("cannot write " + Path + ": " + std::strerror(errno));
  const bool InPlace = Exists && !S_ISREG(Old.st_mode);
  bool Ok = InPlace || fchmod(Fd, Exists ? (Old.st_mode & 07777) : (0666 & ~CurrentUmask())) == 0;
  for (std::size_t Done = 0; Ok && Done < Bytes.size();) {
    const ssize_t N = write(Fd, Bytes.data() + Done, Bytes.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    Ok = N > 0;
    if (Ok) Done += static_cast<std::size_t>(N);
  }
  const int Error = Ok ? 0 : errno;
  Ok = close(Fd) == 0 && Ok;
  if (Ok && (InPlace || rename(Temp.c_str(), Target.c_str()) == 0)) return;
  const int Reported = Error != 0 ? Error : errno;
  if (!InPlace) unlink(Temp.c_str());
  throw Failure("cannot write " + Path + ": " + std::strerror(Reported));
}

void FinishOutput(std::ostream& Out) {
  errno = 0;
  Out.flush();
  if (Out) return;
  const int Error = errno;
  throw Failure(Error != 0 ? "cannot write to standard output: " + std::string(std::strerror(Error))
                           : std::string("cannot write to standard output"));
}

void WritePng(const std::string& Path, const TBitmap& Bitmap) {
  TMemoryStream Png;
  Bitmap.SaveToStream(Png);
  WriteOutput(Path, std::string_view(reinterpret_cast<const char*>(Png.Memory()),
                                     static_cast<std::size_t>(Png.Size())));
}

TColor ParseRGB(const std::string& Text) {
  const std::string Digits = !Text.empty() && Text[0] == '#' ? Text.substr(1) : Text;
  const bool Valid =
      Digits.size() == 6 && Digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!Valid) throw UsageError("a color must be #RRGGBB, not '" + Text + "'");
  const auto RGB = static_cast<TColor>(std::stoul(Digits, nullptr, 16));
  return ((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF);
}

std::string RGBText(TColor Color) {
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "#%02X%02X%02X", Color & 0xFF, (Color >> 8) & 0xFF,
                (Color >> 16) & 0xFF);
  return Buf;
}

std::ostream& operator<<(std::ostream& Out, StringView S) {
  return Out << ToUtf8(S);
}

ProgressBar::ProgressBar(uint64_t Total, uint64_t Threshold)
    : FTotal(Total), FEnabled(Total >= Threshold && Total > 0 && isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar() {
  if (FEnabled && FLastPercent >= 0) std::fputs("\n", stderr);
}

void ProgressBar::Update(uint64_t Done) {
  if (!FEnabled) return;
  const int Percent = static_cast<int>(std::min<uint64_t>(Done, FTotal) * 100 / FTotal);
  if (Percent == FLastPercent) return;
  FLastPercent = Percent;
  constexpr int kWidth = 40;
  const int Filled = Percent * kWidth / 100;
  std::fprintf(stderr, "\r[%.*s%*s] %3d%%", Filled, "########################################",
               kWidth - Filled, "", Percent);
  std::fflush(stderr);
}

bool RegisterCommand(const Command& C) {
  CommandList().push_back(C);
  return true;
}

bool RegisterDemo(const DemoSection& D) {
  DemoList().push_back(D);
  return true;
}

const std::vector<Command>& Commands() {
  auto& List = CommandList();
  std::sort(List.begin(), List.end(),
            [](const Command& A, const Command& B) { return std::strcmp(A.Name, B.Name) < 0; });
  return List;
}

const std::vector<DemoSection>& DemoSections() {
  auto& List = DemoList();
  std::stable_sort(List.begin(), List.end(),
                   [](const DemoSection& A, const DemoSection& B) { return A.Order < B.Order; });
  return List;
}

}  // namespace qbl::tool
