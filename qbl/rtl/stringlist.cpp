// SPDX-License-Identifier: MIT
// TStrings and TStringList.
#include "qbl/rtl/stringlist.h"

#include <algorithm>

namespace qbl {

// ---------------------------------------------------------------------------------------------
// TStrings
// ---------------------------------------------------------------------------------------------

int TStrings::Add(const String& S) {
  // Appending is an insert at Count, so a derived class that provides only Insert still gets a
  // working Add.
  const int Index = Count();
  Insert(Index, S);
  return Index;
}

int TStrings::IndexOf(const String& S) const {
  for (int I = 0; I < Count(); ++I) {
    // A linear scan that returns the first match; the derived class picks case-sensitive or
    // case-insensitive comparison through CompareCase.
    const int C =
        CompareCase() ? LocaleCompareStr((*this)[I], S) : LocaleCompareText((*this)[I], S);
    if (C == 0) return I;
  }
  return -1;
}

void TStrings::AddStrings(const TStrings& Strings) {
  // Copy first: Strings may be this list.
  std::vector<String> Items;
  Items.reserve(static_cast<std::size_t>(Strings.Count()));
  for (int I = 0; I < Strings.Count(); ++I) Items.push_back(Strings[I]);
  // Adds from the copy: when Strings is this list, a list of 2 becomes 4 rather than growing while
  // it is read.
  for (const String& S : Items) Add(S);
}

String TStrings::Text() const {
  String R;
  for (int I = 0; I < Count(); ++I) {
    R += (*this)[I];
    // Every string, the last included, gets CR LF: ["a","b"] gives "a\r\nb\r\n", and an empty list
    // gives an empty string.
    R += u"\r\n";
  }
  return R;
}

void TStrings::SetText(const String& Value) {
  Clear();
  std::size_t Start = 0;
  std::size_t I = 0;
  while (I < Value.size()) {
    const Char C = Value[I];
    if (C != u'\r' && C != u'\n') {
      ++I;
      continue;
    }
    // The text before the line end becomes a string, so "a\n\nb" gives "a", "" and "b".
    Add(Value.substr(Start, I - Start));
    ++I;
    // CR LF is one line end; LF CR counts as two.
    if (C == u'\r' && I < Value.size() && Value[I] == u'\n') ++I;
    Start = I;
  }
  // Only text after the last line end adds a string, so "a\r\n" gives just "a" and Text's output
  // reads back unchanged.
  if (Start < Value.size()) Add(Value.substr(Start));
}

void TStrings::LoadFromFile(const String& FileName) {
  // The shared lock makes this open fail while another qbl stream holds an exclusive lock on the
  // file.
  TFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(F);
}

void TStrings::SaveToFile(const String& FileName) const {
  TFileStream F(FileName, fmCreate);
  SaveToStream(F);
}

void TStrings::LoadFromStream(TStream& Stream) {
  std::string Bytes;
  // Reads 64 KiB blocks until Read returns 0 at the end, then converts all the bytes at once.
  char Block[64 * 1024];
  for (;;) {
    const int64_t N = Stream.Read(Block, sizeof Block);
    if (N <= 0) break;
    Bytes.append(Block, static_cast<std::size_t>(N));
  }
  SetText(AnsiToString(Bytes));
}

void TStrings::SaveToStream(TStream& Stream) const {
  const std::string Bytes = StringToAnsi(Text());
  // Raises EWriteError when the stream takes fewer bytes than the text has.
  Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

void TStrings::Assign(const TPersistent& Source) {
  AssignFrom<TStrings>(*this, Source, [this](const TStrings& From) {
    Clear();
    // Goes through Add, so a sorted target places each string and applies its duplicates rule.
    AddStrings(From);
  });
}

// ---------------------------------------------------------------------------------------------
// TStringList
// ---------------------------------------------------------------------------------------------

void TStringList::CheckIndex(int Index, bool AllowEnd) const {
  // AllowEnd admits Index == Count: with 3 strings, Insert takes 0..3, the other calls take 0..2.
  if (Index < 0 || Index > Count() || (Index == Count() && !AllowEnd)) {
    throw EStringListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  }
}

int TStringList::CompareStrings(const String& A, const String& B) const {
  return FCaseSensitive ? LocaleCompareStr(A, B) : LocaleCompareText(A, B);
}

const String& TStringList::operator[](int Index) const {
  CheckIndex(Index, false);
  return FList[static_cast<std::size_t>(Index)];
}

void TStringList::Put(int Index, const String& S) {
  // Replacing a string could break the sorted order, so it is refused; Delete below is allowed.
  if (FSorted) throw EStringListError(u"Operation not allowed on sorted list");
  CheckIndex(Index, false);
  FList[static_cast<std::size_t>(Index)] = S;
}

void TStringList::Insert(int Index, const String& S) {
  if (FSorted) throw EStringListError(u"Operation not allowed on sorted list");
  CheckIndex(Index, true);
  FList.insert(FList.begin() + Index, S);
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, false);
  FList.erase(FList.begin() + Index);
}

int TStringList::Add(const String& S) {
  if (!FSorted) {
    FList.push_back(S);
    return Count() - 1;
  }
  int Index = 0;
  if (Find(S, Index)) {
    // Find gives the lower bound, so dupIgnore returns the index of the first equal string.
    if (FDuplicates == dupIgnore) return Index;
    if (FDuplicates == dupError) {
      throw EStringListError(u"String list does not allow duplicates");
    }
  }
  // Equal strings keep their order of arrival: insert after the last equal one.
  while (Index < Count() && CompareStrings(FList[static_cast<std::size_t>(Index)], S) == 0) {
    ++Index;
  }
  FList.insert(FList.begin() + Index, S);
  return Index;
}

int TStringList::IndexOf(const String& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int Index = 0;
  return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(const String& S, int& Index) const {
  if (!FSorted) {
    // Unsorted, Index is -1 when S is absent, not a place to insert it.
    Index = TStrings::IndexOf(S);
    return Index >= 0;
  }
  // Lower bound: the first string not less than S, so Index is the first of equal strings.
  auto It = std::lower_bound(
      FList.begin(), FList.end(), S,
      [this](const String& A, const String& B) { return CompareStrings(A, B) < 0; });
  Index = static_cast<int>(It - FList.begin());
  return It != FList.end() && CompareStrings(*It, S) == 0;
}

void TStringList::Sort() {
  // A stable sort keeps equal strings in their present order, matching Add's arrival order.
  std::stable_sort(FList.begin(), FList.end(),
                   [this](const String& A, const String& B) { return CompareStrings(A, B) < 0; });
}

void TStringList::SetSorted(bool Value) {
  if (Value && !FSorted) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  // The flag is set before Sort so the re-sort uses the new comparison.
  FCaseSensitive = Value;
  if (FSorted) Sort();
}

}  // namespace qbl
