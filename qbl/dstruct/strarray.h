// SPDX-License-Identifier: MIT
// The string table TStringArray (part of dstruct.h): a paged pool of short strings seen through
// a sort index.
//
// A table has columns 0..NrOfColumns (column 0 is a full column of cells, but has no column
// attribute, is not examined by RowEmpty and cannot be the second sort column) and rows
// 1..NrOfRows. A cell holds a ShortString: 0 to 255 Windows-1252 bytes; a longer text is cut to
// 255 bytes when it is stored. Where the table compares, searches or converts text, each byte is
// taken as its Windows-1252 character, and "lower case" changes only the ASCII letters A-Z.
//
// Storage. The texts live in pages of 32768 bytes (TStringPool); each cell is one 32-bit
// reference (page << 16 | offset, 0 = no entry), so a text of L bytes costs 4 + L + 1 bytes.
// A new text goes to the first page with room (first fit); a text that is not longer than the
// one a cell holds overwrites it in place. Replaced texts stay in their pages as garbage until
// GarbageCollection compacts each page; only Clear gives pages back.
//
// Rows. Every row number of the interface is a visible position. A sort index maps each
// visible position to a storage row; Sort only permutes the index, CommitSorting makes the
// visible order the storage order, UnSort drops it.
//
// Events fire synchronously: OnChange from SetString, SetRowAttrib, SetColAttrib, Resize
// (whenever it changes or tries to change the geometry) and Sort (with two rows or more), and
// from every call of these that the compound operations make (Fill, CopyRow, InsertRow,
// RemoveRow, AddRow). Clear, CommitSorting, GarbageCollection, SetSortOrder and
// SetAllocRowsBy fire nothing.
//
// Out-of-range cells, rows and columns are never errors: getters return "", 0 or -1 and
// setters do nothing.
//
//   TStringArray T;                 // 1 column (plus column 0), 1 row
//   T.Resize(3, 100);
//   T.SetString(1, 1, "Smith");
//   T.Sort(1, 2, true);             // by column 1, ties by column 2, ascending
//   int32_t Col = 0, Row = 0;
//   T.FindCell(u"smi", false, -1, -1, -1, -1, Col, Row);  // true: Col 1, Row of "Smith"
#ifndef QBL_DSTRUCT_STRARRAY_H
#define QBL_DSTRUCT_STRARRAY_H

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qbl/dstruct/errors.h"
#include "qbl/qblbase/events.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/textfile.h"

namespace qbl {

// One page of the string pool: entries of a length byte and that many characters, packed from
// offset 1 (1-based); the byte at offset 32768 is never used.
using TStringPool = std::array<uint8_t, 32768>;

// Rewrites a sort key: OutString arrives holding InString; what the handler leaves in it is
// the key (then lower-cased).
using TBeforeSortExchgEvent =
    std::function<void(TObject* Sender, const String& InString, String& OutString)>;

// Thread safety: one thread at a time.
class QBL_API TStringArray : public TComponent {
 public:
  // One column (plus column 0) and one row, all empty; AllocRowsBy 10, 10 rows allocated, one
  // pool page. Raises EQBLDStructError "Class TStringArray: failed to initialize (out of
  // memory)" when that storage cannot be obtained.
  explicit TStringArray(TComponent* AOwner = nullptr);

  // ---------------------------------------------------------------------------------------------
  // Geometry and storage
  // ---------------------------------------------------------------------------------------------

  int32_t NrOfColumns() const noexcept { return FNCol; }
  int32_t NrOfRows() const noexcept { return FNRow; }
  // Resize(Value, NrOfRows).
  void SetNrOfColumns(int32_t Value) { Resize(Value, FNRow); }
  // Resize(NrOfColumns, Value).
  void SetNrOfRows(int32_t Value) { Resize(FNCol, Value); }
  // Row storage grows in multiples of this many rows (default 10). The setter only stores the
  // value; a value below 1 counts as 1 when storage is reallocated.
  int32_t AllocRowsBy() const noexcept { return FAllocRowsBy; }
  void SetAllocRowsBy(int32_t Value) noexcept { FAllocRowsBy = Value; }
  // The number of pool pages (at least 1, at most 65535).
  int32_t NumBuffers() const noexcept { return FNumPoolAddr; }
  // The number of storage rows allocated (at least NrOfRows).
  int32_t AllocatedRows() const noexcept { return FRAllocated; }

