#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes qbl/qblbase/pow10_table_internal.h, the library's powers of ten and five: 10^N as a
128-bit factor for N = FIRST..LAST, and the small powers that integer and floating types hold
exactly (5^0..5^MAX_POW5 and 10^0..10^MAX_POW10 in 64 bits).

Each entry is {Hi, Lo, Shift}: a 128-bit factor F = Hi:Lo with its top bit set, and the power
of two that scales it. With L the bit length of 5^|N|:
  N >= 0: F = floor(5^N * 2^(128-L))    and 10^N = (F + e) * 2^Shift, Shift = N - (128-L)
  N <  0: F = floor(2^(127+L) / 5^-N)   and 10^N = (F + e) * 2^Shift, Shift = N - (127+L)
with 0 <= e < 1, and e = 0 where 5^N fits in 128 bits (N = 0..55).

Usage: scripts/gen_pow10_table.py [OUTPUT]   (default: the header in the tree)
"""
import pathlib
import sys

FIRST = -350
LAST = 310
MAX_POW5 = 27   # 5^27 < 2^63
MAX_POW10 = 19  # 10^19 < 2^64

HEADER = """\
// SPDX-License-Identifier: MIT
// The powers of ten and five of the number scanner, the formatter and the big integers: the
// exact small powers, and 10^N for N = {first}..{last} as 128-bit factors for wide products.
//
// Written by scripts/gen_pow10_table.py; do not edit. Entry N - ({first}) is {{Hi, Lo, Shift}}:
// the factor F = Hi:Lo has its top bit set, and 10^N = (F + e) * 2^Shift with 0 <= e < 1;
// e = 0 for N = 0..55, where 5^N fits in 128 bits. Upwards F is 5^N shifted left to bit 127
// (its low bits cut off past 5^55); downwards F = floor(2^(127+L) / 5^-N), L the bit length of
// 5^-N.
#ifndef QBL_QBLBASE_POW10_TABLE_INTERNAL_H
#define QBL_QBLBASE_POW10_TABLE_INTERNAL_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace qbl::detail {{

// 5^N for N = 0..{max5} and 10^N for N = 0..{max10}: every power that 64 bits hold exactly.
inline constexpr std::array<uint64_t, {max5} + 1> kPow5 = {{
{pow5}}};
inline constexpr std::array<uint64_t, {max10} + 1> kPow10 = {{
{pow10}}};

// 10^N for N = 0..Last in the floating type T, exact as long as 5^Last fits T's significand
// (double: Last <= 22; the x87 extended type: Last <= 27), as 5^N scaled by 2^N.
template <class T, int Last>
constexpr std::array<T, Last + 1> ExactPowersOfTen() {{
  static_assert(Last >= 0 && Last <= {max5});
  std::array<T, Last + 1> Powers{{}};
  for (int N = 0; N <= Last; ++N) {{
    Powers[static_cast<std::size_t>(N)] =
        static_cast<T>(kPow5[static_cast<std::size_t>(N)]) * static_cast<T>(uint64_t{{1}} << N);
  }}
  return Powers;
}}

struct TPow10Factor {{
  uint64_t Hi;
  uint64_t Lo;
  int32_t Shift;
}};

constexpr int kFirstPow10Factor = {first};
constexpr int kLastPow10Factor = {last};

inline constexpr TPow10Factor kPow10Factors[kLastPow10Factor - kFirstPow10Factor + 1] = {{
"""

FOOTER = """\
};

}  // namespace qbl::detail

#endif  // QBL_QBLBASE_POW10_TABLE_INTERNAL_H
"""


def factor(n):
    """(F, Shift) for 10^n."""
    pow5 = 5 ** abs(n)
    length = pow5.bit_length()
    if n >= 0:
        if length <= 128:
            return pow5 << (128 - length), n - (128 - length)
        return pow5 >> (length - 128), n + (length - 128)
    return (1 << (127 + length)) // pow5, n - (127 + length)


def integer_rows(values):
    """The values as 64-bit literals, one a line."""
    assert all(v < 2**64 for v in values)
    return "".join("    %du,\n" % v for v in values)


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent /
                       "qbl/qblbase/pow10_table_internal.h")
    lines = [HEADER.format(first=FIRST, last=LAST, max5=MAX_POW5, max10=MAX_POW10,
                           pow5=integer_rows([5**n for n in range(MAX_POW5 + 1)]),
                           pow10=integer_rows([10**n for n in range(MAX_POW10 + 1)]))]
    for n in range(FIRST, LAST + 1):
        f, shift = factor(n)
        assert f >> 127 == 1 and f >> 128 == 0
        lines.append("    {0x%016xu, 0x%016xu, %d},  // 10^%d\n" %
                     (f >> 64, f & (2**64 - 1), shift, n))
    lines.append(FOOTER)
    out.write_text("".join(lines))


if __name__ == "__main__":
    main()
