// SPDX-License-Identifier: MIT
// Small containers (part of dstruct.h): bit field, byte matrix, byte FIFO, string counter.
//
// All four are components: create them with an owner and the owner frees them, or delete them
// yourself. Index errors are never errors here: getters return false, 0, "" or -1, setters do
// nothing. Only a failed allocation raises, as noted at each operation.
//
//   TBitFld      bits 0..Size, packed 8 to a byte; counting, search, listing, random fills
//   TByteMatrix  bytes at (column, row), 1-based, with bit access and an OnChange event
//   TFifo        a byte queue on a fixed ring of Size slots (holds Size - 1 bytes)
//   TStringAccu  counts how often each distinct string was added, in order of first addition
#ifndef QBL_DSTRUCT_CONTAINERS_H
#define QBL_DSTRUCT_CONTAINERS_H

#include <cstdint>
#include <vector>

#include "qbl/dstruct/errors.h"
#include "qbl/qblbase/types.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"

namespace qbl {

// The bitwise operation of CombineWith: a is a byte of the object itself, b the byte at the
// same place in the second object; the result replaces a.
enum TLogicOp : uint8_t {
  loAND,     // a AND b
  loOR,      // a OR b
  loXOR,     // a XOR b
  loANDNot,  // a AND (NOT b)
  loORNot,   // a OR (NOT b)
  loXORNot,  // a XOR (NOT b)
};

// ----------------------------------------------------------------------------------------------
// TBitFld
// ----------------------------------------------------------------------------------------------

// A field of the Size + 1 bits 0..Size. Bit i lives in bit (i mod 8) of byte (i div 8); the
// storage is Size div 8 + 2 bytes. Bits beyond Size are never reported, but byte-wise work
// (Invert, CombineWith, the fills) touches them, and growing Size shows them again.
//
//   TBitFld Bits;            // Size 1000, all clear
//   Bits.SetBit(1000, true); // the highest bit
//   Bits.CountTrueBits();    // 1
// Thread safety: one thread at a time.
class QBL_API TBitFld : public TComponent {
 public:
  // Size 1000 (1001 bits), all clear. Raises EQBLDStructError "Component \"\": not enough
  // memory on heap" when the storage cannot be obtained.
  explicit TBitFld(TComponent* AOwner = nullptr);

  // The highest bit index.
  int32_t Size() const noexcept { return FSize; }
  // Makes the field Size + 1 bits. A value <= 0 or equal to the current Size is ignored. The
  // bytes that remain keep their bits (also those beyond the old Size); new bytes are 0.
  // Raises std::bad_alloc when memory runs out.
  void SetSize(int32_t Value);

  // Bit ix; false outside 0..Size.
  bool GetBit(int32_t ix) const noexcept;
  // Sets or clears bit ix; ignored outside 0..Size.
  void SetBit(int32_t ix, bool Value) noexcept;
  // Inverts bit ix; ignored outside 0..Size.
  void ToggleBit(int32_t ix) noexcept;

  // Clears every storage byte.
  void Clear() noexcept;
  // Inverts every bit of bytes 0..Size div 8.
  void Invert() noexcept;
  // Number of set bits among 0..Size.
  int32_t CountTrueBits() const noexcept;
  // Lowest set bit in 0..Size; -1 when none is set.
  int32_t FirstTrueBit() const noexcept;
  // BitList := the ascending indices in 0..Size whose bit equals State.
  void MakeListOfBits(TIntArray& BitList, bool State) const;

  // Applies Operation byte by byte (bytes 0..Size div 8) with SecondBArray as b. Nothing happens
  // when the two fields differ in Size.
  void CombineWith(const TBitFld& SecondBArray, TLogicOp Operation) noexcept;

  // Sets exactly round(0.01 * Percent * Size) bits (halves to even), chosen at random with the
  // process-wide generator; all others are cleared. Percent is clamped to 0..100; NaN counts
  // as 0.
  // Thread safety: not synchronised (the process's random generator), as the overload below.
  void RandomFill(double Percent);
  // Sets exactly NBits bits chosen at random, NBits clamped to 0..Size; all others are cleared.
  void RandomFill(int32_t NBits);

  // Copies Size and storage from Source; nothing when Source is null.
  void Clone(const TBitFld* Source);