  // Makes the table Nc columns (plus column 0) by Nr rows:
  //   - the current size: true, nothing happens, no event;
  //   - Nc <= 0 or Nr <= 0: false, nothing happens, no event;
  //   - otherwise the cells of the columns and storage rows that remain keep their texts, all
  //     others are empty, new rows and columns have attribute 0, the sort index becomes the
  //     identity (rows show in storage order), OnChange fires, and the result is true. When the
  //     column count changes or Nr exceeds the allocated rows, the row storage is reallocated
  //     to the smallest multiple of AllocRowsBy not below Nr. If that storage cannot be
  //     obtained, the table stays exactly as it was, OnChange still fires, and the result is
  //     false. Storage that would span more than the machine's physical memory (4 bytes per
  //     cell, 5 per row, 25 per column; empty parts take address space only) counts as storage
  //     that cannot be obtained, so no table is made that this machine could not read back.
  bool Resize(int32_t Nc, int32_t Nr);
  // Resize(NrOfColumns, NrOfRows + 1); returns NrOfRows afterwards.
  int32_t AddRow();

  // Empties every cell and attribute, makes the sort index the identity and cuts the pool back
  // to its first page. The geometry stays; no event.
  void Clear();
  // Empty s: Clear(). Otherwise SetString(c, r, s) for c = 0..NrOfColumns (outer) and
  // r = 1..NrOfRows (inner), each firing OnChange.
  void Fill(const ShortString& s);

  // Compacts every pool page: the entries of each page move, in the order of their cells
  // (column 0 first, then storage rows top down), to the front of the page. Entries never
  // change pages and NumBuffers stays; no event. Raises std::bad_alloc (table unchanged) when
  // its scratch storage cannot be obtained.
  void GarbageCollection();

  // ---------------------------------------------------------------------------------------------
  // Cells and attributes
  // ---------------------------------------------------------------------------------------------

  // The text of cell (c, r); "" when c is outside 0..NrOfColumns or r outside 1..NrOfRows.
  ShortString GetString(int32_t c, int32_t r) const;
  // Stores s (cut to 255 bytes) in cell (c, r) and fires OnChange; ignored out of range. The
  // cell's entry is overwritten in place when its length byte is at least length(s); otherwise
  // a new entry is taken by first fit, on a new page when no page has room. A page that cannot
  // be obtained (or a pool of 65535 full pages) raises std::bad_alloc and changes nothing.
  void SetString(int32_t c, int32_t r, const ShortString& s);

  // The cell as a number: its text without surrounding blanks and with "," read as ".", in the
  // usual notation (optional sign, digits, optional "." and fraction, optional exponent). An
  // empty or all-blank cell gives 0. Anything else (also a value beyond the double range)
  // raises EQBLDStructError "Class TStringArray: invalid numeric string: [c,r]: <text>".
  double GetAsNumber(int32_t c, int32_t r) const;
  // GetAsNumber clamped to -2147483647..2147483647 and rounded, halves to even (2.5 gives 2,
  // 3.5 gives 4); raises as GetAsNumber does.
  int32_t GetAsInteger(int32_t c, int32_t r) const;

  // The attribute of the row at visible position r; 0 out of range.
  uint8_t GetRowAttrib(int32_t r) const noexcept;
  // Stores the attribute and fires OnChange; ignored out of range.
  void SetRowAttrib(int32_t r, uint8_t b);
  // The attribute of column c (1..NrOfColumns; column 0 has none); 0 out of range.
  uint8_t GetColAttrib(int32_t c) const noexcept;
  // Stores the attribute and fires OnChange; ignored out of range.
  void SetColAttrib(int32_t c, uint8_t b);

  // True when every cell of column ACol (rows 1..NrOfRows) is empty or blanks only; true for an
  // ACol outside 0..NrOfColumns.
  bool ColumnEmpty(int32_t ACol) const;
  // True when every cell of row ARow in columns 1..NrOfColumns (not column 0) is empty or
  // blanks only; true for an ARow outside 1..NrOfRows.
  bool RowEmpty(int32_t ARow) const;

  // ---------------------------------------------------------------------------------------------
  // Rows
  // ---------------------------------------------------------------------------------------------

  // Inserts an empty row (attribute 0) at visible position r (1..NrOfRows; otherwise ignored).
  // The rows below move down in storage, text by text through the storing rules of SetString;
  // every row keeps its visible place relative to the others. OnChange fires once for the new
  // row count and once per cell and attribute written. Raises std::bad_alloc when storage runs
  // out; the table then stays consistent, with the texts moved so far.
  void InsertRow(int32_t r);
  // Removes the row at visible position r (1..NrOfRows; otherwise ignored); the remaining rows
  // keep their visible order. A one-row table keeps its row, emptied, with attribute 0. Events
  // and storage as for InsertRow.
  void RemoveRow(int32_t r);
  // Copies the cells of columns 0..NrOfColumns and the attribute of row Source to row Target
  // (visible positions) through SetString and SetRowAttrib; ignored unless both are in
  // 1..NrOfRows.
  void CopyRow(int32_t Source, int32_t Target);

