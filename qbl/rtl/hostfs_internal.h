// SPDX-License-Identifier: MIT
// Helpers shared by the file-system sources of the runtime layer.
#ifndef QBL_RTL_HOSTFS_INTERNAL_H
#define QBL_RTL_HOSTFS_INTERNAL_H

#include <cstdint>
#include <string_view>

namespace qbl::detail {

// The attribute bits of an entry of the given st_mode and name.
int32_t AttrFromMode(uint32_t Mode, std::string_view Name);

// True for a name that starts with "." other than "." and "..".
bool IsHiddenName(std::string_view Name);

// The last component of a host path, trailing separators ignored ("/a/b/" -> "b").
std::string_view LastComponent(std::string_view HostPath);

}  // namespace qbl::detail

#endif  // QBL_RTL_HOSTFS_INTERNAL_H
