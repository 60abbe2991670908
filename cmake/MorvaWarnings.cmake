# Warnings are set per target, never globally.
#
# Every target gets -Wall -Wextra -Wpedantic. The core and the command line (STRICT) also get
# the stricter set of well-kept C++ libraries: implicit narrowing and sign changes, C casts,
# hidden virtuals and shadowed names are where arithmetic on cell indices, digits and
# counters goes quietly wrong. MORVA_WERROR turns every warning into an error; it is off by
# default, for builds on compilers that warn differently, and scripts/test turns it on.
option(MORVA_WERROR "Treat compiler warnings as errors" OFF)

set(MORVA_STRICT_WARNINGS
    -Wconversion -Wsign-conversion -Wold-style-cast -Woverloaded-virtual -Wshadow -Wundef
    -Wcast-qual -Wcast-align -Wformat=2 -Wpointer-arith -Wredundant-decls -Wwrite-strings
    -Wnon-virtual-dtor -Wnull-dereference
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op>)

function(morva_set_warnings target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "STRICT" "" "")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ARG_STRICT)
    target_compile_options(${target} PRIVATE ${MORVA_STRICT_WARNINGS})
  endif()
  if(MORVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC's flow analysis under AddressSanitizer sees uninitialised members inside the
    # standard library's own std::regex and std::function: still shown, never fatal there.
    if(MORVA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()
