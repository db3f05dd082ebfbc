// SPDX-License-Identifier: MIT
// Tests of the component error helpers: the message form and the allocation guard.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "qbl/qblbase/component_internal.h"

namespace qbl {
namespace {

// A module error of its own, as each module has.
class EProbeError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

TEST(AllocateOrRaise, AllocationFailuresBecomeTheModuleError) {
  TComponent C;
  C.SetName(u"Grid");
  const auto Raise = [](auto Error) { return [Error] { throw Error; }; };
  for (const auto& Allocate : std::vector<std::function<void()>>{
           Raise(std::bad_alloc()), Raise(std::length_error("vector")),
           [] { std::vector<char>(std::vector<char>().max_size() + 1); }}) {
    try {
      detail::AllocateOrRaise<EProbeError>(C, u"not enough memory", Allocate);
      ADD_FAILURE() << "no exception";
    } catch (const EProbeError& E) {
      EXPECT_EQ(E.Message(), u"Component \"Grid\": not enough memory");
    }
  }
}

TEST(AllocateOrRaise, RunsTheAllocationAndPassesOtherErrors) {
  TComponent C;
  std::vector<int> V;
  detail::AllocateOrRaise<EProbeError>(C, u"x", [&] { V.assign(3, 1); });
  EXPECT_EQ(V.size(), 3u);
  EXPECT_THROW(detail::AllocateOrRaise<EProbeError>(C, u"x", [] { throw std::out_of_range("i"); }),
               std::out_of_range);
}

}  // namespace
}  // namespace qbl
