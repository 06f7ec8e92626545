# The libraries the project builds on, found for the system being built for. Each outside
# library is used through one target name on every system:
#   ZLIB::ZLIB JPEG::JPEG PNG::PNG Freetype::Freetype LibXml2::LibXml2 Threads::Threads
#   nlohmann_json::nlohmann_json  albumora_fontconfig  albumora_httplib  albumora_os_libraries
#   albumora_exif
# On Linux they are Debian's packages; for Windows, Debian's mingw-w64 zlib and the prefix
# scripts/windows-deps.sh builds from Debian's sources (cmake/mingw-w64.cmake).
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)

# EXIF metadata of stored photos (when each was taken): libexif, linked statically on both
# systems (Debian's libexif-dev; built from its source package for Windows).
find_path(ALBUMORA_EXIF_INCLUDE libexif/exif-data.h REQUIRED)
find_library(ALBUMORA_EXIF_STATIC NAMES libexif.a REQUIRED)
add_library(albumora_exif INTERFACE)
target_include_directories(albumora_exif SYSTEM INTERFACE ${ALBUMORA_EXIF_INCLUDE})
target_link_libraries(albumora_exif INTERFACE ${ALBUMORA_EXIF_STATIC} $<$<NOT:$<BOOL:${WIN32}>>:m>)

add_library(albumora_fontconfig INTERFACE)
add_library(albumora_httplib INTERFACE)
add_library(albumora_os_libraries INTERFACE)

if(WIN32)
  # The static libraries' own dependencies, which their CMake and pkg-config files leave out.
  target_compile_definitions(LibXml2::LibXml2 INTERFACE LIBXML_STATIC)
  target_link_libraries(LibXml2::LibXml2 INTERFACE ws2_32)
  target_link_libraries(Freetype::Freetype INTERFACE PNG::PNG ZLIB::ZLIB)
  # Header-only libraries, copied into the prefix from Debian's packages.
  find_path(ALBUMORA_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${ALBUMORA_JSON_INCLUDE})
  find_path(ALBUMORA_HTTPLIB_INCLUDE httplib.h REQUIRED)
  target_include_directories(albumora_httplib SYSTEM INTERFACE ${ALBUMORA_HTTPLIB_INCLUDE})
  # The test servers answer compressed bodies too.
  target_compile_definitions(albumora_httplib INTERFACE CPPHTTPLIB_ZLIB_SUPPORT)
  target_link_libraries(albumora_httplib INTERFACE ZLIB::ZLIB)
  target_link_libraries(albumora_httplib INTERFACE ws2_32)
  # Sockets, the shell's known folders, console and code-page conversion.
  target_link_libraries(albumora_os_libraries INTERFACE ws2_32 shell32 ole32 uuid)
  # SHA-256 of stored photos: the system's CNG primitives.
  target_link_libraries(albumora_os_libraries INTERFACE bcrypt)
  # The system's fonts: the faces GDI knows and the registry's substitutes and font links.
  target_link_libraries(albumora_os_libraries INTERFACE gdi32 advapi32)
  # Self-contained programs: the C and C++ runtimes and winpthreads are linked in, so the
  # program's folder holds no compiler DLLs.
  add_link_options(-static)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  target_link_libraries(albumora_fontconfig INTERFACE PkgConfig::FONTCONFIG)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(albumora_httplib INTERFACE PkgConfig::HTTPLIB)
  target_link_libraries(albumora_os_libraries INTERFACE ${CMAKE_DL_LIBS})
  find_package(SDL2 REQUIRED)
  find_package(nlohmann_json REQUIRED)
  # Unicode case folding (album folders a file system blind to letter case would mix up); the
  # XML library links it already.
  find_package(ICU REQUIRED COMPONENTS uc)
  target_link_libraries(albumora_os_libraries INTERFACE ICU::uc)
  # SHA-256 of stored photos: Nettle's (Debian's nettle-dev), linked statically, so that a run
  # maps no further shared library for it (libcurl, which would bring libcrypto, is loaded
  # only when a run needs it).
  find_path(ALBUMORA_NETTLE_INCLUDE nettle/sha2.h REQUIRED)
  find_library(ALBUMORA_NETTLE_STATIC NAMES libnettle.a REQUIRED)
  target_include_directories(albumora_os_libraries SYSTEM INTERFACE ${ALBUMORA_NETTLE_INCLUDE})
  target_link_libraries(albumora_os_libraries INTERFACE ${ALBUMORA_NETTLE_STATIC})
endif()
