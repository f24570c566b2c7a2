# posneg_options: the warning flags every target builds with, 64-bit file
# offsets, and the instrumentation a preset asks for; every target of the
# program and its tests links it PRIVATE.
# posneg_program_options: the program's own code throws and catches nothing,
# and is built without exceptions so that the compiler holds it to that.
# Unless instrumented, it is hardened.
option(POSNEG_WERROR "Treat compiler warnings as errors (the presets do; a distribution's build need not)" OFF)
set(POSNEG_SANITIZERS "" CACHE STRING "Sanitizers to build with, as -fsanitize= takes them (address,undefined)")
option(POSNEG_COVERAGE "Build with coverage instrumentation" OFF)
option(POSNEG_HARDEN "Harden the program as Debian hardens its packages" ON)

add_library(posneg_options INTERFACE)
target_compile_options(posneg_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    $<$<BOOL:${POSNEG_WERROR}>:-Werror>)
# A 32-bit Linux build opens and reads files past 2 GiB too.
if(NOT WIN32)
    target_compile_definitions(posneg_options INTERFACE _FILE_OFFSET_BITS=64)
endif()

if(POSNEG_SANITIZERS)
    set(sanitize -fsanitize=${POSNEG_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(posneg_options INTERFACE ${sanitize})
    target_link_options(posneg_options INTERFACE ${sanitize})
endif()

# Coverage: gcov's with GCC; clang's own, source-based, with clang, which
# counts each branch of a function.
if(POSNEG_COVERAGE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(posneg_options INTERFACE -fprofile-instr-generate -fcoverage-mapping -O0)
    target_link_options(posneg_options INTERFACE -fprofile-instr-generate)
elseif(POSNEG_COVERAGE)
    target_compile_options(posneg_options INTERFACE --coverage -O0)
    target_link_options(posneg_options INTERFACE --coverage)
endif()

add_library(posneg_program_options INTERFACE)
target_compile_options(posneg_program_options INTERFACE -fno-exceptions)

# Hardening, so that a memory fault is hard to exploit: the stack protector
# (on Windows linked in whole, adding no DLL); on Linux checked copies
# (_FORTIFY_SOURCE), a position-independent program, full RELRO with
# immediate binding, stack-clash protection, and control-flow protection:
# on x86 its marks, on arm64 branch protection. Debian 12's dpkg-buildflags
# with hardening=+all gives the first four of these, not the last two; its
# -Wformat -Werror=format-security is left out, as the program has no
# format strings to check.
# POSNEG_HARDENING_COMPILE_FLAGS holds their compile flags, but for the
# checked copies' definition. The tests check that each reaches the
# program's compile lines.
if(POSNEG_HARDEN AND NOT POSNEG_SANITIZERS AND NOT POSNEG_COVERAGE)
    set(POSNEG_HARDENING_COMPILE_FLAGS -fstack-protector-strong)
    target_link_options(posneg_program_options INTERFACE -fstack-protector-strong)
    if(NOT WIN32)
        # Checked copies at level 2, only where the build is optimised (they
        # work only there) and its compiler and flags set no level: a
        # distribution's own level, 3 say, stays.
        include(CheckCXXSourceCompiles)
        set(CMAKE_TRY_COMPILE_CONFIGURATION "${CMAKE_BUILD_TYPE}")
        unset(POSNEG_FORTIFY_UNSET CACHE)
        check_cxx_source_compiles("
#if defined(_FORTIFY_SOURCE) || !defined(__OPTIMIZE__)
#error no checked copies to add
#endif
int main() {}" POSNEG_FORTIFY_UNSET)
        if(POSNEG_FORTIFY_UNSET)
            target_compile_definitions(posneg_program_options INTERFACE _FORTIFY_SOURCE=2)
        endif()
        list(APPEND POSNEG_HARDENING_COMPILE_FLAGS -fPIE -fstack-clash-protection)
        target_link_options(posneg_program_options INTERFACE -pie -Wl,-z,relro -Wl,-z,now)
    endif()
    if(NOT WIN32 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|i686)$")
        set(POSNEG_CF_PROTECTION ON)
        list(APPEND POSNEG_HARDENING_COMPILE_FLAGS -fcf-protection)
    elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
        list(APPEND POSNEG_HARDENING_COMPILE_FLAGS -mbranch-protection=standard)
    endif()
    target_compile_options(posneg_program_options INTERFACE ${POSNEG_HARDENING_COMPILE_FLAGS})
endif()
