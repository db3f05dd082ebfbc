// SPDX-License-Identifier: MIT
// The associative array TAssocArray (part of dstruct.h): string keys to variant values.
//
// Entries are numbered 1..NumEntries in the order they were added; Remove moves the last entry
// into the freed place. Keys and values live in two parallel arrays that grow in steps of
// Granularity entries. A lookup finds the first entry, in array order, whose key equals the
// key searched; with IgnoreCase (the default) both are compared in ASCII lower case, and keys
// added while IgnoreCase is set are stored in lower case. A hash index beside the arrays finds
// that entry in constant expected time, whatever IgnoreCase was when the key was stored, and
// also when Keys has made two entries equal.
//
//   TAssocArray A;
//   A.Add(u"Alpha", 1);
//   A.Add(u"ALPHA", 2.5);             // the same key: the value is replaced
//   A.GetKeys(1);                     // u"alpha"
//   A.ResolveAsNumber(u"alpha");      // 2.5
//   A.Resolve(u"beta").IsNull();      // true
//
// Nothing here raises errors of its own: absent keys and indexes out of range give Null, 0, ""
// or a variant holding "", or are ignored. Running out of memory raises std::bad_alloc and
// leaves the array as it was.
#ifndef QBL_DSTRUCT_ASSOCARRAY_H
#define QBL_DSTRUCT_ASSOCARRAY_H

#include <cstdint>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/variant.h"

namespace qbl {

// Thread safety: one thread at a time.
class QBL_API TAssocArray : public TComponent {
 public:
  // No entries, Granularity 1024 (both arrays allocated with 1024 entries), IgnoreCase true,
  // DataID empty.
  explicit TAssocArray(TComponent* AOwner = nullptr);

  // Replaces the value of Key when it is present; otherwise appends an entry with Key (in
  // lower case while IgnoreCase is set) and Value. When the arrays are full they grow to
  // NumEntries + Granularity entries (a negative Granularity counts as 1).
  void Add(const String& Key, const Variant& Value);
  // Removes Key's entry, moving the last entry into its place; false when Key is absent.
  bool Remove(const String& Key);
  // A copy of Key's value; Null when Key is absent.
  Variant Resolve(const String& Key) const;
  // Key's value as text (VarToStr); "" when Key is absent or the value is Null.
  String ResolveAsString(const String& Key) const;
  // Key's value as a number: integers (except unsigned 64-bit), single, double and currency
  // converted; a string scanned from its first character as a floating-point number with
  // exponent and "." or "," as the decimal separator (0 when it does not start with a
  // number); 0 for an absent key, Null, empty, Boolean, date and unsigned 64-bit values.
  double ResolveAsNumber(const String& Key) const;
  // No entries; both arrays back to Granularity entries (1 for a negative Granularity).
  void Clear();

  int32_t NumEntries() const noexcept { return FNEntries; }
  // The length of the two arrays (at least NumEntries).
  int32_t AllocatedEntries() const noexcept { return static_cast<int32_t>(FKeyArray.size()); }

  // The key of entry ix (1..NumEntries); "" out of range.
  String GetKeys(int32_t ix) const;
  // Replaces the key of entry ix by v exactly as given (not lower-cased, duplicates allowed:
  // a lookup then finds the first of equal keys); ignored out of range.
  void SetKeys(int32_t ix, const String& v);
  // A copy of the value of entry ix; out of range, a variant holding "" (not Null).
  Variant GetValues(int32_t ix) const;
  // Stores a copy of v as the value of entry ix; ignored out of range.
  void SetValues(int32_t ix, const Variant& v);

  // The growth step of the arrays (default 1024).
  int32_t Granularity() const noexcept { return FGranularity; }
  void SetGranularity(int32_t Value) noexcept { FGranularity = Value; }
  // Whether keys compare without regard to ASCII case (default true). Changing it does not
  // rewrite the stored keys; it takes effect at the next lookup.
  bool IgnoreCase() const noexcept { return FIgnoreCase; }
  void SetIgnoreCase(bool Value);
  // An identifier of the caller's; no operation reads it.
  const String& DataID() const noexcept { return FDataID; }
  void SetDataID(const String& Value) { FDataID = Value; }

