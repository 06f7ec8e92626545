# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads). The libraries
# come from the prefix scripts/windows-deps.sh builds (ALBUMORA_WINDOWS_DEPS, passed by
# scripts/build.sh) and from Debian's mingw-w64 packages; programs built here run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

if(NOT ALBUMORA_WINDOWS_DEPS AND DEFINED ENV{ALBUMORA_WINDOWS_DEPS_PREFIX})
  set(ALBUMORA_WINDOWS_DEPS $ENV{ALBUMORA_WINDOWS_DEPS_PREFIX})
endif()
set(ALBUMORA_WINDOWS_DEPS ${ALBUMORA_WINDOWS_DEPS} CACHE PATH "prefix of the Windows libraries (scripts/windows-deps.sh)")
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${ALBUMORA_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's zlib for mingw-w64 and the headers-only libraries of the host (nlohmann-json,
# cpp-httplib) are found outside the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
