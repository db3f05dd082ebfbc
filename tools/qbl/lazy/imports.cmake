# SPDX-License-Identifier: MIT
# Writes the lazy imports of the qbl tool (resolve.cpp binds them): for every function of the
# libraries LIBRARIES that the static library ARCHIVE calls, an entry point of that name that
# loads the library at the first call and then jumps straight to the function.
#   cmake -DNM=<nm> -DOBJDUMP=<objdump> -DARCHIVE=<libqbl_internal.a> -DLIBRARIES=<lib|...>
#         -DOUTPUT=<lazy_imports.cpp> -P imports.cmake
# The output is assembly of x86-64 (System V) in a C++ file, so that it builds with the C++
# compiler.
# A data object of such a library cannot be imported lazily: the script fails when the archive
# uses one.

string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")

# The undefined symbols of the archive that can be C functions, once each.
execute_process(COMMAND ${NM} --undefined-only --format=posix ${ARCHIVE}
                OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]* U" wanted "${text}")
list(TRANSFORM wanted REPLACE "^\n?([^ ]+) U$" "\\1")
list(REMOVE_DUPLICATES wanted)

set(sonames "")
set(names "")
set(library_of "")
set(index 0)
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${OBJDUMP} -p ${library} OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dynamic MATCHES "SONAME +([^\n]+)")
    message(FATAL_ERROR "${library}: no SONAME")
  endif()
  list(APPEND sonames ${CMAKE_MATCH_1})
  # What the library defines, as "name[@@version] type": T for a function, i for an indirect
  # one, W for a weak function; each name's type is kept in the variable type_<name>.
  execute_process(COMMAND ${NM} -D --defined-only --format=posix ${library}
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]*(@@[^ \n]+)? [A-Za-z]" defined "${text}")
  foreach(entry ${defined})
    string(REGEX REPLACE "^\n?([^ @]+)[^ ]* ([A-Za-z])$" "\\1;\\2" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 type)
    set(type_${name} ${type})
  endforeach()
  set(left "")
  foreach(name ${wanted})
    if(NOT DEFINED type_${name})
      list(APPEND left ${name})
    elseif(type_${name} MATCHES "^[TtiWw]$")
      list(APPEND names ${name})
      list(APPEND library_of ${index})
    else()
      message(FATAL_ERROR "${name} of ${library} is data, which cannot be imported lazily")
    endif()
  endforeach()
  foreach(entry ${defined})
    string(REGEX REPLACE "^\n?([^ @]+).*$" "\\1" name "${entry}")
    unset(type_${name})
  endforeach()
  set(wanted ${left})
  math(EXPR index "${index} + 1")
endforeach()

# x86-64, System V: an entry jumps through its slot, which first holds the entry's resolver
# stub; the stub pushes the entry's number and goes to qbl_lazy_bind, which keeps the argument
# registers, asks qbl_lazy_resolve (resolve.cpp) for the address (which also fills the slot)
# and jumps there with the arguments as they came, leaving no frame of its own. Entries and
# stubs are targets of indirect branches, so they start with endbr64 (a no-op without CET).
set(entries "")
set(stubs "")
set(slots "")
set(name_table "")
set(strings "")
set(n 0)
foreach(name ${names})
  list(GET library_of ${n} library_index)
  string(APPEND entries "  .globl ${name}\n  .hidden ${name}\n  .type ${name}, @function\n"
                        "${name}:\n  endbr64\n  jmp *qbl_lazy_slots+${n}*8(%rip)\n"
                        "  .size ${name}, .-${name}\n")
  string(APPEND stubs ".Lbind${n}:\n  endbr64\n  pushq $${n}\n  jmp qbl_lazy_bind\n")
  string(APPEND slots "  .quad .Lbind${n}\n")
  string(APPEND name_table "  .quad .Lname${n}\n  .quad ${library_index}\n")
  string(APPEND strings ".Lname${n}:\n  .asciz \"${name}\"\n")
  math(EXPR n "${n} + 1")
endforeach()
set(soname_table "")
set(i 0)
foreach(soname ${sonames})
  string(APPEND soname_table "  .quad .Lsoname${i}\n")
  string(APPEND strings ".Lsoname${i}:\n  .asciz \"${soname}\"\n")
  math(EXPR i "${i} + 1")
endforeach()

file(CONFIGURE OUTPUT ${OUTPUT}.new @ONLY CONTENT [=[
// SPDX-License-Identifier: MIT
// Written by tools/qbl/lazy/imports.cmake: the lazy imports of the qbl tool.
asm(R"(
  .text
@entries@
@stubs@
  .type qbl_lazy_bind, @function
qbl_lazy_bind:
  .cfi_startproc
  .cfi_def_cfa_offset 16
  pushq %rdi
  .cfi_adjust_cfa_offset 8
  pushq %rsi
  .cfi_adjust_cfa_offset 8
  pushq %rdx
  .cfi_adjust_cfa_offset 8
  pushq %rcx
  .cfi_adjust_cfa_offset 8
  pushq %r8
  .cfi_adjust_cfa_offset 8
  pushq %r9
  .cfi_adjust_cfa_offset 8
  pushq %rax
  .cfi_adjust_cfa_offset 8
  subq $136, %rsp
  .cfi_adjust_cfa_offset 136
  movdqu %xmm0, 0(%rsp)
  movdqu %xmm1, 16(%rsp)
  movdqu %xmm2, 32(%rsp)
  movdqu %xmm3, 48(%rsp)
  movdqu %xmm4, 64(%rsp)
  movdqu %xmm5, 80(%rsp)
  movdqu %xmm6, 96(%rsp)
  movdqu %xmm7, 112(%rsp)
  movq 192(%rsp), %rdi
  call qbl_lazy_resolve
  movq %rax, %r11
  movdqu 0(%rsp), %xmm0
  movdqu 16(%rsp), %xmm1
  movdqu 32(%rsp), %xmm2
  movdqu 48(%rsp), %xmm3
  movdqu 64(%rsp), %xmm4
  movdqu 80(%rsp), %xmm5
  movdqu 96(%rsp), %xmm6
  movdqu 112(%rsp), %xmm7
  addq $136, %rsp
  .cfi_adjust_cfa_offset -136
  popq %rax
  .cfi_adjust_cfa_offset -8
  popq %r9
  .cfi_adjust_cfa_offset -8
  popq %r8
  .cfi_adjust_cfa_offset -8
  popq %rcx
  .cfi_adjust_cfa_offset -8
  popq %rdx
  .cfi_adjust_cfa_offset -8
  popq %rsi
  .cfi_adjust_cfa_offset -8
  popq %rdi
  .cfi_adjust_cfa_offset -8
  addq $8, %rsp
  .cfi_adjust_cfa_offset -8
  jmp *%r11
  .cfi_endproc
  .size qbl_lazy_bind, .-qbl_lazy_bind

  .data
  .balign 8
  .globl qbl_lazy_slots
  .hidden qbl_lazy_slots
qbl_lazy_slots:
@slots@
  .section .data.rel.ro, "aw"
  .balign 8
  .globl qbl_lazy_imports
  .hidden qbl_lazy_imports
qbl_lazy_imports:
@name_table@
  .globl qbl_lazy_libraries
  .hidden qbl_lazy_libraries
qbl_lazy_libraries:
@soname_table@
  .section .rodata.str1.1, "aMS", @progbits, 1
@strings@
  .text
)");
]=])
file(RENAME ${OUTPUT}.new ${OUTPUT})