  // ---------------------------------------------------------------------------------------------
  // Searching
  // ---------------------------------------------------------------------------------------------

  // Finds the first cell, row by row from RowLow to RowHigh and in each row column by column
  // from ColLow to ColHigh, that contains FindStr; without MatchCase both are compared in lower
  // case. ColLow or ColHigh -1 means all columns 0..NrOfColumns; RowLow and RowHigh both -1
  // mean all rows. The bounds are then clamped into the table and swapped when given the wrong
  // way round. On a match, Col and row (a visible position) receive the cell and the result is
  // true; otherwise both stay unchanged. An empty FindStr never matches.
  bool FindCell(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row) const;
  // As FindCell, but the whole cell must equal FindStr; an empty FindStr finds an empty cell.
  bool FindCellExact(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                     int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row) const;
  // Binary search for FindStr in column ColIx between rows RowLow and RowHigh (both -1: all
  // rows; clamped, swapped when the wrong way round; ColIx clamped into 0..NrOfColumns). The
  // column must be in order, ascending or not as ColIsAscending says, under the comparison of
  // UTF-16 code units (in lower case without MatchCase). On a match, row is the first row of
  // the run of equal cells, which may lie above RowLow, and the result is true. Otherwise the
  // result is false and row is the last row compared.
  bool FindCellInSortedColumn(const String& FindStr, bool MatchCase, int32_t ColIx, int32_t RowLow,
                              int32_t RowHigh, bool ColIsAscending, int32_t& row) const;

  // ---------------------------------------------------------------------------------------------
  // Sorting
  // ---------------------------------------------------------------------------------------------

  // Sorts the visible rows by column Col (any column 0..NrOfColumns; any other gives empty
  // keys), ties decided by column ColSec when it is at least 1, in ascending or descending
  // order. The key of a cell is its text, rewritten by OnBeforeSortExchange when assigned, in
  // lower case; keys compare code unit by code unit, a proper prefix first. Only the sort index
  // changes. The sort is a comb sort (gap divided by 1.3 per pass), which is not stable: rows
  // with equal keys may change their order.
  // OnPercentDone fires with 0, after every pass with the comparisons made as a percentage of
  // the estimate for the table size (halves to even; more than 100 when the sort needs extra
  // passes), and with 100 at the end. OnChange fires once when there are at least two rows.
  // With a key handler, keys are computed afresh for every comparison, so the handler sees each
  // text every time it is compared (row i's key first, then row i + gap's).
  void Sort(int32_t Col, int32_t ColSec, bool Ascending);
  // Drops the sort order: the rows show in storage order again. Fires OnChange.
  void UnSort();
  // Makes the visible order the storage order (cell references and row attributes move, no
  // text is copied); the sort index becomes the identity. No event.
  void CommitSorting();
  // The storage row shown at visible position ix; -1 outside 1..NrOfRows.
  int32_t GetSortOrder(int32_t ix) const noexcept;
  // Shows storage row position at visible position ix when both are in 1..NrOfRows; no event.
  // Keeping the index a permutation is the caller's task. An unsorted table keeps no index;
  // when the one it needs now cannot be allocated, std::bad_alloc is raised and the order stays.
  void SetSortOrder(int32_t ix, int32_t position);

  // ---------------------------------------------------------------------------------------------
  // Events
  // ---------------------------------------------------------------------------------------------

  const TNotifyEvent& OnChange() const noexcept { return FOnChange; }
  void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
  const TOnPercentDoneEvent& OnPercentDone() const noexcept { return FOnPercentDone; }
  void SetOnPercentDone(TOnPercentDoneEvent Handler) { FOnPercentDone = std::move(Handler); }
  const TBeforeSortExchgEvent& OnBeforeSortExchange() const noexcept { return FOnBefSortExc; }
  void SetOnBeforeSortExchange(TBeforeSortExchgEvent Handler) {
    FOnBefSortExc = std::move(Handler);
  }
  // Fires OnChange (Sender = this table) when a handler is assigned.
  void Changed();

