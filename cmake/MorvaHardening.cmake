# The hardening Debian builds with (dpkg-buildflags with hardening=+all, as dpkg 1.22 gives
# it on amd64): fortified library calls, strong stack protector, stack clash and CET
# protection, refused format strings that are not literals, full RELRO with immediate
# binding; position-independent executables are the compiler's default on Debian. For every
# optimised build that is not a sanitizer or fuzzing build, whose own checks these flags
# would only get in the way of; fortification needs the optimiser, so Debug goes without.
option(MORVA_HARDEN "Build with Debian's hardening flags (optimised builds)" ON)
set(MORVA_HARDENED OFF)
if(MORVA_HARDEN AND NOT MORVA_SANITIZE AND NOT MORVA_FUZZ AND
   NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  include(CheckCXXCompilerFlag)
  set(morva_hardening_flags -fstack-protector-strong -Wformat -Werror=format-security)
  # Not every compiler and target has these (CET is x86 only).
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "morva_has${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
      list(APPEND morva_hardening_flags ${flag})
    endif()
  endforeach()
  add_compile_options(${morva_hardening_flags})
  # A compiler that fortifies by default would warn of a second definition.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  set(MORVA_HARDENED ON)
  # The linker marks a program as CET-ready only when every object says so, and Debian 12's
  # start-up objects (crt1.o) are not marked, so no program of Debian 12 is. Every object of
  # ours is built for CET, so mark the program; the processor enforces it only once every
  # library loaded with it is marked too.
  if(morva_has_fcf_protection)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" morva_links_cet)
    if(morva_links_cet)
      add_link_options(LINKER:-z,ibt,-z,shstk)
    endif()
  endif()
endif()
