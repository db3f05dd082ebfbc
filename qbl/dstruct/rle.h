// SPDX-License-Identifier: MIT
// The run-length coder TRLEncoder (part of dstruct.h).
//
// Encoded form: a sequence of items, with the lead-in byte 165 (hex A5):
//   literal  one byte b other than 165          decodes to b
//   run      165, count c (0..255), value v     decodes to c copies of v (nothing when c = 0)
// The encoder writes runs of one or two equal bytes other than 165 as literals, and every longer
// run and every run of 165 as a run item; runs above 255 bytes are split into items of 255 and a
// remainder. A stream closed by Finish always ends with a run item, possibly (165, 0, v).
//
// The coder works incrementally and collects its output in an internal buffer, which the caller
// takes in blocks of BufLeng bytes. Encoding:
//
//   TRLEncoder Rle;                                  // BufLeng 256
//   std::vector<uint8_t> Block(Rle.BufLeng());
//   if (Rle.Encode(In, N)) Rle.GetResult(Block);     // a full block is ready; repeat per input
//   int32_t n = Rle.Finish(Block);                   // the last run item and the first bytes
//   while ((n = Rle.FlushDecoded(Block)) > 0) ...    // whatever is left
//
// Decoding feeds bytes with Decode, takes full blocks with GetResult and the rest with
// FlushDecoded. The buffer grows when a caller lets more output wait than 4 x BufLeng, so no
// output is ever lost or written out of bounds. One object serves one pass at a time; Reset
// starts a new pass.
#ifndef QBL_DSTRUCT_RLE_H
#define QBL_DSTRUCT_RLE_H

#include <cstdint>
#include <span>
#include <vector>

#include "qbl/dstruct/errors.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"

namespace qbl {

// The decoder's position within an item.
enum TDecodeSt : uint8_t {
  rlData,    // between items
  rlLeadin,  // the lead-in byte was seen; the count comes next
  rlCnt,     // the count was seen; the value comes next
};

// Run-length encoder and decoder with block-wise output.
// Thread safety: one thread at a time.
class QBL_API TRLEncoder : public TComponent {
 public:
  // BufLeng 256, a 1024-byte buffer, nothing waiting, no open run, decoder between items.
  // Raises EQBLDStructError "Component \"\": not enough memory on heap" when the buffer cannot be
  // obtained.
  explicit TRLEncoder(TComponent* AOwner = nullptr);

  // The output block size.
  int32_t BufLeng() const noexcept { return FBufLeng; }
  // Sets the block size; a value below 1 or equal to the current one is ignored. Output that is
  // waiting stays waiting. Raises EQBLDStructError "Component \"<Name>\": not enough memory on
  // heap" when the buffer of 4 x Value bytes cannot be obtained (the old size stays).
  void SetBufLeng(int32_t Value);

  // Starts a new pass: drops waiting output and any open run or split item.
  void Reset() noexcept;

  // Encodes InBuf[0..NumBytes - 1] (nothing when NumBytes <= 0; NumBytes is cut to the length
  // of InBuf). An open run carries over to the next call. True when at least BufLeng output bytes
  // are waiting.
  bool Encode(std::span<const uint8_t> InBuf, int32_t NumBytes);
  // Advances the decoder by one byte. True when at least BufLeng output bytes are waiting.
  bool Decode(uint8_t InByte);
  // Decodes InBuf[0..NumBytes - 1] as by Decode on each byte (NumBytes is cut to the length of
  // InBuf). True when at least BufLeng output bytes are waiting.
  bool Decode(std::span<const uint8_t> InBuf, int32_t NumBytes);

  // When at least BufLeng bytes are waiting and OutBuf holds BufLeng bytes: moves the first
  // BufLeng waiting bytes to OutBuf[0..BufLeng - 1]. Otherwise nothing happens.
  void GetResult(std::span<uint8_t> OutBuf);
  // Closes the encoding pass: appends the run item for the open run ((165, 0, last byte) when
  // none is open), then moves up to BufLeng waiting bytes to OutBuf (at most OutBuf.size()) and
  // returns their number. A result equal to BufLeng means more may wait: take it with
  // FlushDecoded. Calling Finish again also delivers it, but appends one more empty run item
  // each time, so with BufLeng below 4 it never reports less than BufLeng.
  int32_t Finish(std::span<uint8_t> OutBuf);
  // Moves up to BufLeng waiting bytes to OutBuf (at most OutBuf.size()) and returns their number,
  // appending nothing: the way to take the tail of a decoding pass, or what Finish left waiting.
  // 0 when nothing waits.
  int32_t FlushDecoded(std::span<uint8_t> OutBuf);

  // The number of output bytes waiting.
  int64_t BytesWaiting() const noexcept { return static_cast<int64_t>(FBufPoi); }
  // Where the decoder stands: rlData between items; otherwise the input fed so far ends inside
  // a run item (a truncated encoding when the input is complete).
  TDecodeSt DecodeState() const noexcept { return FDecodeSt; }

 private:
  // Makes room for Count more waiting bytes and returns where they go.
  uint8_t* Reserve(std::size_t Count);
  // Hands Count waiting bytes to OutBuf and drops them from the buffer.
  void Deliver(std::span<uint8_t> OutBuf, std::size_t Count);
  // Delivers what Finish and FlushDecoded hand out: up to BufLeng bytes, at most OutBuf.size().
  int32_t DeliverTail(std::span<uint8_t> OutBuf);
  bool BlockReady() const noexcept { return FBufPoi >= static_cast<std::size_t>(FBufLeng); }

  static constexpr uint8_t kLeadIn = 165;

  int32_t FBufLeng = 256;
  std::vector<uint8_t> FBuffer;
  std::size_t FBufPoi = 0;    // number of bytes waiting
  std::size_t FBufStart = 0;  // where they start in FBuffer
  TDecodeSt FDecodeSt = rlData;
  uint8_t FCount = 0;
  uint8_t FLastB = 0;
};

}  // namespace qbl

#endif  // QBL_DSTRUCT_RLE_H
