// SPDX-License-Identifier: MIT
// The binding of the qbl tool's lazy imports (imports.cmake writes the entries and tables): the
// tool starts without the libraries that only some commands use (ICU's collation, the font and
// image libraries, Cairo, GIO), and each is loaded when one of its functions is first called.
#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qbl::tool {

// One lazy import: the function's name and the index of its library.
struct TLazyImport {
  const char* Name;
  std::uint64_t Library;
};

}  // namespace qbl::tool

namespace {

void Say(const char* Text) {
  const std::size_t Size = std::strlen(Text);
  std::size_t Done = 0;
  while (Done < Size) {
    const ssize_t N = ::write(STDERR_FILENO, Text + Done, Size - Done);
    if (N <= 0) return;
    Done += static_cast<std::size_t>(N);
  }
}

}  // namespace

extern "C" {

// Filled in by the generated tables: the slot of each entry, the function and library it stands
// for, and the libraries' sonames.
[[gnu::visibility("hidden")]] extern void* qbl_lazy_slots[];
[[gnu::visibility("hidden")]] extern const qbl::tool::TLazyImport qbl_lazy_imports[];
[[gnu::visibility("hidden")]] extern const char* const qbl_lazy_libraries[];

// Called by an entry's first call (from any thread): the address of its function, also stored
// in its slot for the calls after it. A library that cannot be loaded ends the tool as the
// dynamic loader would have ended it at start-up (status 127).
[[gnu::visibility("hidden")]] void* qbl_lazy_resolve(std::size_t Index) {
  const qbl::tool::TLazyImport& Import = qbl_lazy_imports[Index];
  const char* Library = qbl_lazy_libraries[Import.Library];
  // Loaded once: a later dlopen of a loaded library only finds it.
  void* Handle = ::dlopen(Library, RTLD_NOW | RTLD_LOCAL);
  void* Function = Handle != nullptr ? ::dlsym(Handle, Import.Name) : nullptr;
  if (Function == nullptr) {
    const char* Reason = ::dlerror();
    Say("qbl: error while loading shared libraries: ");
    Say(Reason != nullptr ? Reason : Import.Name);
    Say("\n");
    ::_exit(127);
  }
  __atomic_store_n(&qbl_lazy_slots[Index], Function, __ATOMIC_RELEASE);
  return Function;
}
}