  // From a TBitFld: copies Size and storage. Any other source raises EConvertError.
  void Assign(const TPersistent& Source) override;
  // Into a TBitFld of this object's class (or a plain TBitFld): Dest.Assign(*this). Anything
  // else raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

 private:
  // Sets exactly n (0..Size) random bits and clears the rest.
  void SetRandBitsIntern(int32_t n);
  // A random index 0..Size: round(u * Size), u uniform in [0, 1), halves to even.
  int32_t DrawIndex() const;

  int32_t FSize = 0;
  std::vector<uint8_t> FBitArray;
};

// ----------------------------------------------------------------------------------------------
// TByteMatrix
// ----------------------------------------------------------------------------------------------

// A matrix of bytes at (ix, iy), column ix in 1..NrOfColumns, row iy in 1..NrOfRows, with access
// to bit ixBit (0 = least significant .. 7) of each byte. Every change except CombineWith and
// Assign fires OnChange.
// Thread safety: one thread at a time.
class QBL_API TByteMatrix : public TComponent {
 public:
  // A 1 x 1 matrix holding 0. Raises EQBLDStructError "Component \"\": not enough memory on
  // heap" when the storage cannot be obtained.
  explicit TByteMatrix(TComponent* AOwner = nullptr);

  int32_t NrOfColumns() const noexcept { return FNrCols; }
  int32_t NrOfRows() const noexcept { return FNrRows; }
  // Resize(max(Value, 1), NrOfRows).
  void SetNrOfColumns(int32_t Value);
  // Resize(NrOfColumns, max(Value, 1)).
  void SetNrOfRows(int32_t Value);

  // Makes the matrix NrColumns x NrRows, keeping the elements that remain (new ones are 0), and
  // fires OnChange. Returns false and changes nothing when the size is the current one or a
  // dimension is <= 0. Raises EQBLDStructError "Component \"<Name>\": not enough memory on heap"
  // when the new matrix cannot be obtained (the old one stays).
  bool Resize(int32_t NrColumns, int32_t NrRows);

  // The element; 0 when out of range.
  uint8_t GetByte(int32_t ix, int32_t iy) const noexcept;
  // Stores the element and fires OnChange; ignored when out of range.
  void SetByte(int32_t ix, int32_t iy, uint8_t Value);
  // Bit ixBit of the element; false when the element or ixBit (0..7) is out of range.
  bool GetBit(int32_t ix, int32_t iy, int32_t ixBit) const noexcept;
  // Sets or clears the bit and fires OnChange; ignored when out of range.
  void SetBit(int32_t ix, int32_t iy, int32_t ixBit, bool Value);
  // Inverts the bit and fires OnChange; ignored when out of range.
  void ToggleBit(int32_t col, int32_t row, int32_t ixBit);

  // Every element := Value; fires OnChange.
  void Fill(uint8_t Value);
  // Exchanges column i with column NrOfColumns + 1 - i (a middle column stays); fires OnChange.
  void MirrorColumns();
  // Exchanges row i with row NrOfRows + 1 - i (a middle row stays); fires OnChange.
  void MirrorRows();
  // Applies Operation to every element with SecondByteMatrix as b. Nothing happens when the
  // dimensions differ. Fires no event.
  void CombineWith(const TByteMatrix& SecondByteMatrix, TLogicOp Operation) noexcept;

  const TNotifyEvent& OnChange() const noexcept { return FOnChange; }
  void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
  // Fires OnChange (Sender = this matrix) when a handler is assigned.
  void Changed();

  // From a TByteMatrix: copies dimensions, elements and the OnChange handler; fires no event.
  // Any other source raises EConvertError.
  void Assign(const TPersistent& Source) override;
  // Into a TByteMatrix of this object's class (or a plain TByteMatrix): Dest.Assign(*this).
  // Anything else raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

 private:
  bool InRange(int32_t ix, int32_t iy) const noexcept {
    return ix >= 1 && ix <= FNrCols && iy >= 1 && iy <= FNrRows;
  }
  uint8_t& At(int32_t ix, int32_t iy) noexcept;
  uint8_t At(int32_t ix, int32_t iy) const noexcept;

