#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes qbl/qblbase/pow10_table_internal.h: 10^N as a 128-bit factor for N = FIRST..LAST.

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

HEADER = """\
// SPDX-License-Identifier: MIT
// 10^N for N = {first}..{last} as 128-bit factors, for the number scanner's wide products.
//
// Written by scripts/gen_pow10_table.py; do not edit. Entry N - ({first}) is {{Hi, Lo, Shift}}:
// the factor F = Hi:Lo has its top bit set, and 10^N = (F + e) * 2^Shift with 0 <= e < 1;
// e = 0 for N = 0..55, where 5^N fits in 128 bits. Upwards F is 5^N shifted left to bit 127
// (its low bits cut off past 5^55); downwards F = floor(2^(127+L) / 5^-N), L the bit length of
// 5^-N.
#ifndef QBL_QBLBASE_POW10_TABLE_INTERNAL_H
#define QBL_QBLBASE_POW10_TABLE_INTERNAL_H

#include <cstdint>

namespace qbl::detail {{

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


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent /
                       "qbl/qblbase/pow10_table_internal.h")
    lines = [HEADER.format(first=FIRST, last=LAST)]
    for n in range(FIRST, LAST + 1):
        f, shift = factor(n)
        assert f >> 127 == 1 and f >> 128 == 0
        lines.append("    {0x%016xu, 0x%016xu, %d},  // 10^%d\n" %
                     (f >> 64, f & (2**64 - 1), shift, n))
    lines.append(FOOTER)
    out.write_text("".join(lines))


if __name__ == "__main__":
    main()
