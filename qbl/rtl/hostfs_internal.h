// SPDX-License-Identifier: MIT
// Helpers shared by the file-system sources of the runtime layer, and the attribute queries on
// host paths for the modules that walk trees by host path.
#ifndef QBL_RTL_HOSTFS_INTERNAL_H
#define QBL_RTL_HOSTFS_INTERNAL_H

#include <cstdint>
#include <string>
#include <string_view>

namespace qbl::detail {

// The attribute bits of an entry of the given st_mode and name.
int32_t AttrFromMode(uint32_t Mode, std::string_view Name);

// True for a name that starts with "." other than "." and "..".
bool IsHiddenName(std::string_view Name);

// The last component of a host path, trailing separators ignored ("/a/b/" -> "b").
std::string_view LastComponent(std::string_view HostPath);

// `FileGetAttr` and `IsReadOnlyFile` on a path already in host form (UTF-8 bytes as the OS
// takes them), for a walk that names entries by the bytes it read, whatever they are.
int32_t HostFileGetAttr(const std::string& HostPath, bool FollowLinks = true);
bool IsReadOnlyHostFile(const std::string& HostPath);

}  // namespace qbl::detail

#endif  // QBL_RTL_HOSTFS_INTERNAL_H