  // ---------------------------------------------------------------------------------------------
  // The XML-like file block
  // ---------------------------------------------------------------------------------------------
  //
  // A table is stored as a block of lines in a Windows-1252 text file (CR LF line ends), which
  // may hold other blocks and text around it:
  //
  //   <?xml version="1.0" encoding="windows-1252"?>     only with CreateXMLHeader
  //                                                      an empty line
  //   <!-- TStringArray / QBL Component Suite -->
  //   <strarray sig="QBLStrArr" vers="1.0" id="DATAID">
  //     <numcols val=3 />
  //     <numrows val=2 />
  //     <colattr col=1 val=5 />                          non-zero column attributes
  //     <rowattr row=2 val=1 />                          non-zero row attributes
  //     <cell col=1 row=1>Smith &amp; Sons</cell>        non-empty cells, row by row
  //   </strarray>
  //
  // Rows are written in visible order, so a table read back is unsorted with the rows in the
  // order they were shown. Texts (cells and the id) are escaped: "&lt;", "&gt;", "&amp;",
  // "&quot;" and "&#N;" (N the decimal UTF-16 code of the character) for every character below
  // 32 or above 126, so the file is plain ASCII and every byte value survives.

  // Writes the block at the file's current position (the file must be open for writing).
  // File errors raise EInOutError. The table is not changed; no event.
  void WriteToOpenXMLFile(TextFile& F, bool CreateXMLHeader, const String& DataID) const;
  // Reads lines from the file's current position until a start line holds "<strarray" with the
  // signature and, unless DataID is empty, an id equal to DataID without regard to ASCII case;
  // then reads the block's elements up to "</strarray>" and replaces geometry, cells and
  // attributes (AllocRowsBy and the events stay; the sort index becomes the identity) and fires
  // OnChange once. Returns true when a block was read completely. It returns false, and leaves
  // the table unchanged, when no start line qualifies or the block is malformed: a missing,
  // non-numeric or non-positive numcols or numrows, a cell or attribute outside the geometry,
  // an attribute value outside 0..255, a text that does not unescape to at most 255
  // Windows-1252 characters, or a missing end element. It also returns false, the table again
  // unchanged, when the storage for the table cannot be obtained. Any geometry up to the 32-bit
  // limits is read, as every table the class writes must read back however sparse: what the
  // reader holds grows with the cells the block holds, and the empty part of the table costs
  // address space (4 bytes per cell and 1 per row) but no memory until cells are stored there,
  // so a short block that claims two billion rows fails cleanly where the address space is
  // limited, and takes no memory where it is not. The file is left after the end element, or
  // where reading stopped. File errors raise EInOutError.
  bool ReadFromOpenXMLFile(TextFile& F, const String& DataID);
  // Writes the block, with the XML header, to the file FName (created or replaced). The file is
  // written beside FName, flushed to the disk and renamed over it when complete, so FName holds
  // either the whole block or what it held before (a new FName stays absent). File errors, and a
  // read-only FName, raise EInOutError; memory that runs out raises std::bad_alloc.
  void SaveAsXMLFile(const String& FName, const String& DataID) const;
  // Opens FName and reads the block with ReadFromOpenXMLFile. A file that cannot be opened or
  // read raises EInOutError.
  bool LoadFromXMLFile(const String& FName, const String& DataID);

  // ---------------------------------------------------------------------------------------------
  // Copying
  // ---------------------------------------------------------------------------------------------

  // From a TStringArray: copies geometry, cells, pool, attributes, sort index, AllocRowsBy and
  // the event handlers; fires no event. Raises std::bad_alloc (table unchanged) when memory
  // runs out. Any other source raises EConvertError.
  void Assign(const TPersistent& Source) override;
  // Into a TStringArray of this object's class (or a plain TStringArray): Dest.Assign(*this).
  // Anything else raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

