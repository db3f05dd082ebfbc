// SPDX-License-Identifier: MIT
// The export macro of the shared library.
//
// The library is built with hidden symbols; what a public header declares for callers (classes
// with out-of-line members, functions, variables) carries QBL_API and is exported. Internal
// helpers stay hidden: the tool, tests, benchmarks and fuzzers reach them through the static
// form of the library.
//
// Thread safety: safe from several threads (macros only).
#ifndef QBL_RTL_API_H
#define QBL_RTL_API_H

#define QBL_API __attribute__((visibility("default")))

#endif  // QBL_RTL_API_H
