// SPDX-License-Identifier: MIT
// String lists of the runtime layer: the abstract TStrings and the concrete TStringList.
//
// A string list holds strings under 0-based indices. `TStringList` can keep itself sorted
// (locale-aware, with or without regard to case) and then decides what an added duplicate does.
// Its text form joins the strings with CR LF; files are Windows-1252 text with CR LF line ends.
//
//   TStringList L;
//   L.Add(u"beta");
//   L.Add(u"alpha");
//   L.SetSorted(true);        // alpha, beta
//   L.IndexOf(u"BETA");       // 1 (case is ignored by default)
#ifndef QBL_RTL_STRINGLIST_H
#define QBL_RTL_STRINGLIST_H

#include <cstdint>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Raised for an index out of range, an edit that a sorted list forbids, and a refused
// duplicate.
// Thread safety: one thread at a time.
class QBL_API EStringListError : public Exception {
 public:
  using Exception::Exception;
};

// What a sorted `TStringList` does when a string it already holds is added.
enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

// The abstract list of strings. Derived classes store the strings; the text, file and stream
// functions are built on the few virtual ones.
// Thread safety: one thread at a time.
class QBL_API TStrings : public TPersistent {
 public:
  // Number of strings.
  virtual int Count() const = 0;
  // The string at Index; EStringListError "List index out of bounds (<Index>)" outside.
  virtual const String& operator[](int Index) const = 0;
  // Replaces the string at Index (same error outside the range).
  virtual void Put(int Index, const String& S) = 0;
  // Inserts S before Index (0..Count).
  virtual void Insert(int Index, const String& S) = 0;
  // Removes the string at Index.
  virtual void Delete(int Index) = 0;
  // Removes every string.
  virtual void Clear() = 0;
  // Adds S at the end (or at its sorted place) and returns its index.
  virtual int Add(const String& S);
  // Index of the first string equal to S (with regard to case only when the list says so),
  // -1 when absent.
  virtual int IndexOf(const String& S) const;

  // Adds every string of Strings.
  void AddStrings(const TStrings& Strings);
  // The strings, each followed by CR LF.
  String Text() const;
  // Replaces the contents with the lines of Value; CR LF, LF and CR each end a line, and a
  // last line without a line end counts.
  void SetText(const String& Value);
  // Reads the lines of a Windows-1252 text file or stream (from its position) / writes the
  // strings as such a file or onto the stream. File errors raise EFOpenError, EReadError or
  // EWriteError.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;

  // Copies the strings of another TStrings; other sources go to TPersistent::Assign.
  void Assign(const TPersistent& Source) override;

 protected:
  // Whether IndexOf compares with regard to case; TStrings compares without.
  virtual bool CompareCase() const { return false; }
};

// The string list: a vector of strings, optionally kept sorted.
// Thread safety: one thread at a time.
class QBL_API TStringList : public TStrings {
 public:
  int Count() const override { return static_cast<int>(FList.size()); }
  const String& operator[](int Index) const override;
  // Raises EStringListError "Operation not allowed on sorted list" when the list is sorted.
  void Put(int Index, const String& S) override;
  // Raises EStringListError "Operation not allowed on sorted list" when the list is sorted.
  void Insert(int Index, const String& S) override;
  void Delete(int Index) override;
  void Clear() override { FList.clear(); }
  // In a sorted list: the string goes to its sorted place (after equal ones); an equal string
  // already present is ignored (dupIgnore, returning its index), added (dupAccept) or refused
  // with EStringListError "String list does not allow duplicates" (dupError).
  int Add(const String& S) override;
  // Binary search in a sorted list, linear search otherwise.
  int IndexOf(const String& S) const override;

  // Looks S up in a sorted list: true when found, Index its position or the place it would go.
  // An unsorted list is searched linearly and Index is -1 when S is absent.
  bool Find(const String& S, int& Index) const;
  // Sorts the strings (stable, by the list's comparison).
  void Sort();

  bool Sorted() const noexcept { return FSorted; }
  // Turning sorting on sorts the list at once.
  void SetSorted(bool Value);
  TDuplicates Duplicates() const noexcept { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) noexcept { FDuplicates = Value; }
  // False by default: comparisons ignore case (locale-aware). Changing it re-sorts a sorted
  // list.
  bool CaseSensitive() const noexcept { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

 protected:
  bool CompareCase() const override { return FCaseSensitive; }

 private:
  int CompareStrings(const String& A, const String& B) const;
  void CheckIndex(int Index, bool AllowEnd) const;

  std::vector<String> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
};

}  // namespace qbl

#endif  // QBL_RTL_STRINGLIST_H