  int32_t FNrCols = 1;
  int32_t FNrRows = 1;
  std::vector<uint8_t> FByteMat;  // column by column: column ix occupies one run of FNrRows bytes
  TNotifyEvent FOnChange;
};

// ----------------------------------------------------------------------------------------------
// TFifo
// ----------------------------------------------------------------------------------------------

// A byte queue on a ring of Size slots. It is empty when the write and read positions meet and
// full when it holds Size - 1 bytes. No operation moves data; all run in constant time.
//
//   TFifo F;  // 256 slots
//   F.PutByte(1); F.PutByte(2); F.LoadBack(7);
//   uint8_t B; F.GetByte(B);  // B == 7, then 1, then 2
// Thread safety: one thread at a time.
class QBL_API TFifo : public TComponent {
 public:
  // 256 slots, empty. Raises EQBLDStructError "Component \"\": FIFO structure too large" when
  // the ring cannot be obtained.
  explicit TFifo(TComponent* AOwner = nullptr);

  // The number of slots (one more than the capacity).
  int32_t Size() const noexcept { return FLength; }
  // Makes the ring Value slots. A value <= 0 or equal to the current Size is ignored. The bytes
  // held stay in order when they fit (at most Value - 1 of them); otherwise the FIFO is emptied.
  // Raises std::bad_alloc when memory runs out.
  void SetSize(int32_t Value);

  // Appends InByte; false (nothing stored) when full.
  bool PutByte(uint8_t InByte) noexcept;
  // Appends InByte; when full, first drops the oldest byte and returns true, else returns false.
  bool ForceByte(uint8_t InByte) noexcept;
  // Puts InByte in front of the oldest byte, so GetByte returns it next; true. When full,
  // nothing is stored and the result is false.
  bool LoadBack(uint8_t InByte) noexcept;
  // Removes the oldest byte into OutByte; false (OutByte untouched) when empty.
  bool GetByte(uint8_t& OutByte) noexcept;
  // Reads without removing the byte at distance ix from the oldest (0 = the oldest); false
  // (OutByte untouched) when ix is outside 0..CountBytes - 1.
  bool SenseByte(int32_t ix, uint8_t& OutByte) const noexcept;
  // The number of bytes held.
  int32_t CountBytes() const noexcept;
  // Empties the queue (the slots keep their bytes).
  void Clear() noexcept;

 private:
  bool IsFull() const noexcept;

  int32_t FInPoi = 0;
  int32_t FOutPoi = 0;
  int32_t FLength = 0;
  std::vector<uint8_t> FData;
};

// ----------------------------------------------------------------------------------------------
// TStringAccu
// ----------------------------------------------------------------------------------------------

// Counts how often each distinct string was added. Strings compare exactly (case-sensitive,
// code unit by code unit) and keep the order of their first addition. A hash index finds a
// string in constant expected time; the strings are kept with their counts in one block of
// memory, so that a lookup touches the index slot and the entry and nothing else.
//
//   TStringAccu A;
//   A.Add(u"a"); A.Add(u"A"); A.Add(u"a");
//   A.Size();        // 2
//   A.GetString(1);  // u"a"
//   A.GetCount(1);   // 2
// Thread safety: one thread at a time.
class QBL_API TStringAccu : public TComponent {
 public:
  // Empty.
  explicit TStringAccu(TComponent* AOwner = nullptr);

  // Counts AString once more, appending it with count 1 when it is new. Raises std::bad_alloc
  // when memory runs out.
  void Add(const String& AString);
  // Removes all strings and counts.
  void Clear() noexcept;
  // The number of distinct strings.
  int32_t Size() const noexcept { return static_cast<int32_t>(FOrder.size()); }
  // The ix-th distinct string (1-based, in order of first addition); "" outside 1..Size.
  String GetString(int32_t ix) const;
  // How often the ix-th string was added; 0 outside 1..Size.
  int32_t GetCount(int32_t ix) const noexcept;

 private:
  void Rehash(std::size_t Capacity);

  // The entries, each on whole 64-bit words: the string's length, its count, and its code
  // units padded to a whole word.
  std::vector<Char> FEntries;
  // The word at which each entry starts, in order of first addition.
  std::vector<uint64_t> FOrder;
  // Open-addressing index, at most half full: 0 for a free slot, else the word of an entry + 1
  // in the low 40 bits and the top 24 bits of the string's hash above them, so that most probes
  // of other strings end without reading the entry.
  std::vector<uint64_t> FIndex;
};

}  // namespace qbl

#endif  // QBL_DSTRUCT_CONTAINERS_H