  // ---------------------------------------------------------------------------------------------
  // The XML-like stream block
  // ---------------------------------------------------------------------------------------------
  //
  // The entries are stored as a block of lines (CR LF line ends, one byte per character) in a
  // stream that may hold other data around it:
  //
  //   <?xml version="1.0" encoding="us-ascii"?>            only with CreateHeader
  //                                                        an empty line
  //   <!-- TAssocArray / QBL Component Suite -->
  //   <assocarray sig="QBLAssoc" vers="1.0" id="DATAID">
  //     <numentries val=2 />
  //     <assoc key="alpha" kind=double>2.5</assoc>         one element per entry, in order
  //     <assoc key="name" kind=string>Smith &amp; Sons</assoc>
  //   </assocarray>
  //
  // The kinds are empty, null, shortint, smallint, integer, int64, byte, word, longword,
  // uint64, single, double, currency, date, boolean and string; the values are written as
  //   integers   decimal
  //   single, double, date (days since 1899-12-30)
  //              the shortest decimal text that reads back as the same value ("nan", "inf",
  //              "-inf" for the special values)
  //   currency   the count of 1/10000 in decimal (12345 for 1.2345)
  //   boolean    "True" or "False"
  //   string     the text itself
  //   empty, null  nothing
  // Keys, string values and the id are escaped: "&lt;", "&gt;", "&amp;", "&quot;" and "&#N;"
  // (N the decimal UTF-16 code) for every character below 32 or above 126, so every string
  // survives and the block is plain ASCII.

  // Writes the block at the stream's position. A stream that does not take every byte raises
  // EWriteError. The array is not changed.
  void WriteToXMLStream(TStream& OutStream, bool CreateHeader, const String& DataID) const;
  // Reads lines from the stream's position until a start line holds "<assocarray" with the
  // signature and, unless DataID is empty, an id equal to DataID without regard to ASCII case;
  // then reads the entries up to "</assocarray>" and makes them the array's entries, keys and
  // values exactly as written (Granularity, IgnoreCase and DataID stay). Returns true when a
  // block was read completely. Returns false, with the array unchanged, when no start line
  // qualifies or the block is malformed: numentries missing or not the number of entries, an
  // unknown kind, a value that is not of its kind, a text that does not unescape, or a missing
  // end element. The stream is left after the end element, or where reading stopped.
  bool ReadFromXMLStream(TStream& InStream, const String& DataID);
  // Adds every name=value pair of Attributes (the syntax ScanForXMLAttrib reads; a syntax
  // error ends the list) with Add, the value as a string, and returns how many pairs it added.
  // Pairs without a name are skipped.
  int32_t AddXMLAttributes(const String& Attributes);

  // From a TAssocArray: copies entries, Granularity, IgnoreCase and DataID. Any other source
  // raises EConvertError.
  void Assign(const TPersistent& Source) override;
  // Into a TAssocArray of this object's class (or a plain TAssocArray): Dest.Assign(*this).
  // Anything else raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

 private:
  // A slot of the index: an entry (1-based, 0 = free) and the hash of its key under the current
  // IgnoreCase, so that most probes never touch a key.
  struct TSlot {
    uint32_t Hash;
    uint32_t Entry;
  };

  // The 0-based entry of Key (first in array order), or -1; Hash is KeyHash(Key).
  int32_t Find(const String& Key) const;
  int32_t Find(const String& Key, uint32_t Hash) const;
  // The hash of a key under the current IgnoreCase.
  uint32_t KeyHash(StringView Key) const noexcept;
  bool KeysEqual(StringView A, StringView B) const noexcept;
  // The index slot that holds entry e.
  std::size_t SlotOf(int32_t e) const noexcept;
  // Puts entry e, whose key has the hash Hash, into the index (the slots must have room).
  void IndexInsert(int32_t e, uint32_t Hash) noexcept;
  // Takes the slot at Slot out of the index, moving later entries of its probe run back.
  void IndexErase(std::size_t Slot) noexcept;
  // Rebuilds the index for the current keys and IgnoreCase with at least Capacity slots.
  void Rebuild(std::size_t Capacity);
  // The index of the first Count of Keys under the current IgnoreCase, with at least Capacity
  // slots; HasDuplicates tells whether two of them are equal.
  std::vector<TSlot> BuildIndex(const std::vector<String>& Keys, std::size_t Count,
                                std::size_t Capacity, bool& HasDuplicates) const;
  // The slot count the index needs for Count entries (a power of two, at most half full).
  static std::size_t SlotsFor(std::size_t Count) noexcept;
  // Sets both arrays to Length entries.
  void SetArrayLength(std::size_t Length);
  int32_t Step() const noexcept { return FGranularity < 0 ? 1 : FGranularity; }

  int32_t FNEntries = 0;
  std::vector<Variant> FDataArray;
  std::vector<String> FKeyArray;
  int32_t FGranularity = 1024;
  bool FIgnoreCase = true;
  String FDataID;
  // The index: open addressing with linear probing. Entries with equal keys each have a slot;
  // FHasDuplicates tells a lookup to look past the first match.
  std::vector<TSlot> FSlots;
  bool FHasDuplicates = false;
};

}  // namespace qbl

#endif  // QBL_DSTRUCT_ASSOCARRAY_H