 private:
  // A cell reference of column c and storage row p (1-based).
  uint32_t& Ref(int32_t c, int32_t p) noexcept {
    return FPoiArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(p - 1)];
  }
  uint32_t Ref(int32_t c, int32_t p) const noexcept {
    return FPoiArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(p - 1)];
  }
  int32_t StorageRow(int32_t r) const noexcept {
    return FSortIx.empty() ? r : FSortIx[static_cast<std::size_t>(r - 1)];
  }
  bool InRange(int32_t c, int32_t r) const noexcept {
    return c >= 0 && c <= FNCol && r >= 1 && r <= FNRow;
  }
  // The entry of a non-zero reference: its length byte, followed by the characters.
  const uint8_t* Entry(uint32_t R) const noexcept;
  uint8_t* Entry(uint32_t R) noexcept;
  // The text of cell (c, storage row p) as a view into the pool ("" without an entry).
  std::string_view CellText(int32_t c, int32_t p) const noexcept;
  // Stores Text (at most 255 bytes) in cell (c, storage row p) by the storing rules; no event.
  void StoreCell(int32_t c, int32_t p, std::string_view Text);
  // A new entry of L + 1 bytes by first fit, on a new page when none has room.
  uint32_t AllocateEntry(uint8_t L);
  // The free-space tree over the pages: each leaf holds 32767 - first-free offset of a page, each
  // inner node the larger of its children, so the first page with room is found in log time.
  void SetPageRoom(int32_t Page);
  void RebuildPageTree();
  // Gives the table Nc columns and room for Nr rows, keeping what remains (Resize step 3);
  // false, with nothing changed, when storage cannot be obtained.
  bool Reallocate(int32_t Nc, int32_t Nr);
  // Sets NrOfRows to Nr within the allocation, emptying the rows that leave or join.
  void SetRowCount(int32_t Nr) noexcept;
  // NrOfRows + 1, reallocating when needed, keeping the sort order; raises std::bad_alloc.
  void GrowByOneRow();
  void SetIdentityOrder() noexcept;
  // Exchanges the stored contents (not name, owner, AllocRowsBy or events) with Other.
  void SwapContents(TStringArray& Other) noexcept;

  // Hands the block's lines, without line ends, to PutLine(const String&).
  template <class PutLineFn>
  void FormatXMLLines(bool CreateXMLHeader, const String& DataID, PutLineFn&& PutLine) const;

  bool FindCellIntern(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                      int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row,
                      bool Exact) const;
  // OutString := InString, then OnBeforeSortExchange(this, InString, OutString) when assigned.
  void BeforeSortExchange(const String& InString, String& OutString);

  // The storage of the cell references and row attributes: memory that comes zeroed from the
  // system (calloc), and value-initialisation that writes nothing (see construct). So the
  // untouched part of a large, mostly empty table costs address space but no memory pages until
  // cells are stored there. Raises std::bad_alloc when the memory cannot be had.
  template <class T>
  struct TZeroedAllocator {
    using value_type = T;
    TZeroedAllocator() noexcept = default;
    template <class U>
    TZeroedAllocator(const TZeroedAllocator<U>&) noexcept {}  // NOLINT: rebinding converts
    T* allocate(std::size_t N) {
      void* P = N <= PTRDIFF_MAX / sizeof(T) ? std::calloc(N, sizeof(T)) : nullptr;
      if (P == nullptr) throw std::bad_alloc();
      return static_cast<T*>(P);
    }
    void deallocate(T* P, std::size_t) noexcept { std::free(P); }
    // Value-initialisation writes nothing: memory from calloc is zero already, and the table
    // keeps every element past size() zero (it zeroes rows before it drops them), so memory
    // reused within the capacity is zero too.
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* P, Args&&... A) {
      ::new (static_cast<void*>(P)) U(std::forward<Args>(A)...);
    }
    friend bool operator==(const TZeroedAllocator&, const TZeroedAllocator&) noexcept {
      return true;
    }
  };
  using TRefColumn = std::vector<uint32_t, TZeroedAllocator<uint32_t>>;
  using TRowAttribs = std::vector<uint8_t, TZeroedAllocator<uint8_t>>;

  // The sort index materialised (the identity over the allocated rows) when it is still implied
  // by an empty FSortIx; raises std::bad_alloc, the order unchanged, when memory runs out.
  void MaterialiseSortIndex();

  int32_t FNCol = 1;
  int32_t FNRow = 1;
  int32_t FAllocRowsBy = 10;
  int32_t FRAllocated = 0;
  int32_t FNumPoolAddr = 0;
  std::vector<int32_t> FFirstFree;    // per page: 1-based offset of the first free byte
  std::vector<TRefColumn> FPoiArray;  // per column 0..FNCol: one reference per row
  // Per visible position: the storage row; empty while the order is the identity, so that a
  // large unsorted table needs no index.
  std::vector<int32_t> FSortIx;
  std::vector<std::unique_ptr<TStringPool>> FStgPool;
  TRowAttribs FRowAttrib;           // per storage row
  std::vector<uint8_t> FColAttrib;  // per column 1..FNCol
  std::vector<int32_t> FPageTree;   // see SetPageRoom
  TNotifyEvent FOnChange;
  TBeforeSortExchgEvent FOnBefSortExc;
  TOnPercentDoneEvent FOnPercentDone;
};

}  // namespace qbl

#endif  // QBL_DSTRUCT_STRARRAY_H
